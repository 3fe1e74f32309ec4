package org.tessal.vemo.browser;

/**
 * Receives the failures of code the engine calls back: a listener that
 * throws, and the library's own handling of an engine callback. Such a
 * failure never reaches the engine; the event goes on as if the listener had
 * not taken it. Set with {@link Engine#setCallbackErrorHandler}; the default
 * logs to the {@link System.Logger} named {@code org.tessal.vemo.browser}.
 * A host function's exception is not such a failure: it becomes the page's
 * script exception.
 */
@FunctionalInterface
public interface CallbackErrorHandler {
    /**
     * Called on the engine thread for each failure.
     *
     * @param browser the browser whose callback failed, or null for the
     *     engine's own callbacks
     * @param callback what was called: the listener kind or the engine callback
     * @param error what it threw
     */
    void uncaught(Browser browser, String callback, Throwable error);
}
