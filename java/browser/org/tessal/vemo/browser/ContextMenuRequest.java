package org.tessal.vemo.browser;

import org.tessal.vemo.internal.browser.RequestCalls;

/** The page asked for a context menu that the host shows itself; end it with {@link #cancel()}. */
public final class ContextMenuRequest extends Continuation implements Request {
    ContextMenuRequest(BrowserCore core, long callback) {
        super(core, callback);
    }

    /**
     * Ends the menu without a command.
     *
     * @throws BrowserException when the request was answered before
     */
    public void cancel() {
        answer("cancel", this::cancel);
    }

    @Override
    void cancel(long callback) {
        RequestCalls.cancelContextMenu(callback);
    }
}
