package org.tessal.vemo.browser;

/**
 * A console message of page script, or an uncaught exception of its own
 * script.
 *
 * @param level the message's severity
 * @param text the message
 * @param source the URL of the script that wrote it, empty when unknown
 * @param line the line in that script, 0 when unknown
 */
public record ConsoleMessage(LogSeverity level, String text, String source, int line) {}
