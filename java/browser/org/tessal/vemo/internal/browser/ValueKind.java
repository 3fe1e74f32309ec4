package org.tessal.vemo.internal.browser;

/** The kinds of value the return channel carries. */
public final class ValueKind {
    public static final int NUMBER = 0, BOOL = 1, STRING = 2, NULL = 3, ARRAY = 4, ERROR = 5, EVAL = 6;

    private ValueKind() {}
}
