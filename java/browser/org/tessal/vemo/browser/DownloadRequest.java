package org.tessal.vemo.browser;

import java.nio.file.Path;
import java.util.Objects;
import org.tessal.vemo.internal.browser.RequestCalls;

/**
 * A download is about to start: {@link #saveTo} lets it go on (now or later,
 * from any thread); {@link #cancel()}, or closing the browser, drops it.
 */
public final class DownloadRequest extends Continuation implements Request {
    private final Download.State state;
    private final String suggestedName;

    DownloadRequest(BrowserCore core, long callback, Download.State state, String suggestedName) {
        super(core, callback);
        this.state = state;
        this.suggestedName = suggestedName;
    }

    /**
     * The engine's identifier of the download, the same in every update.
     *
     * @return the id
     */
    public int id() {
        return state.id();
    }

    /**
     * The URL the download comes from.
     *
     * @return the URL
     */
    public String url() {
        return state.url();
    }

    /**
     * The file name the server or the URL suggests.
     *
     * @return the name, without a folder
     */
    public String suggestedName() {
        return suggestedName;
    }

    /**
     * The download's size.
     *
     * @return the total in bytes, or -1 when the server did not say
     */
    public long totalBytes() {
        return state.total();
    }

    /**
     * Goes on with the download into {@code file}.
     *
     * @param file where to write it
     * @throws BrowserException when the request was answered before
     */
    public void saveTo(Path file) {
        Objects.requireNonNull(file, "file");
        String path = file.toAbsolutePath().toString();
        answer("saveTo", cb -> RequestCalls.continueDownload(cb, path));
    }

    /**
     * Drops the download.
     *
     * @throws BrowserException when the request was answered before
     */
    public void cancel() {
        answer("cancel", this::cancel);
    }

    @Override
    void cancel(long callback) {
        // Releasing the before-download callback unanswered drops the download.
    }
}
