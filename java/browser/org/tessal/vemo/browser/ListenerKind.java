package org.tessal.vemo.browser;

import java.util.List;

/**
 * The kinds of listener a browser takes with {@link Browser#on}, each typed
 * with its listener interface. Several listeners of one kind may be added;
 * they are called in the order they were added. For kinds whose listener
 * answers (dialogs, credentials, context menus, keys, console messages) the
 * first listener that takes the event ends the round.
 *
 * @param <L> the listener interface of the kind
 */
public final class ListenerKind<L> {
    /** Main-frame loads: {@link LoadListener}. */
    public static final ListenerKind<LoadListener> LOAD = new ListenerKind<>(0, "load");
    /** Title changes: {@link TitleListener}. */
    public static final ListenerKind<TitleListener> TITLE = new ListenerKind<>(1, "title");
    /** Console messages of page script: {@link ConsoleListener}. */
    public static final ListenerKind<ConsoleListener> CONSOLE = new ListenerKind<>(2, "console");
    /** Downloads: {@link DownloadListener}. */
    public static final ListenerKind<DownloadListener> DOWNLOAD = new ListenerKind<>(3, "download");
    /** JavaScript alert, confirm and prompt: {@link ScriptDialogListener}. */
    public static final ListenerKind<ScriptDialogListener> SCRIPT_DIALOG = new ListenerKind<>(4, "script dialog");
    /** Requests for credentials: {@link AuthListener}. */
    public static final ListenerKind<AuthListener> AUTHENTICATION = new ListenerKind<>(5, "authentication");
    /** Context menus: {@link ContextMenuListener}. */
    public static final ListenerKind<ContextMenuListener> CONTEXT_MENU = new ListenerKind<>(6, "context menu");
    /** Key events: {@link KeyboardListener}. */
    public static final ListenerKind<KeyboardListener> KEYBOARD = new ListenerKind<>(7, "keyboard");

    static final List<ListenerKind<?>> ALL =
        List.of(LOAD, TITLE, CONSOLE, DOWNLOAD, SCRIPT_DIALOG, AUTHENTICATION, CONTEXT_MENU, KEYBOARD);

    final int index;
    private final String name;

    private ListenerKind(int index, String name) {
        this.index = index;
        this.name = name;
    }

    @Override
    public String toString() {
        return name + " listener";
    }
}
