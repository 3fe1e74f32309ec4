package org.tessal.vemo.browser;

/** Key events of a browser, before and after the page sees them; called on the engine thread. */
@FunctionalInterface
public interface KeyboardListener {
    /**
     * A key event.
     *
     * @param event the event, valid while this call runs
     * @return true when the host consumed the event (it then goes no further)
     */
    boolean onKey(KeyboardEvent event);
}
