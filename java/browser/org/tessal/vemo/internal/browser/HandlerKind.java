package org.tessal.vemo.internal.browser;

/** The handler tables of one browser, each handed out by its getter in the browser's client table. */
public enum HandlerKind {
    LIFE_SPAN(TableType.LIFE_SPAN_HANDLER),
    LOAD(TableType.LOAD_HANDLER),
    DISPLAY(TableType.DISPLAY_HANDLER),
    DOWNLOAD(TableType.DOWNLOAD_HANDLER),
    JSDIALOG(TableType.JSDIALOG_HANDLER),
    KEYBOARD(TableType.KEYBOARD_HANDLER),
    CONTEXT_MENU(TableType.CONTEXT_MENU_HANDLER),
    REQUEST(TableType.REQUEST_HANDLER);

    final TableType<?> type;

    HandlerKind(TableType<?> type) {
        this.type = type;
    }
}
