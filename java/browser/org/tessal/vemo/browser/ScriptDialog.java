package org.tessal.vemo.browser;

import java.util.Objects;
import org.tessal.vemo.internal.browser.RequestCalls;

/** A JavaScript alert, confirm or prompt waiting for the host's answer; the page waits meanwhile. */
public final class ScriptDialog extends Continuation implements Request {
    /** The kind of dialog. */
    public enum Type {
        /** {@code alert(message)}: answered by closing it. */
        ALERT,
        /** {@code confirm(message)}: true for accept, false for dismiss. */
        CONFIRM,
        /** {@code prompt(message, default)}: the input for accept, null for dismiss. */
        PROMPT;

        static Type of(int engineValue) {
            return switch (engineValue) {
                case 1 -> CONFIRM;
                case 2 -> PROMPT;
                default -> ALERT;
            };
        }
    }

    private final String origin;
    private final Type type;
    private final String message;
    private final String defaultPrompt;

    ScriptDialog(BrowserCore core, long callback, String origin, Type type, String message, String defaultPrompt) {
        super(core, callback);
        this.origin = origin;
        this.type = type;
        this.message = message;
        this.defaultPrompt = defaultPrompt;
    }

    /**
     * The origin of the page that opened the dialog.
     *
     * @return the origin URL
     */
    public String origin() {
        return origin;
    }

    /**
     * Alert, confirm or prompt.
     *
     * @return the kind of dialog
     */
    public Type type() {
        return type;
    }

    /**
     * The page's message.
     *
     * @return the message
     */
    public String message() {
        return message;
    }

    /**
     * The text a prompt offers.
     *
     * @return the default input; empty for the other kinds
     */
    public String defaultPrompt() {
        return defaultPrompt;
    }

    /**
     * OK without input (alert, confirm; a prompt then gets the empty text).
     *
     * @throws BrowserException when the dialog was answered before
     */
    public void accept() {
        answer("accept", cb -> RequestCalls.closeDialog(cb, true, null));
    }

    /**
     * OK with {@code input} as the prompt's answer.
     *
     * @param input the prompt's answer
     * @throws BrowserException when the dialog was answered before
     */
    public void accept(String input) {
        Objects.requireNonNull(input, "input");
        answer("accept", cb -> RequestCalls.closeDialog(cb, true, input));
    }

    /**
     * Cancel: a confirm gives false, a prompt null.
     *
     * @throws BrowserException when the dialog was answered before
     */
    public void dismiss() {
        answer("dismiss", this::cancel);
    }

    @Override
    void cancel(long callback) {
        RequestCalls.closeDialog(callback, false, null);
    }

    @Override
    public String toString() {
        return type + " dialog \"" + message + "\"";
    }
}
