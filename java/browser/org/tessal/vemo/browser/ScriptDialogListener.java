package org.tessal.vemo.browser;

/** JavaScript dialogs (alert, confirm, prompt) of a browser's page; called on the engine thread. */
@FunctionalInterface
public interface ScriptDialogListener {
    /**
     * A dialog is to be shown; the page waits for its answer.
     *
     * @param dialog the dialog
     * @return true when the host answers the dialog (now or later, from any
     *     thread); false leaves it to the next listener, and in the end to
     *     the engine, which dismisses it
     */
    boolean onDialog(ScriptDialog dialog);
}
