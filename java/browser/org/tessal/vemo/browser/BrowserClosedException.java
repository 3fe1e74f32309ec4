package org.tessal.vemo.browser;

/** The browser was closed: before the call, or while the call waited (the message says why). */
public class BrowserClosedException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /**
     * A browser closed as {@code message} tells.
     *
     * @param message which browser, and why it closed
     */
    public BrowserClosedException(String message) {
        super(message);
    }
}
