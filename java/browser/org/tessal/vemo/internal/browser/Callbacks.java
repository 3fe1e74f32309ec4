package org.tessal.vemo.internal.browser;

import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;
import java.lang.reflect.Method;
import java.util.HashMap;
import java.util.Map;
import org.tessal.vemo.browser.BrowserException;
import org.tessal.vemo.internal.CallbackExt;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * The Java methods that CEF calls through thunks. Each is bound once per
 * engine, in the direct form (one {@code long} per native argument, the
 * handler table first), and serves every table of its kind: the table
 * address leads to its owner, which the method reaches through the small
 * interfaces {@link EngineEvents}, {@link BrowserEvents} and
 * {@link VisitorEvents}. 32-bit native arguments arrive in the low half of
 * their {@code long} and are narrowed with a cast.
 *
 * <p>No exception may leave a bound method: it would stay pending on the
 * thread and make every later thunk of the same native call return its
 * fallback without running. Every method therefore runs its body in
 * {@link #guarded}, which reports a failure to the engine and returns 0.
 * Objects that CEF hands to a handler come with a reference that the handler
 * releases (the references given to {@code guarded} are released after the
 * body, whatever happens); callback objects go to the owner, which keeps
 * them until answered.
 */
final class Callbacks {
    /** Marks a method bound to a thunk. */
    @Retention(RetentionPolicy.RUNTIME)
    @Target(ElementType.METHOD)
    @interface Bound {}

    /** The body of a bound method. */
    @FunctionalInterface
    private interface Body {
        long run() throws Throwable;
    }

    private final EngineEvents engine;
    private final TableRegistry tables;
    private final Map<String, Long> addresses = new HashMap<>();

    Callbacks(EngineEvents engine, TableRegistry tables) {
        this.engine = engine;
        this.tables = tables;
    }

    /** Binds every {@link Bound} method; on failure nothing stays bound. */
    void bindAll() {
        for (Method m : Callbacks.class.getDeclaredMethods()) {
            if (!m.isAnnotationPresent(Bound.class)) continue;
            int arity = m.getParameterCount();
            String signature = "(" + "J".repeat(arity) + ")J";
            long thunk = CallbackExt.bind(this, this, m.getName(), signature, arity, false, false, 0);
            if (thunk == 0) {
                unbindAll();
                throw new BrowserException("no free callback slot for " + m.getName()
                    + " (all 128 thunk slots of the process are in use)");
            }
            addresses.put(m.getName(), thunk);
        }
        for (TableType<?> type : TableType.ALL) {
            for (TableType.Member member : type.members) member.address(this);
        }
    }

    void unbindAll() {
        CallbackExt.unbind(this);
        addresses.clear();
    }

    long address(String method) {
        Long address = addresses.get(method);
        if (address == null) throw new IllegalStateException("callback " + method + " is not bound");
        return address;
    }

    /** Releases a reference that CEF handed over; 0 is none. */
    static void releaseRef(long object) {
        if (object != 0) ZorvanLib.cefvemo_ref(object, 0);
    }

    /** Runs a bound method's body: a failure is reported and gives 0. */
    private long guarded(String member, Object owner, Body body) {
        try {
            return body.run();
        } catch (Throwable t) {
            report(member, owner, t);
            return 0;
        }
    }

    /** Like {@link #guarded(String, Object, Body)}, then releases {@code refs} (0 for none). */
    private long guarded(String member, Object owner, Body body, long... refs) {
        try {
            return guarded(member, owner, body);
        } finally {
            for (long ref : refs) {
                try {
                    releaseRef(ref);
                } catch (Throwable t) {
                    report(member, owner, t);
                }
            }
        }
    }

    private void report(String member, Object owner, Throwable t) {
        try {
            engine.callbackFailed(owner, member, t);
        } catch (Throwable ignored) {
            // the report failed as well; the callback still returns
        }
    }

    private BrowserEvents browser(long table) {
        return tables.owner(table) instanceof BrowserEvents b ? b : null;
    }

    private static boolean bool(long value) {
        return (int) value != 0;
    }

    private static String text(long cefString) {
        return ZorvanLib.cefvemo_cefstring_to_java(cefString);
    }

    // Reference counting of every table.

    @Bound long addRef(long self) {
        return guarded("add_ref", null, () -> {
            tables.addRef(self);
            return 0;
        });
    }

    @Bound long release(long self) {
        return guarded("release", null, () -> tables.release(self) ? 1 : 0);
    }

    @Bound long hasOneRef(long self) {
        return guarded("has_one_ref", null, () -> tables.refs(self) == 1 ? 1 : 0);
    }

    @Bound long hasAtLeastOneRef(long self) {
        return guarded("has_at_least_one_ref", null, () -> tables.refs(self) > 0 ? 1 : 0);
    }

    // Application and browser-process handler.

    @Bound long onBeforeCommandLineProcessing(long self, long processType, long commandLine) {
        return guarded("on_before_command_line_processing", null, () -> {
            engine.commandLine(commandLine);
            return 0;
        }, commandLine);
    }

    @Bound long getBrowserProcessHandler(long self) {
        return guarded("get_browser_process_handler", null, engine::browserProcessHandler);
    }

    @Bound long onContextInitialized(long self) {
        return guarded("on_context_initialized", null, () -> {
            engine.contextInitialized();
            return 0;
        });
    }

    // Client: one getter per handler table of the browser.

    private long handler(String member, long client, HandlerKind kind) {
        return guarded(member, null, () -> {
            BrowserEvents b = browser(client);
            return b == null ? 0 : tables.share(b.handlerTable(kind));
        });
    }

    @Bound long getContextMenuHandler(long self) {
        return handler("get_context_menu_handler", self, HandlerKind.CONTEXT_MENU);
    }

    @Bound long getDisplayHandler(long self) {
        return handler("get_display_handler", self, HandlerKind.DISPLAY);
    }

    @Bound long getDownloadHandler(long self) {
        return handler("get_download_handler", self, HandlerKind.DOWNLOAD);
    }

    @Bound long getJsdialogHandler(long self) {
        return handler("get_jsdialog_handler", self, HandlerKind.JSDIALOG);
    }

    @Bound long getKeyboardHandler(long self) {
        return handler("get_keyboard_handler", self, HandlerKind.KEYBOARD);
    }

    @Bound long getLifeSpanHandler(long self) {
        return handler("get_life_span_handler", self, HandlerKind.LIFE_SPAN);
    }

    @Bound long getLoadHandler(long self) {
        return handler("get_load_handler", self, HandlerKind.LOAD);
    }

    @Bound long getRequestHandler(long self) {
        return handler("get_request_handler", self, HandlerKind.REQUEST);
    }

    @Bound long onProcessMessageReceived(long self, long browser, long frame, long source, long message) {
        BrowserEvents b = browser(self);
        return guarded("on_process_message_received", b, () -> b != null && b.serveCall(message) ? 1 : 0,
                       message, frame, browser);
    }

    // Life span.

    @Bound long onAfterCreated(long self, long browser) {
        return guarded("on_after_created", null, () -> 0, browser);
    }

    @Bound long doClose(long self, long browser) {
        return guarded("do_close", null, () -> 0, browser); // 0: the engine closes the window
    }

    @Bound long onBeforeClose(long self, long browser) {
        BrowserEvents b = browser(self);
        return guarded("on_before_close", b, () -> {
            if (b != null) b.beforeClose();
            return 0;
        }, browser);
    }

    // Load.

    @Bound long onLoadingStateChange(long self, long browser, long loading, long canBack, long canForward) {
        BrowserEvents b = browser(self);
        return guarded("on_loading_state_change", b, () -> {
            if (b != null) b.loadingStateChanged(bool(canBack), bool(canForward));
            return 0;
        }, browser);
    }

    @Bound long onLoadStart(long self, long browser, long frame, long transition) {
        return guarded("on_load_start", null, () -> 0, frame, browser);
    }

    @Bound long onLoadEnd(long self, long browser, long frame, long status) {
        BrowserEvents b = browser(self);
        return guarded("on_load_end", b, () -> {
            if (b != null && ZorvanLib.cefvemo_is_main_frame(frame) == 1) b.loadEnded((int) status);
            return 0;
        }, frame, browser);
    }

    @Bound long onLoadError(long self, long browser, long frame, long code, long errorText, long url) {
        BrowserEvents b = browser(self);
        return guarded("on_load_error", b, () -> {
            if (b != null && ZorvanLib.cefvemo_is_main_frame(frame) == 1) {
                b.loadFailed((int) code, text(errorText), text(url));
            }
            return 0;
        }, frame, browser);
    }

    // Display.

    @Bound long onAddressChange(long self, long browser, long frame, long url) {
        return guarded("on_address_change", null, () -> 0, frame, browser);
    }

    @Bound long onTitleChange(long self, long browser, long title) {
        BrowserEvents b = browser(self);
        return guarded("on_title_change", b, () -> {
            if (b != null) b.titleChanged(text(title));
            return 0;
        }, browser);
    }

    @Bound long onConsoleMessage(long self, long browser, long level, long message, long source, long line) {
        BrowserEvents b = browser(self);
        return guarded("on_console_message", b,
            () -> b != null && b.consoleMessage((int) level, text(message), text(source), (int) line) ? 1 : 0,
            browser);
    }

    // Downloads: the callback goes to the owner, or is released.

    @Bound long onBeforeDownload(long self, long browser, long item, long suggestedName, long callback) {
        BrowserEvents b = browser(self);
        return guarded("on_before_download", b, () -> {
            if (b == null) {
                releaseRef(callback);
            } else {
                b.downloadRequested(item, text(suggestedName), callback);
            }
            return 0;
        }, item, browser);
    }

    @Bound long onDownloadUpdated(long self, long browser, long item, long callback) {
        BrowserEvents b = browser(self);
        return guarded("on_download_updated", b, () -> {
            if (b == null) {
                releaseRef(callback);
            } else {
                b.downloadUpdated(item, callback);
            }
            return 0;
        }, item, browser);
    }

    // JavaScript dialogs.

    @Bound long onJsdialog(long self, long browser, long origin, long type, long message, long defaultPrompt,
                           long callback, long suppressMessage) {
        BrowserEvents b = browser(self);
        return guarded("on_jsdialog", b, () -> {
            if (b == null) {
                releaseRef(callback);
                return 0;
            }
            return b.scriptDialog(text(origin), (int) type, text(message), text(defaultPrompt), callback) ? 1 : 0;
        }, browser);
    }

    // Keys.

    @Bound long onPreKeyEvent(long self, long browser, long event, long osEvent, long isShortcut) {
        BrowserEvents b = browser(self);
        return guarded("on_pre_key_event", b, () -> b != null && b.key(event, true) ? 1 : 0, browser);
    }

    @Bound long onKeyEvent(long self, long browser, long event, long osEvent) {
        BrowserEvents b = browser(self);
        return guarded("on_key_event", b, () -> b != null && b.key(event, false) ? 1 : 0, browser);
    }

    // Context menu.

    @Bound long runContextMenu(long self, long browser, long frame, long params, long model, long callback) {
        BrowserEvents b = browser(self);
        return guarded("run_context_menu", b, () -> {
            if (b == null) {
                releaseRef(callback);
                return 0;
            }
            return b.contextMenu(callback) ? 1 : 0;
        }, model, params, frame, browser);
    }

    // Authentication.

    @Bound long getAuthCredentials(long self, long browser, long origin, long isProxy, long host, long port,
                                   long realm, long scheme, long callback) {
        BrowserEvents b = browser(self);
        return guarded("get_auth_credentials", b, () -> {
            if (b == null) {
                releaseRef(callback);
                return 0;
            }
            return b.authenticate(text(origin), bool(isProxy), text(host), (int) port, text(realm), text(scheme),
                                  callback) ? 1 : 0;
        }, browser);
    }

    // Visitors.

    @Bound long visitCookie(long self, long cookie, long count, long total, long deleteCookie) {
        Object owner = tables.owner(self);
        return guarded("cef_cookie_visitor_t.visit", owner, () -> {
            if (owner instanceof VisitorEvents.Cookies visit) visit.visit(cookie, (int) count, (int) total);
            return 1;
        });
    }

    @Bound long visitString(long self, long string) {
        Object owner = tables.owner(self);
        return guarded("cef_string_visitor_t.visit", owner, () -> {
            if (owner instanceof VisitorEvents.Text visit) visit.visit(text(string));
            return 0;
        });
    }

    // The return callback of evaluations and argument reads: (flag, kind, text).

    @Bound long onReturn(long flag, long kind, long text) {
        return guarded("return callback", null, () -> {
            engine.returned((int) flag, (int) kind, text);
            return 0;
        });
    }
}
