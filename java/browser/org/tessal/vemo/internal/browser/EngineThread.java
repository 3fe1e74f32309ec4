package org.tessal.vemo.internal.browser;

import java.util.ArrayDeque;
import java.util.Iterator;
import java.util.concurrent.TimeUnit;
import java.util.function.BooleanSupplier;
import java.util.function.Predicate;
import org.tessal.vemo.internal.PumpSignal;

/**
 * The one Java thread that is the engine's UI thread: it runs the engine
 * calls that other threads hand over, and a unit of message-loop work
 * whenever the engine has asked for one (on_schedule_message_pump_work, from
 * any thread). While there is nothing to do it sleeps in
 * {@link PumpSignal#await}, which the engine's requests end without entering
 * the JVM and {@link #post} ends through {@link PumpSignal#wake}; a unit of
 * work is also run after {@link #IDLE_PUMP_MILLIS} without any request, as a
 * safety net for a request that was never made.
 *
 * <p>Tasks run in the order they were handed over, also between the polls of
 * an engine wait, with one exception: a task that would start a wait of its
 * own on a browser that has a wait open on this thread (see
 * {@link #post(Runnable, Object)}) stays queued, with the tasks of the same
 * key after it, until that browser's waits have ended.
 */
public final class EngineThread {
    public static final long IDLE_PUMP_MILLIS = 200;

    private record Task(Runnable work, Object exclusiveKey) {}

    private final Thread thread;
    private final Runnable pumpWork;
    private final Object lock = new Object();
    private final ArrayDeque<Task> tasks = new ArrayDeque<>(); // guarded by lock
    private volatile int queued; // tasks.size(), read without the lock
    /** Which exclusive keys may not start now (engine thread). */
    private Predicate<Object> busy = key -> false;

    public EngineThread(String name, Runnable body, Runnable pumpWork) {
        this.pumpWork = pumpWork;
        this.thread = new Thread(body, name);
        this.thread.setDaemon(true);
    }

    public void start() {
        thread.start();
    }

    public boolean isCurrent() {
        return Thread.currentThread() == thread;
    }

    public Thread thread() {
        return thread;
    }

    /** Engine thread: tells which exclusive tasks must wait (their key is busy). */
    public void setBusy(Predicate<Object> busy) {
        this.busy = busy;
    }

    /** Hands a task to the thread; it runs in order with the others. */
    public void post(Runnable task) {
        post(task, null);
    }

    /**
     * Hands over a task that starts a wait on {@code exclusiveKey} (a
     * browser): it runs in order, but not while that key is busy.
     */
    public void post(Runnable task, Object exclusiveKey) {
        synchronized (lock) {
            tasks.add(new Task(task, exclusiveKey));
            queued = tasks.size();
        }
        PumpSignal.wake();
    }

    /** Ends the engine thread's sleep. */
    public void wake() {
        PumpSignal.wake();
    }

    /**
     * Runs every task handed over so far that may run now; called between
     * the polls of a wait as well. Clears the interrupt status that a task
     * leaves behind: it belongs to the task, not to the engine thread.
     */
    public void runPendingTasks() {
        if (queued == 0) return;
        Task task;
        while ((task = takeRunnable()) != null) {
            try {
                task.work().run();
            } finally {
                Thread.interrupted();
            }
        }
    }

    private Task takeRunnable() {
        synchronized (lock) {
            for (Iterator<Task> it = tasks.iterator(); it.hasNext();) {
                Task t = it.next();
                // Whether a key is busy cannot change while this thread looks, so
                // every task of a busy key stays, in its order.
                if (t.exclusiveKey() != null && busy.test(t.exclusiveKey())) continue;
                it.remove();
                queued = tasks.size();
                return t;
            }
            return null;
        }
    }

    /** Whether a task is queued that may run now. */
    private boolean runnableQueued() {
        if (queued == 0) return false;
        synchronized (lock) {
            for (Task t : tasks) {
                if (t.exclusiveKey() == null || !busy.test(t.exclusiveKey())) return true;
            }
            return false;
        }
    }

    /**
     * Runs tasks and requested units of work until {@code done} holds or the
     * deadline (a System.nanoTime() value) passes; returns whether done
     * holds. An interrupt of the engine thread does not end the wait: only
     * {@code done} (or the deadline) does.
     */
    public boolean runUntil(BooleanSupplier done, long deadline) {
        while (!done.getAsBoolean()) {
            runPendingTasks();
            if (done.getAsBoolean()) return true;
            long now = System.nanoTime();
            if (now - deadline >= 0) return false;
            long idleDue = now + TimeUnit.MILLISECONDS.toNanos(IDLE_PUMP_MILLIS);
            // With a task that may run, only a unit of work already due is taken.
            long sleep = runnableQueued() ? 0 : Math.max(1, Math.min(idleDue - now, deadline - now));
            boolean pump = PumpSignal.await(sleep);
            if (pump || System.nanoTime() - idleDue >= 0) pumpWork.run();
        }
        return true;
    }

    /** Takes every task not run yet, for failing them when the engine stops. */
    public Runnable pollTask() {
        synchronized (lock) {
            Task t = tasks.poll();
            queued = tasks.size();
            return t == null ? null : t.work();
        }
    }
}
