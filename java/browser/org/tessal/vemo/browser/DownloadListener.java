package org.tessal.vemo.browser;

/** Downloads of a browser; called on the engine thread. */
public interface DownloadListener {
    /**
     * A download is to start: answer the request (now or later, from any
     * thread) with {@link DownloadRequest#saveTo} to let it go on. A request
     * that no listener answers is cancelled when its browser closes.
     *
     * @param request the download's request
     */
    void onDownloadRequested(DownloadRequest request);

    /**
     * Progress of a download, up to its end (complete or canceled).
     *
     * @param download the download's state at this update
     */
    default void onDownloadUpdated(Download download) {}
}
