package org.tessal.vemo.browser;

/**
 * A listener added with {@link Browser#on}: {@link #remove()} takes it away
 * again (as does {@link #close()}, for try-with-resources). Removing twice
 * does nothing.
 */
public interface Subscription extends AutoCloseable {
    /** Removes the listener; events that come later no longer reach it. */
    void remove();

    /** Removes the listener, as {@link #remove()}. */
    @Override
    default void close() {
        remove();
    }
}
