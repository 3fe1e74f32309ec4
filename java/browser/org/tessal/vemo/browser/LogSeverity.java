package org.tessal.vemo.browser;

/** Severity of the engine's log lines and of page console messages, least severe first. */
public enum LogSeverity {
    /** Verbose and debug output ({@code console.debug}). */
    VERBOSE,
    /** Information ({@code console.log}, {@code console.info}). */
    INFO,
    /** Warnings ({@code console.warn}). */
    WARNING,
    /** Errors ({@code console.error}, uncaught exceptions of page script). */
    ERROR,
    /** Fatal errors only. */
    FATAL;

    /** The engine's number of this severity (1 verbose to 5 fatal). */
    int engineValue() {
        return ordinal() + 1;
    }

    /** The severity of the engine's number {@code value}; anything unknown is INFO. */
    static LogSeverity of(int value) {
        return value >= 1 && value <= 5 ? values()[value - 1] : INFO;
    }
}
