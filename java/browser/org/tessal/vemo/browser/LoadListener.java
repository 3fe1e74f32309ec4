package org.tessal.vemo.browser;

/** Main-frame loads of a browser; called on the engine thread. */
public interface LoadListener {
    /**
     * The main frame finished loading.
     *
     * @param browser the browser
     * @param httpStatus the HTTP status, 0 for pages that did not come over HTTP
     */
    void onLoadEnd(Browser browser, int httpStatus);

    /**
     * The main frame's load failed.
     *
     * @param browser the browser
     * @param error the engine's error code and text
     */
    default void onLoadError(Browser browser, LoadException error) {}
}
