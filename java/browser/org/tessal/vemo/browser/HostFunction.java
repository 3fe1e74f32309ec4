package org.tessal.vemo.browser;

/**
 * A Java function that page script calls synchronously under a global name.
 * It runs on the engine thread; the page waits meanwhile and the function may
 * evaluate script in the same page (the evaluation then runs within the
 * page's pending call). Its result goes back as the value of the call; a
 * thrown exception becomes a script exception in the page with the
 * exception's message. What arguments and results can be is told by
 * {@link Browser#addFunction} and {@link Browser#addJsonFunction}.
 */
@FunctionalInterface
public interface HostFunction {
    /**
     * Serves one call of page script.
     *
     * @param call the calling browser, the name and the arguments
     * @return the value of the page's call
     * @throws Exception to make the page's call throw the exception's message
     */
    Object call(HostCall call) throws Exception;
}
