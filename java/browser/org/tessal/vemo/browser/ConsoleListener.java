package org.tessal.vemo.browser;

/** Console messages of a browser's page script; called on the engine thread. */
@FunctionalInterface
public interface ConsoleListener {
    /**
     * A message for the console.
     *
     * @param browser the browser
     * @param message the message, its level, source and line
     * @return true when the host has shown the message (the engine then does
     *     not log it), which also ends the round of listeners
     */
    boolean onConsoleMessage(Browser browser, ConsoleMessage message);
}
