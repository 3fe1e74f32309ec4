package org.tessal.vemo.browser;

import org.tessal.vemo.internal.browser.RequestCalls;

/**
 * The state of a download at one update. While it is in progress it can be
 * cancelled, until the next update of the same download supersedes it.
 */
public final class Download extends Continuation implements Request {
    /** Where a download stands. */
    public enum Status {
        /** The engine no longer knows the download. */
        INVALID,
        /** Bytes are still coming. */
        IN_PROGRESS,
        /** All bytes are in the file. */
        COMPLETE,
        /** Cancelled: by the host, the engine or a failure. */
        CANCELED,
        /** A state this library does not know. */
        UNKNOWN
    }

    record State(int id, Status status, String url, String file, long received, long total, long speed,
                 int percent) {
        boolean ended() {
            return status != Status.IN_PROGRESS;
        }

        /** Engine thread: reads a download item. */
        static State read(long item) {
            RequestCalls.DownloadState s = RequestCalls.readDownload(item);
            Status status = switch (s.status()) {
                case -1 -> Status.INVALID;
                case 1 -> Status.IN_PROGRESS;
                case 2 -> Status.COMPLETE;
                case 3 -> Status.CANCELED;
                default -> Status.UNKNOWN;
            };
            return new State(s.id(), status, s.url(), s.file(), s.received(), s.total(), s.speed(), s.percent());
        }
    }

    private final State state;

    Download(BrowserCore core, long callback, State state) {
        super(core, callback);
        this.state = state;
        if (callback == 0) abandon();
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
     * Where the download stands at this update.
     *
     * @return the status
     */
    public Status status() {
        return state.status();
    }

    /**
     * Whether all bytes are in the file.
     *
     * @return true for a complete download
     */
    public boolean isComplete() {
        return state.status() == Status.COMPLETE;
    }

    /**
     * The URL the download started from.
     *
     * @return the URL
     */
    public String url() {
        return state.url();
    }

    /**
     * The file it is written to.
     *
     * @return the path, empty before the engine has one
     */
    public String file() {
        return state.file();
    }

    /**
     * Bytes received so far.
     *
     * @return the count
     */
    public long receivedBytes() {
        return state.received();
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
     * The current speed.
     *
     * @return bytes per second
     */
    public long bytesPerSecond() {
        return state.speed();
    }

    /**
     * How far the download is.
     *
     * @return percent complete, or -1 when unknown
     */
    public int percent() {
        return state.percent();
    }

    /**
     * Cancels the download (from any thread) unless it has ended or a later
     * update came.
     *
     * @throws BrowserException when the download has ended, was cancelled, or
     *     a later update superseded this one
     */
    public void cancel() {
        answer("cancel", this::cancel);
    }

    @Override
    void cancel(long callback) {
        RequestCalls.cancelDownload(callback);
    }

    @Override
    public String toString() {
        return "download " + id() + " " + status() + " " + receivedBytes() + "/" + totalBytes() + " bytes ("
               + percent() + "%)";
    }
}
