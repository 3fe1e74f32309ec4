package org.tessal.vemo.browser;

/**
 * Something the engine asks the host, handed to a listener: answered once,
 * during the listener or later from any thread (a key event only while its
 * listener runs). A request still open when its browser closes is cancelled.
 */
public sealed interface Request
    permits ScriptDialog, AuthChallenge, DownloadRequest, Download, ContextMenuRequest, KeyboardEvent {
    /**
     * The browser the request came from.
     *
     * @return the browser
     */
    Browser browser();

    /**
     * Whether the request still waits for its answer.
     *
     * @return true until it is answered, cancelled or expired
     */
    boolean isOpen();
}
