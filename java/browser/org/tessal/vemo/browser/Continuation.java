package org.tessal.vemo.browser;

import java.util.concurrent.atomic.AtomicReference;
import java.util.function.LongConsumer;
import org.tessal.vemo.internal.browser.RequestCalls;

/**
 * A request from the engine that the host answers once, through one of the
 * continuation exports, during its listener or later from any thread. The
 * engine's callback object is kept with the reference it came with until the
 * answer; a request still open when its browser closes is cancelled then.
 */
abstract class Continuation {
    final BrowserCore core;
    private final Browser browser;
    private final long callback;
    private final AtomicReference<String> ended = new AtomicReference<>();

    Continuation(BrowserCore core, long callback) {
        this.core = core;
        this.browser = core.facade();
        this.callback = callback;
    }

    /**
     * Answers on the engine thread with {@code action(callback)}; once only.
     *
     * @throws BrowserException when the request was answered or ended before
     */
    final void answer(String what, LongConsumer action) {
        String before = ended.compareAndExchange(null, "was answered");
        if (before != null) throw new BrowserException(what + ": the request " + before);
        core.engine.call(() -> {
            finish(action);
            return null;
        });
    }

    /**
     * The browser the request came from.
     *
     * @return the browser
     */
    public final Browser browser() {
        return browser;
    }

    /**
     * Whether the request still waits for its answer.
     *
     * @return true until it is answered, cancelled or has ended
     */
    public final boolean isOpen() {
        return ended.get() == null;
    }

    private void finish(LongConsumer action) {
        try {
            if (callback != 0) action.accept(callback);
        } finally {
            RequestCalls.release(callback);
            core.forget(this);
        }
    }

    /** Engine thread: the browser closes with the request open; cancel it. */
    final void cancelAtClose() {
        if (ended.compareAndSet(null, "was cancelled when browser " + core.id + " closed")) finish(this::cancel);
    }

    /** Engine thread: the host did not take the request; release it unanswered. */
    final void abandon() {
        if (ended.compareAndSet(null, "has ended")) finish(cb -> {});
    }

    /** The answer given when the request is cancelled. */
    abstract void cancel(long callback);
}
