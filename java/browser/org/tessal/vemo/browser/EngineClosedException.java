package org.tessal.vemo.browser;

/**
 * The engine is shut down, or is not running yet: closed by
 * {@link Engine#close()}, or stopped for a reason the message gives (which
 * the library also logs).
 */
public class EngineClosedException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /**
     * An engine that does not run, as {@code message} tells.
     *
     * @param message why the engine does not run
     */
    public EngineClosedException(String message) {
        super(message);
    }
}
