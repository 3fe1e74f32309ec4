package org.tessal.vemo.browser;

import java.lang.System.Logger.Level;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.Consumer;
import java.util.function.Function;
import org.tessal.vemo.internal.zorvan.lib.FunctionSt;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;
import org.tessal.vemo.internal.zorvan.lib.cef_key_event_t;

/**
 * One browser's engine-side state: its handle (which carries this host's one
 * reference), its handler tables and the requests it has not answered yet.
 * Methods named after handlers run on the engine thread, called by
 * {@link Callbacks}. The public {@link Browser} is a thin facade that holds
 * the host's listeners and functions ({@link UserCallbacks}); this object
 * reaches both only weakly, so that the facade's Cleaner can close a browser
 * that was dropped without {@code close()}.
 */
final class BrowserCore {
    static final int LIFE_SPAN = 0, LOAD = 1, DISPLAY = 2, DOWNLOAD = 3, JSDIALOG = 4, KEYBOARD = 5,
                     CONTEXT_MENU = 6, REQUEST = 7;
    private static final long CLOSE_SECONDS = 15;

    enum State { OPEN, CLOSING, CLOSED }

    final EngineCore engine;
    long handle;
    int id;
    private long client;
    private final long[] handlers = new long[8];
    volatile State state = State.OPEN;
    private volatile boolean beforeCloseSeen;
    private WeakReference<Browser> facade = new WeakReference<>(null);
    private WeakReference<UserCallbacks> user = new WeakReference<>(null);
    /** Waits of this browser open on the engine thread (engine thread). */
    int openWaits;

    final Set<Continuation> pending = ConcurrentHashMap.newKeySet();
    private final Map<Integer, Download> downloads = new ConcurrentHashMap<>();

    /** The main-frame load that a navigation call waits for (engine thread). */
    private CompletableFuture<Integer> load;
    private boolean canGoBack, canGoForward; // engine thread

    BrowserCore(EngineCore engine) {
        this.engine = engine;
    }

    void attach(Browser browser, UserCallbacks callbacks) {
        facade = new WeakReference<>(browser);
        user = new WeakReference<>(callbacks);
    }

    /** Engine thread: builds the tables and creates the browser. */
    void create(long parent, String url, int width, int height) {
        NativeTables t = engine.nativeTables;
        handlers[LIFE_SPAN] = t.lifeSpanHandler(this);
        handlers[LOAD] = t.loadHandler(this);
        handlers[DISPLAY] = t.displayHandler(this);
        handlers[DOWNLOAD] = t.downloadHandler(this);
        handlers[JSDIALOG] = t.jsdialogHandler(this);
        handlers[KEYBOARD] = t.keyboardHandler(this);
        handlers[CONTEXT_MENU] = t.contextMenuHandler(this);
        handlers[REQUEST] = t.requestHandler(this);
        // The client's one reference goes to the engine with the browser.
        client = t.client(this, address -> client = 0);
        handle = ZorvanLib.cefvemo_create_browser(parent, url, client, width, height, 1, 0);
        if (handle == 0) {
            releaseHandlers();
            throw new IllegalStateException("the engine created no browser");
        }
        id = ZorvanLib.cefvemo_get_id(handle);
    }

    long handlerTable(int which) {
        return state == State.CLOSED ? 0 : handlers[which];
    }

    private void releaseHandlers() {
        for (int i = 0; i < handlers.length; i++) {
            if (handlers[i] != 0) engine.tables.release(handlers[i]);
            handlers[i] = 0;
        }
    }

    void checkOpen() {
        engine.checkRunning();
        if (state != State.OPEN) throw new IllegalStateException("browser " + id + " is closed");
    }

    /** Runs {@code work} on the engine thread while this browser is open. */
    <T> T call(java.util.concurrent.Callable<T> work) {
        checkOpen();
        return engine.call(() -> {
            checkOpen();
            return work.call();
        });
    }

