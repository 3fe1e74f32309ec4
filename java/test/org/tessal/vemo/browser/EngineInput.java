package org.tessal.vemo.browser;

import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;

/**
 * Input a user gives a browser of the work-alike engine, a right click or a
 * key press, through the engine's test hooks (test native zv_engine_input).
 * Each call runs on the engine thread and waits for it; the listeners are
 * called on a later unit of work.
 */
final class EngineInput {
    static final int RAW_KEY_DOWN = 0, KEY_UP = 2;
    static final int COMMAND_DOWN = 128;
    static final int NATIVE_KEY_A = 0;

    static {
        System.loadLibrary("zv_engine_input");
    }

    private EngineInput() {}

    /** Opens the page's context menu at (x, y); false when the engine has no such browser. */
    static boolean contextMenu(Browser b, int x, int y) {
        return onEngine(b, () -> openContextMenu(b.id(), x, y));
    }

    /** Context menus of the browser that wait for the host's answer. */
    static int openContextMenus(Browser b) {
        return onEngine(b, () -> openContextMenus(b.id()));
    }

    /** Sends a key event to the browser; false when the engine has no such browser. */
    static boolean key(Browser b, int type, int modifiers, int windowsKeyCode, int nativeKeyCode, char character) {
        return onEngine(b, () -> sendKey(b.id(), type, modifiers, windowsKeyCode, nativeKeyCode, character));
    }

    private static <T> T onEngine(Browser b, Supplier<T> work) {
        AtomicReference<T> result = new AtomicReference<>();
        b.engine().run(() -> result.set(work.get()));
        return result.get();
    }

    private static native boolean openContextMenu(int browserId, int x, int y);

    private static native int openContextMenus(int browserId);

    private static native boolean sendKey(int browserId, int type, int modifiers, int windowsKeyCode,
                                          int nativeKeyCode, char character);
}
