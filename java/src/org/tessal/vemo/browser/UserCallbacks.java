package org.tessal.vemo.browser;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * What the host's code gave a browser: its listeners and host functions.
 * Only the public {@link Browser} holds this strongly; the engine side sees
 * it through a weak reference. Callbacks that capture their browser (as
 * host functions that evaluate script in it do) therefore keep nothing
 * alive: a dropped browser is cleaned whatever its callbacks hold.
 */
final class UserCallbacks {
    /** A host function as added: its name, and whether it speaks JSON. */
    record Function(String name, HostFunction body, boolean json) {}

    final Map<Integer, Function> functions = new ConcurrentHashMap<>();

    volatile LoadListener load;
    volatile TitleListener title;
    volatile ConsoleListener console;
    volatile DownloadListener download;
    volatile DialogListener dialog;
    volatile AuthListener auth;
    volatile ContextMenuListener contextMenu;
    volatile KeyListener key;

    /** Whether a function of this name was added already. */
    boolean hasName(String name) {
        for (Function f : functions.values()) {
            if (f.name().equals(name)) return true;
        }
        return false;
    }
}
