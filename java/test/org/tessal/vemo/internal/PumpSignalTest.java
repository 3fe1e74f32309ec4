package org.tessal.vemo.internal;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.management.ManagementFactory;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class PumpSignalTest {
    private static final long LONG_WAIT = TimeUnit.SECONDS.toNanos(60);
    private static final long A_LOT_LESS = TimeUnit.SECONDS.toNanos(30);

    /** The engine's request for a unit of work in {@code delayMillis}, made on a thread the JVM does not know. */
    private static long[] requestFromNativeThread(long delayMillis) {
        return ThunkCaller.callOnNewThread(PumpSignal.requestFunction(), 0L, delayMillis);
    }

    /** Runs {@code action} on another thread once this one has had time to fall asleep. */
    private static void later(Runnable action) {
        Thread t = new Thread(() -> {
            try {
                Thread.sleep(100);
            } catch (InterruptedException e) {
                return;
            }
            action.run();
        });
        t.setDaemon(true);
        t.start();
    }

    @BeforeEach
    void takeWhatEarlierTestsLeft() {
        requestFromNativeThread(0);
        assertTrue(PumpSignal.await(LONG_WAIT));
        PumpSignal.await(0);
    }

    @Test
    void aRequestNeedsNoJvmOnItsThreadAndIsTakenOnce() {
        long before = ManagementFactory.getThreadMXBean().getTotalStartedThreadCount();
        long[] outcome = requestFromNativeThread(0);
        assertEquals(0, outcome[1], "attached before");
        assertEquals(0, outcome[2], "attached after");
        assertEquals(before, ManagementFactory.getThreadMXBean().getTotalStartedThreadCount(),
                     "the requesting thread was never attached");
        assertTrue(PumpSignal.await(0), "the request is due at once");
        assertFalse(PumpSignal.await(0), "and taken");
    }

    @Test
    void theEarliestRequestCountsAndALaterOneIsNotDueBeforeItsTime() {
        requestFromNativeThread(TimeUnit.HOURS.toMillis(1));
        assertFalse(PumpSignal.await(0));
        requestFromNativeThread(0);
        assertTrue(PumpSignal.await(0));

        long start = System.nanoTime();
        requestFromNativeThread(50);
        assertTrue(PumpSignal.await(LONG_WAIT));
        assertTrue(System.nanoTime() - start >= TimeUnit.MILLISECONDS.toNanos(50), "not before its delay");
    }

    @Test
    void aSleeperWakesForARequestOrAWakeAndAWakeIsKeptForTheNextAwait() {
        long start = System.nanoTime();
        later(() -> requestFromNativeThread(0));
        assertTrue(PumpSignal.await(LONG_WAIT), "woken by the request, which is due");
        assertTrue(System.nanoTime() - start < A_LOT_LESS);

        start = System.nanoTime();
        later(PumpSignal::wake);
        assertFalse(PumpSignal.await(LONG_WAIT), "woken, no unit of work due");
        assertTrue(System.nanoTime() - start < A_LOT_LESS);

        PumpSignal.wake();
        start = System.nanoTime();
        assertFalse(PumpSignal.await(LONG_WAIT), "a wake made before the await ends it at once");
        assertTrue(System.nanoTime() - start < A_LOT_LESS);
    }

    @Test
    void anAwaitWithNothingToWakeItLastsItsTime() {
        long start = System.nanoTime();
        assertFalse(PumpSignal.await(TimeUnit.MILLISECONDS.toNanos(50)));
        assertTrue(System.nanoTime() - start >= TimeUnit.MILLISECONDS.toNanos(50));
        assertFalse(PumpSignal.await(0));
        assertFalse(PumpSignal.await(-1));
    }
}