    /**
     * Runs {@code work}, which starts a wait on this browser, on the engine
     * thread while this browser is open; from another thread, only once the
     * browser has no wait open there.
     */
    <T> T callWaiting(java.util.concurrent.Callable<T> work, String what) {
        checkOpen();
        return engine.callWaiting(this, () -> {
            checkOpen();
            return work.call();
        }, what);
    }

    // Lifecycle.

    /** Engine thread: closes the browser, answers what is pending, releases every table. */
    void dispose(String why) {
        if (state != State.OPEN) return;
        state = State.CLOSING;
        ZorvanLib.cefvemo_close_browser(handle, 1);
        engine.await(() -> beforeCloseSeen, CLOSE_SECONDS);
        state = State.CLOSED;
        for (Continuation c : new ArrayList<>(pending)) c.cancelAtClose();
        for (Download d : downloads.values()) d.abandon();
        downloads.clear();
        endLoad(f -> f.completeExceptionally(new IllegalStateException("browser " + id + " was closed: " + why)));
        releaseHandlers();
        engine.browsers.remove(handle);
        ZorvanLib.cefvemo_ref(handle, 0); // the host's reference; the engine then releases the client
    }

    void beforeClose() {
        beforeCloseSeen = true;
    }

    // Host code: listeners and host functions run on the engine thread. A
    // listener that throws is reported, never passed on to the engine; the
    // interrupt status host code leaves behind is cleared.

    private <L> void deliver(Function<UserCallbacks, L> which, Consumer<L> event) {
        UserCallbacks u = user.get();
        L listener = u == null ? null : which.apply(u);
        if (listener == null) return;
        try {
            event.accept(listener);
        } catch (RuntimeException e) {
            EngineCore.LOG.log(Level.WARNING, "vemo: a listener of browser " + id + " threw", e);
        } finally {
            Thread.interrupted();
        }
    }

    private boolean has(Function<UserCallbacks, ?> which) {
        UserCallbacks u = user.get();
        return u != null && which.apply(u) != null;
    }

    Browser facade() {
        return facade.get();
    }

    // Loads.

    /**
     * Engine thread: a navigation starts; its future completes with the
     * main frame's next load. A navigation still waiting is superseded.
     */
    CompletableFuture<Integer> expectLoad(String what) {
        CompletableFuture<Integer> f = new CompletableFuture<>();
        endLoad(previous -> previous.completeExceptionally(new IllegalStateException("superseded by " + what)));
        load = f;
        return f;
    }

    private void endLoad(Consumer<CompletableFuture<Integer>> how) {
        CompletableFuture<Integer> f = load;
        load = null;
        if (f == null) return;
        try {
            how.accept(f); // runs what the host chained to the future
        } finally {
            Thread.interrupted();
        }
    }

    boolean canGoBack() {
        return canGoBack;
    }

    boolean canGoForward() {
        return canGoForward;
    }

    void loadingStateChanged(boolean back, boolean forward) {
        canGoBack = back;
        canGoForward = forward;
    }

    void loadEnded(int status) {
        endLoad(f -> f.complete(status));
        deliver(u -> u.load, l -> l.onLoadEnd(facade(), status));
    }

    void loadFailed(int code, String text, String url) {
        LoadException error = new LoadException(url, code, text);
        endLoad(f -> f.completeExceptionally(error));
        deliver(u -> u.load, l -> l.onLoadError(facade(), error));
    }

    void titleChanged(String title) {
        deliver(u -> u.title, l -> l.onTitle(facade(), title));
    }

    boolean consoleMessage(ConsoleMessage message) {
        boolean[] consumed = {false};
        deliver(u -> u.console, x -> consumed[0] = x.onConsoleMessage(facade(), message));
        return consumed[0];
    }

    // Host functions.

    /** Engine thread: registers a host function under {@code name}; see Browser.addFunction. */
    void addFunction(UserCallbacks callbacks, String name, HostFunction body, boolean json) {
        if (callbacks.hasName(name)) {
            throw new IllegalArgumentException("browser " + id + " has a host function named \"" + name
                                               + "\" already");
        }
        String taken = PageGlobals.taken(name);
        if (taken == null && !url().isEmpty()) taken = takenInPage(name);
        if (taken != null) {
            throw new IllegalArgumentException("\"" + name + "\" cannot be a host function: " + taken);
        }
        int fid = engine.nextFunctionId.getAndIncrement();
        callbacks.functions.put(fid, new UserCallbacks.Function(name, body, json));
        ZorvanLib.cefvemo_function(handle, name, fid);
    }

