package org.tessal.vemo.browser;

import org.tessal.vemo.internal.browser.RequestCalls;
import org.tessal.vemo.internal.zorvan.lib.cef_key_event_t;

/**
 * A key event before (pre) or after the page saw it. The engine's event is
 * borrowed for the listener's call only: {@link #runEditShortcut()} works
 * while the listener runs, on its thread, and {@link #isOpen()} is false
 * afterwards.
 */
public final class KeyboardEvent implements Request {
    /** What happened to the key. */
    public enum Type {
        /** A key went down, before the platform turned it into characters. */
        RAW_KEY_DOWN,
        /** A key went down. */
        KEY_DOWN,
        /** A key went up. */
        KEY_UP,
        /** A character was typed. */
        CHAR
    }

    private final BrowserCore core;
    private final Browser browser;
    private final long event;
    private final cef_key_event_t fields;
    private final boolean pre;
    private volatile boolean live = true;

    KeyboardEvent(BrowserCore core, long event, cef_key_event_t fields, boolean pre) {
        this.core = core;
        this.browser = core.facade();
        this.event = event;
        this.fields = fields;
        this.pre = pre;
    }

    void expire() {
        live = false;
    }

    @Override
    public Browser browser() {
        return browser;
    }

    /**
     * Whether the event can still be acted on.
     *
     * @return true while its listener runs
     */
    @Override
    public boolean isOpen() {
        return live;
    }

    /**
     * Whether the page has not seen the event yet.
     *
     * @return true before the page, false after it
     */
    public boolean isPre() {
        return pre;
    }

    /**
     * What happened to the key.
     *
     * @return the event's type
     */
    public Type type() {
        Type[] types = Type.values();
        return fields.type >= 0 && fields.type < types.length ? types[fields.type] : Type.KEY_DOWN;
    }

    /**
     * The modifier keys and buttons held, as the engine's event flags.
     *
     * @return the flags (shift 2, control 4, alt 8, ...)
     */
    public int modifiers() {
        return fields.modifiers;
    }

    /**
     * The Windows virtual-key code of the key.
     *
     * @return the key code
     */
    public int windowsKeyCode() {
        return fields.windows_key_code;
    }

    /**
     * The platform's own code of the key.
     *
     * @return the native key code
     */
    public int nativeKeyCode() {
        return fields.native_key_code;
    }

    /**
     * The character the key produced.
     *
     * @return the character, 0 for none
     */
    public char character() {
        return fields.character;
    }

    /**
     * Whether the key is a system key (Alt held on Windows).
     *
     * @return true for a system key
     */
    public boolean isSystemKey() {
        return fields.is_system_key != 0;
    }

    /**
     * Performs the edit command (select all, undo, redo, cut, copy, paste)
     * that this event stands for on the main frame.
     *
     * @return true when the event was such a command
     * @throws BrowserException when called outside the event's listener
     * @throws BrowserClosedException when the browser is closed
     */
    public boolean runEditShortcut() {
        if (!live || !core.engine.isEngineThread()) {
            throw new BrowserException("a key event can be acted on only inside its listener");
        }
        core.checkOpen();
        return RequestCalls.runEditShortcut(core.handle, event);
    }

    @Override
    public String toString() {
        return "key " + type() + " modifiers " + modifiers() + " native " + nativeKeyCode();
    }
}
