package org.tessal.vemo.browser;

/**
 * A navigation that did not end in a page: the engine reported an error
 * (with its code and text), another navigation superseded it, or there was
 * nothing to navigate to. It completes the navigation's future.
 */
public class LoadException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /** The code of a navigation that another one superseded, as the engine's network layer calls it. */
    public static final int ABORTED = -3;

    /** The engine's error code, {@link #ABORTED}, or 0. */
    private final int code;

    /**
     * A navigation that ended as {@code message} tells.
     *
     * @param message what happened to the navigation
     * @param code the engine's error code, {@link #ABORTED} for a superseded
     *     navigation, 0 when nothing was navigated
     */
    public LoadException(String message, int code) {
        super(message);
        this.code = code;
    }

    /**
     * The engine's error code (negative), {@link #ABORTED} when another
     * navigation superseded this one, or 0 when there was nothing to
     * navigate to.
     *
     * @return the code
     */
    public int code() {
        return code;
    }
}