    /** Why the current page's global object has {@code name} already, or null when it has not. */
    private String takenInPage(String name) {
        StringBuilder script = new StringBuilder("(function(n){return n in window})(");
        JsonText.quote(name, script);
        Object inPage;
        try {
            inPage = eval(script.append(')').toString());
        } catch (ScriptException noPage) {
            return null; // no document yet: nothing of its own is taken
        }
        return Boolean.TRUE.equals(inPage) ? "the page has a global of that name" : null;
    }

    /** Engine thread: serves a "function_call" message; false when the message is no call. */
    boolean serveCall(long message) {
        FunctionSt call = new FunctionSt();
        ZorvanLib.cefvemo_function_id(message, call);
        if (call.id < 0) return false;
        List<Integer> kinds = new ArrayList<>(call.args);
        List<String> texts = new ArrayList<>(call.args);
        for (int i = 0; i < call.args; i++) {
            EngineCore.ValueSlot slot = engine.pushSlot();
            try {
                ZorvanLib.cefvemo_function_arg(message, i, engine.callbacks.address("onReturn"));
                kinds.add(slot.filled ? slot.kind : ValueText.ERROR);
                texts.add(slot.filled ? slot.text : "");
            } finally {
                engine.popSlot(slot);
            }
        }
        ValueText.Encoded answer = answer(call, kinds, texts);
        ZorvanLib.cefvemo_function_return(handle, call.id, call.port, answer.kind(), answer.text());
        return true;
    }

    private ValueText.Encoded answer(FunctionSt call, List<Integer> kinds, List<String> texts) {
        UserCallbacks u = state == State.OPEN ? user.get() : null;
        UserCallbacks.Function function = u == null ? null : u.functions.get(call.id);
        Browser browser = facade();
        if (function == null || browser == null) {
            return new ValueText.Encoded(ValueText.ERROR, "browser " + id + " has no host function with id "
                                                          + call.id);
        }
        List<Object> args;
        try {
            args = function.json() ? PageValues.jsonArguments(kinds, texts) : plainArguments(kinds, texts);
        } catch (PageValues.Refused r) {
            return new ValueText.Encoded(ValueText.ERROR, function.name() + ": " + r.getMessage());
        }
        engine.openCall(this, call.port);
        try {
            Object result = function.body().call(new HostCall(browser, function.name(), args));
            return function.json() ? new ValueText.Encoded(ValueText.STRING, JsonText.write(result))
                                   : ValueText.fromJava(result);
        } catch (Throwable t) {
            String text = t.getMessage();
            return new ValueText.Encoded(ValueText.ERROR, text != null ? text : t.toString());
        } finally {
            engine.closeWait();
            Thread.interrupted();
        }
    }

    private static List<Object> plainArguments(List<Integer> kinds, List<String> texts) throws PageValues.Refused {
        List<Object> args = new ArrayList<>(kinds.size());
        for (int i = 0; i < kinds.size(); i++) args.add(PageValues.argument(i, kinds.get(i), texts.get(i)));
        return Collections.unmodifiableList(args);
    }

    /**
     * Engine thread: evaluates in the main frame; inside a page call of this
     * browser being served, within that call.
     */
    Object eval(String script) {
        int port = engine.openEval(this);
        try {
            EngineCore.ValueSlot value = evalText(PageValues.evalScript(script), port);
            // A value the channel cannot carry waits in the page for the document's encoder.
            if (PageValues.held(value.kind, value.text)) value = evalText(PageValues.ENCODE_HELD, port);
            return PageValues.evalResult(value.kind, value.text, id);
        } finally {
            engine.closeWait();
        }
    }

