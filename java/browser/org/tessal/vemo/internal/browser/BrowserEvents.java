package org.tessal.vemo.internal.browser;

/**
 * What a browser's handler tables tell its owner. Each method runs on the
 * engine thread. A method that takes a callback object owns its reference
 * from then on: it keeps it until the request is answered, or releases it.
 */
public interface BrowserEvents {
    /** The handler table of {@code kind}, or 0 once the browser is closed. */
    long handlerTable(HandlerKind kind);

    void beforeClose();

    void loadingStateChanged(boolean canGoBack, boolean canGoForward);

    void loadEnded(int httpStatus);

    void loadFailed(int code, String text, String url);

    void titleChanged(String title);

    /** A console message; true when the host has shown it. */
    boolean consoleMessage(int level, String text, String source, int line);

    /** A process message; true when it was a host-function call and was answered. */
    boolean serveCall(long message);

    void downloadRequested(long item, String suggestedName, long callback);

    void downloadUpdated(long item, long callback);

    /** A JavaScript dialog; true when the host answers it. */
    boolean scriptDialog(String origin, int type, String message, String defaultPrompt, long callback);

    /** A context menu; true when the host shows its own and ends it later. */
    boolean contextMenu(long callback);

    /** Credentials are asked for; true when the host answers. */
    boolean authenticate(String origin, boolean proxy, String host, int port, String realm, String scheme,
                         long callback);

    /** A key event before or after the page; true when the host consumed it. */
    boolean key(long event, boolean pre);
}
