package org.tessal.vemo.browser;

/** Context menus of a browser; called on the engine thread. */
@FunctionalInterface
public interface ContextMenuListener {
    /**
     * A context menu is to be shown.
     *
     * @param menu the request
     * @return true when the host shows its own menu and ends the request
     *     later; false leaves it to the next listener, and in the end to the
     *     engine
     */
    boolean onContextMenu(ContextMenuRequest menu);
}