    private EngineCore.ValueSlot evalText(String script, int port) {
        EngineCore.ValueSlot slot = engine.pushSlot();
        try {
            boolean ok = ZorvanLib.cefvemo_eval(handle, script, port, engine.callbacks.address("onReturn"));
            if (!ok || !slot.filled) {
                throw new ScriptException("the evaluation in browser " + id + " got no answer"
                    + (state == State.OPEN ? " (its page is gone)" : ": the browser was closed"));
            }
            return slot;
        } finally {
            engine.popSlot(slot);
        }
    }

    // Requests answered through continuations.

    boolean downloadRequested(long item, String suggestedName, long callback) {
        if (!has(u -> u.download)) return false;
        Download.Snapshot s = Download.read(item);
        DownloadRequest request = new DownloadRequest(this, callback, s, suggestedName);
        pending.add(request);
        deliver(u -> u.download, x -> x.onDownloadRequested(request));
        return true;
    }

    boolean downloadUpdated(long item, long callback) {
        Download.Snapshot s = Download.read(item);
        Download previous = downloads.remove(s.id());
        if (previous != null) previous.abandon();
        if (!has(u -> u.download)) return false;
        Download d = new Download(this, s.ended() ? 0 : callback, s);
        if (!s.ended()) {
            downloads.put(s.id(), d);
            pending.add(d);
        }
        deliver(u -> u.download, x -> x.onDownloadUpdated(d));
        return !s.ended();
    }

    void forget(Continuation c) {
        pending.remove(c);
        if (c instanceof Download d) downloads.remove(d.id(), c);
    }

    /**
     * Offers a request to its listener. From here the request owns the
     * engine's callback: it releases it once, when answered or, if the
     * listener does not take it, at once.
     */
    private <L> boolean offer(Continuation c, Function<UserCallbacks, L> which,
                              java.util.function.BiPredicate<L, Continuation> ask) {
        pending.add(c);
        boolean[] handled = {false};
        deliver(which, x -> handled[0] = ask.test(x, c));
        if (!handled[0]) c.abandon();
        return handled[0];
    }

    /** A request no listener takes: its callback is released unanswered. */
    private static boolean declined(long callback) {
        Callbacks.releaseArg(callback);
        return false;
    }

    boolean dialog(String origin, int type, String message, String defaultPrompt, long callback) {
        if (!has(u -> u.dialog)) return declined(callback);
        Dialog d = new Dialog(this, callback, origin, Dialog.Type.of(type), message, defaultPrompt);
        return offer(d, u -> u.dialog, (l, c) -> l.onDialog(d));
    }

    boolean authenticate(AuthChallenge.Details details, long callback) {
        if (!has(u -> u.auth)) return declined(callback);
        AuthChallenge a = new AuthChallenge(this, callback, details);
        return offer(a, u -> u.auth, (l, c) -> l.onAuthentication(a));
    }

    boolean contextMenu(long callback) {
        if (!has(u -> u.contextMenu)) return declined(callback);
        ContextMenu m = new ContextMenu(this, callback);
        return offer(m, u -> u.contextMenu, (l, c) -> l.onContextMenu(m));
    }

    boolean key(long event, boolean pre) {
        if (!has(u -> u.key)) return false;
        cef_key_event_t mirror = new cef_key_event_t();
        ZorvanLib.memmove(mirror, event, ZorvanLib.cef_key_event_t_sizeof());
        KeyEvent e = new KeyEvent(this, event, mirror, pre);
        boolean[] consumed = {false};
        try {
            deliver(u -> u.key, x -> consumed[0] = x.onKey(e));
        } finally {
            e.expire();
        }
        return consumed[0];
    }

    /** Engine thread: the main frame's URL, empty before any page. */
    String url() {
        return ZorvanLib.cefvemo_cstring_to_java(ZorvanLib.cefvemo_get_url(handle), true);
    }

    // Page source.

    CompletableFuture<String> source() {
        SourceVisit visit = new SourceVisit();
        long visitor = engine.nativeTables.stringVisitor(visit, visit::released);
        ZorvanLib.cefvemo_get_text(handle, visitor); // the engine takes the visitor's reference
        return visit.result;
    }
}
