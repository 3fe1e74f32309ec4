package org.tessal.vemo.browser;

/** Title changes of a browser's page; called on the engine thread. */
@FunctionalInterface
public interface TitleListener {
    /**
     * The page's title changed.
     *
     * @param browser the browser
     * @param title the new title
     */
    void onTitle(Browser browser, String title);
}
