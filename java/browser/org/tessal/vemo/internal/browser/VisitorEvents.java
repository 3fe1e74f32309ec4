package org.tessal.vemo.internal.browser;

/** What the engine's visitors tell their owners. */
public final class VisitorEvents {
    private VisitorEvents() {}

    /** The owner of a cookie visitor. */
    public interface Cookies {
        /** Cookie {@code count} of {@code total}, borrowed for the call. */
        void visit(long cookie, int count, int total);
    }

    /** The owner of a string visitor. */
    public interface Text {
        void visit(String text);
    }
}
