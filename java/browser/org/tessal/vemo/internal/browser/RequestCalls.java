package org.tessal.vemo.internal.browser;

import org.tessal.vemo.internal.zorvan.lib.DownloadItem;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;
import org.tessal.vemo.internal.zorvan.lib.cef_key_event_t;

/**
 * The engine calls that read and answer the requests handed to a browser's
 * handlers (downloads, dialogs, credentials, context menus, keys). Engine
 * thread only; a callback object is borrowed for the call.
 */
public final class RequestCalls {
    private RequestCalls() {}

    /** A download item as the bridge's download record gives it. */
    public record DownloadState(int id, int status, String url, String file, long received, long total,
                                long speed, int percent) {}

    public static DownloadState readDownload(long item) {
        DownloadItem record = new DownloadItem();
        ZorvanLib.cefvemo_download_item(item, record);
        try {
            return new DownloadState(record.id, record.status, text(record.url), text(record.file), record.received,
                                     record.total, record.speed, record.percent);
        } finally {
            ZorvanLib.cefvemo_download_item(0, record); // frees the record's two strings
        }
    }

    private static String text(long cefString) {
        return cefString == 0 ? "" : ZorvanLib.cefvemo_cefstring_to_java(cefString);
    }

    public static cef_key_event_t readKeyEvent(long event) {
        cef_key_event_t mirror = new cef_key_event_t();
        ZorvanLib.memmove(mirror, event, ZorvanLib.cef_key_event_t_sizeof());
        return mirror;
    }

    /** Goes on with a download into {@code path}, or cancels it (path null). */
    public static void continueDownload(long callback, String path) {
        ZorvanLib.cefvemo_download_callback(callback, path, path == null ? 0 : 1);
    }

    public static void cancelDownload(long callback) {
        continueDownload(callback, null);
    }

    /** Closes a dialog: OK (with the prompt's input, or null) or cancel. */
    public static void closeDialog(long callback, boolean ok, String input) {
        if (input == null) {
            ZorvanLib.cefvemo_dialog_close(callback, ok ? 1 : 0, 0);
            return;
        }
        long text = NativeMemory.cefString(input);
        try {
            ZorvanLib.cefvemo_dialog_close(callback, ok ? 1 : 0, text);
        } finally {
            NativeMemory.freeCefString(text);
        }
    }

    /** Answers a credentials request: a login, or cancel (user null). */
    public static void answerCredentials(long callback, String user, String password) {
        ZorvanLib.cefvemo_auth_callback(callback, user, password, user == null ? 0 : 1);
    }

    public static void cancelContextMenu(long callback) {
        ZorvanLib.cefvemo_context_menu_cancel(callback);
    }

    /** Runs the edit command a key event stands for; true when it was one. */
    public static boolean runEditShortcut(long browser, long event) {
        return ZorvanLib.cefvemo_handlekey(browser, event) == 1;
    }

    /** Releases a callback object's reference. */
    public static void release(long callback) {
        Callbacks.releaseRef(callback);
    }
}
