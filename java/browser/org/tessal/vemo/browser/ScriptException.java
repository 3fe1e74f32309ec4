package org.tessal.vemo.browser;

/**
 * Page script threw (the message is the page's own exception message), the
 * page has no document to run script in, or a value has no exact Java form
 * (the message says why).
 */
public class ScriptException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /**
     * A script failure described by {@code message}.
     *
     * @param message the page's exception message, or why there is no value
     */
    public ScriptException(String message) {
        super(message);
    }
}
