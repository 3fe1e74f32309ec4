package org.tessal.vemo.browser;

/**
 * A bounded wait ran out before its answer came. The message says whether
 * the work had started (and may still run) or was dropped unstarted.
 */
public class WaitTimeoutException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /**
     * A wait that ran out, as {@code message} tells.
     *
     * @param message what was waited for, for how long, and whether it may still run
     */
    public WaitTimeoutException(String message) {
        super(message);
    }
}
