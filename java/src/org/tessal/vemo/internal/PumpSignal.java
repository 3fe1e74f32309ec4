package org.tessal.vemo.internal;

/**
 * Where the engine thread sleeps, and how the engine's requests for a unit of
 * message-loop work reach it without entering the JVM.
 *
 * <p>The engine calls its browser-process handler's
 * {@code on_schedule_message_pump_work} from any of its threads, most of
 * which the JVM does not know; a thunk in that member would attach and
 * detach such a thread on every request. {@link #requestFunction()} is a
 * native member instead: it records the request and wakes the engine thread
 * if it sleeps in {@link #await}. Java threads that hand the engine thread
 * work wake it with {@link #wake()}. One engine per process, so one signal.
 */
public final class PumpSignal {
    static {
        System.loadLibrary("vemo-zorvan-52013-win32");
    }

    private PumpSignal() {}

    /**
     * Address of the native {@code on_schedule_message_pump_work(self,
     * delay_ms)} for a browser-process handler table. A request is due once
     * its delay has passed; the earliest request not taken yet counts.
     */
    public static native long requestFunction();

    /**
     * Sleeps until a requested unit of work is due, {@link #wake()} is called
     * or {@code nanos} have passed; returns at once when one of them already
     * holds (with {@code nanos} 0 or less it only looks). Returns true when a
     * unit of work is due, and takes the request. A {@link #wake()} made
     * since the last call ends this one and is taken.
     */
    public static native boolean await(long nanos);

    /** Ends the current or the next {@link #await}. Any thread. */
    public static native void wake();
}
