package org.tessal.vemo.browser;

import java.lang.ref.WeakReference;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.Callable;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.Consumer;
import java.util.function.Predicate;
import org.tessal.vemo.internal.browser.BrowserEvents;
import org.tessal.vemo.internal.browser.HandlerKind;
import org.tessal.vemo.internal.browser.JsonText;
import org.tessal.vemo.internal.browser.PageGlobals;
import org.tessal.vemo.internal.browser.PageValues;
import org.tessal.vemo.internal.browser.RequestCalls;
import org.tessal.vemo.internal.browser.TableType;
import org.tessal.vemo.internal.browser.ValueKind;
import org.tessal.vemo.internal.browser.ValueText;
import org.tessal.vemo.internal.zorvan.lib.FunctionSt;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * One browser's engine-side state: its handle (which carries this host's one
 * reference), its handler tables and the requests it has not answered yet.
 * The engine's handler calls arrive here ({@link BrowserEvents}) on the
 * engine thread. The public {@link Browser} is a thin facade that holds the
 * host's listeners and functions ({@link UserCallbacks}); this object
 * reaches both only weakly, so that the facade's Cleaner can close a browser
 * that was dropped without {@code close()}.
 */
final class BrowserCore implements BrowserEvents {
    private static final long CLOSE_SECONDS = 15;

    enum State { OPEN, CLOSING, CLOSED }

    final EngineCore engine;
    long handle;
    int id;
    private long client;
    private Map<HandlerKind, Long> handlers = Map.of();
    volatile State state = State.OPEN;
    private volatile boolean beforeCloseSeen;
    private WeakReference<Browser> facade = new WeakReference<>(null);
    private WeakReference<UserCallbacks> user = new WeakReference<>(null);
    /** Waits of this browser open on the engine thread (engine thread). */
    int openWaits;

    private final Set<Continuation> pending = ConcurrentHashMap.newKeySet();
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
        handlers = engine.tables.handlers(this);
        // The client's one reference goes to the engine with the browser.
        client = engine.tables.place(TableType.CLIENT, this, address -> client = 0);
        handle = ZorvanLib.cefvemo_create_browser(parent, url, client, width, height, 1, 0);
        if (handle == 0) {
            releaseHandlers();
            throw new BrowserException("the engine created no browser");
        }
        id = ZorvanLib.cefvemo_get_id(handle);
    }

    @Override
    public long handlerTable(HandlerKind kind) {
        return state == State.CLOSED ? 0 : handlers.getOrDefault(kind, 0L);
    }

    private void releaseHandlers() {
        for (long table : handlers.values()) engine.tables.release(table);
        handlers = Map.of();
    }

    void checkOpen() {
        engine.checkRunning();
        if (state != State.OPEN) throw new BrowserClosedException("browser " + id + " is closed");
    }

    /** Runs {@code work} on the engine thread while this browser is open. */
    <T> T call(Callable<T> work) {
        checkOpen();
        return engine.call(() -> {
            checkOpen();
            return work.call();
        });
    }

    /** Runs {@code work} on the engine thread while this browser is open. */
    void run(Runnable work) {
        call(() -> {
            work.run();
            return null;
        });
    }

    /**
     * Runs {@code work}, which starts a wait on this browser, on the engine
     * thread while this browser is open; from another thread, only once the
     * browser has no wait open there, and waiting {@code timeout} at most
     * (null: no bound).
     */
    <T> T callWaiting(Callable<T> work, String what, Duration timeout) {
        checkOpen();
        return engine.callWaiting(this, () -> {
            checkOpen();
            return work.call();
        }, what, timeout);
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
        endLoad(f -> f.completeExceptionally(new BrowserClosedException("browser " + id + " was closed: " + why)));
        releaseHandlers();
        engine.browsers.remove(handle);
        ZorvanLib.cefvemo_ref(handle, 0); // the host's reference; the engine then releases the client
    }

    /** Engine thread, from any thread through {@link EngineCore#post}: a dropped facade's close. */
    void disposeDropped() {
        dispose("it was dropped without close()");
    }

    @Override
    public void beforeClose() {
        beforeCloseSeen = true;
    }

    // Host code: listeners and host functions run on the engine thread. A
    // listener that throws goes to the engine's error handler, never to the
    // engine; the interrupt status host code leaves behind is cleared.

    /** Calls every listener of {@code kind}. */
    private <L> void notify(ListenerKind<L> kind, Consumer<L> event) {
        UserCallbacks u = user.get();
        if (u == null) return;
        u.listeners.each(kind, l -> {
            try {
                event.accept(l);
            } catch (RuntimeException | Error e) {
                engine.report(facade(), kind.toString(), e);
            } finally {
                Thread.interrupted();
            }
        });
    }

    /** Asks the listeners of {@code kind} until one takes the event; whether one did. */
    private <L> boolean ask(ListenerKind<L> kind, Predicate<L> takes) {
        UserCallbacks u = user.get();
        if (u == null) return false;
        return u.listeners.first(kind, l -> {
            try {
                return takes.test(l);
            } catch (RuntimeException | Error e) {
                engine.report(facade(), kind.toString(), e);
                return false;
            } finally {
                Thread.interrupted();
            }
        });
    }

    private boolean listens(ListenerKind<?> kind) {
        UserCallbacks u = user.get();
        return u != null && u.listeners.has(kind);
    }

    Browser facade() {
        return facade.get();
    }

    // Navigation and page content.

    /**
     * Engine thread: a navigation starts; its future completes with the
     * main frame's next load. A navigation still waiting is superseded.
     */
    private CompletableFuture<Integer> expectLoad(String what) {
        CompletableFuture<Integer> f = new CompletableFuture<>();
        endLoad(previous -> previous.completeExceptionally(new LoadException("superseded by " + what,
                                                                             LoadException.ABORTED)));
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

    CompletableFuture<Integer> loadUrl(String url, byte[] post, String headerText, int headerCount) {
        return call(() -> {
            CompletableFuture<Integer> f = expectLoad("loadUrl(" + url + ")");
            ZorvanLib.cefvemo_load_url(handle, url, post, post == null ? 0 : post.length, headerText, headerCount);
            return f;
        });
    }

    /** How a navigation through the history goes. */
    enum Step { BACK, FORWARD, RELOAD }

    CompletableFuture<Integer> navigate(Step step) {
        return call(() -> {
            String what = step.name().toLowerCase() + "()";
            String impossible = switch (step) {
                case BACK -> canGoBack ? null : "no page to go back to";
                case FORWARD -> canGoForward ? null : "no page to go forward to";
                case RELOAD -> url().isEmpty() ? "no page to reload" : null;
            };
            if (impossible != null) {
                return CompletableFuture.failedFuture(new LoadException(what + ": browser " + id + " has "
                                                                        + impossible, 0));
            }
            CompletableFuture<Integer> f = expectLoad(what);
            switch (step) {
                case BACK -> ZorvanLib.cefvemo_go_back(handle);
                case FORWARD -> ZorvanLib.cefvemo_go_forward(handle);
                case RELOAD -> ZorvanLib.cefvemo_reload(handle);
            }
            return f;
        });
    }

    void stopLoading() {
        run(() -> ZorvanLib.cefvemo_stop(handle));
    }

    @Override
    public void loadingStateChanged(boolean back, boolean forward) {
        canGoBack = back;
        canGoForward = forward;
    }

    @Override
    public void loadEnded(int status) {
        endLoad(f -> f.complete(status));
        notify(ListenerKind.LOAD, l -> l.onLoadEnd(facade(), status));
    }

    @Override
    public void loadFailed(int code, String text, String url) {
        LoadException error = new LoadException("loading " + url + " failed: " + text + " (" + code + ")", code);
        endLoad(f -> f.completeExceptionally(error));
        notify(ListenerKind.LOAD, l -> l.onLoadError(facade(), error));
    }

    @Override
    public void titleChanged(String title) {
        notify(ListenerKind.TITLE, l -> l.onTitle(facade(), title));
    }

    @Override
    public boolean consoleMessage(int level, String text, String source, int line) {
        ConsoleMessage message = new ConsoleMessage(LogSeverity.of(level), text, source, line);
        return ask(ListenerKind.CONSOLE, l -> l.onConsoleMessage(facade(), message));
    }

    /** Engine thread: the main frame's URL, empty before any page. */
    String url() {
        return ZorvanLib.cefvemo_cstring_to_java(ZorvanLib.cefvemo_get_url(handle), true);
    }

    CompletableFuture<String> source() {
        return call(() -> {
            SourceVisit visit = new SourceVisit();
            long visitor = engine.tables.place(TableType.STRING_VISITOR, visit, visit::released);
            ZorvanLib.cefvemo_get_text(handle, visitor); // the engine takes the visitor's reference
            return visit.result;
        });
    }

    void resize(int width, int height) {
        run(() -> ZorvanLib.cefvemo_resized(handle, width, height));
    }

    void focus(boolean focused) {
        run(() -> ZorvanLib.cefvemo_set_focus(handle, focused, 0));
    }

    // Script.

    void execute(String script) {
        run(() -> ZorvanLib.cefvemo_execute(handle, script));
    }

    /**
     * Engine thread: evaluates in the main frame; inside a page call of this
     * browser being served, within that call.
     */
    Object eval(String script) {
        int port = engine.openEval(this);
        try {
            EngineCore.ValueSlot value = evalText(PageValues.evalScript(script), port);
            // A document without the evaluator keeps the value until the evaluator is installed.
            if (PageValues.held(value.kind, value.text)) value = evalText(PageValues.ENCODE_HELD, port);
            return PageValues.evalResult(value.kind, value.text, id);
        } finally {
            engine.closeWait();
        }
    }

    private EngineCore.ValueSlot evalText(String script, int port) {
        EngineCore.ValueSlot slot = engine.pushSlot();
        try {
            boolean ok = ZorvanLib.cefvemo_eval(handle, script, port, engine.tables.returnCallback());
            if (!ok || !slot.filled) {
                if (state != State.OPEN) {
                    throw new BrowserClosedException("browser " + id + " was closed while it evaluated script");
                }
                throw new ScriptException("the evaluation in browser " + id + " got no answer (its page is gone)");
            }
            return slot;
        } finally {
            engine.popSlot(slot);
        }
    }

    // Host functions.

    /** Engine thread: registers a host function under {@code name}; see Browser.addFunction. */
    void addFunction(UserCallbacks callbacks, String name, HostFunction body, boolean json) {
        if (callbacks.hasFunction(name)) {
            throw new InputRefusedException("browser " + id + " has a host function named \"" + name
                                            + "\" already");
        }
        String taken = PageGlobals.taken(name);
        if (taken == null && !url().isEmpty()) taken = takenInPage(name);
        if (taken != null) throw new InputRefusedException("\"" + name + "\" cannot be a host function: " + taken);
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

    @Override
    public boolean serveCall(long message) {
        FunctionSt call = new FunctionSt();
        ZorvanLib.cefvemo_function_id(message, call);
        if (call.id < 0) return false;
        List<Integer> kinds = new ArrayList<>(call.args);
        List<String> texts = new ArrayList<>(call.args);
        for (int i = 0; i < call.args; i++) {
            EngineCore.ValueSlot slot = engine.pushSlot();
            try {
                ZorvanLib.cefvemo_function_arg(message, i, engine.tables.returnCallback());
                kinds.add(slot.filled ? slot.kind : ValueKind.ERROR);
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
            return new ValueText.Encoded(ValueKind.ERROR, "browser " + id + " has no host function with id "
                                                          + call.id);
        }
        List<Object> args;
        try {
            args = function.json() ? PageValues.jsonArguments(kinds, texts) : plainArguments(kinds, texts);
        } catch (PageValues.Refused r) {
            return new ValueText.Encoded(ValueKind.ERROR, function.name() + ": " + r.getMessage());
        }
        engine.openCall(this, call.port);
        try {
            Object result = function.body().call(new HostCall(browser, function.name(), args));
            return function.json() ? new ValueText.Encoded(ValueKind.STRING, JsonText.write(result))
                                   : ValueText.fromJava(result);
        } catch (Throwable t) {
            String text = t.getMessage();
            return new ValueText.Encoded(ValueKind.ERROR, text != null ? text : t.toString());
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

    // Requests answered through continuations. Each callback handed here is
    // this object's to keep until the request is answered, or to release.

    @Override
    public void downloadRequested(long item, String suggestedName, long callback) {
        if (!listens(ListenerKind.DOWNLOAD)) {
            RequestCalls.release(callback);
            return;
        }
        DownloadRequest request = new DownloadRequest(this, callback, Download.State.read(item), suggestedName);
        pending.add(request);
        notify(ListenerKind.DOWNLOAD, l -> l.onDownloadRequested(request));
    }

    @Override
    public void downloadUpdated(long item, long callback) {
        Download.State s = Download.State.read(item);
        Download previous = downloads.remove(s.id());
        if (previous != null) previous.abandon();
        if (!listens(ListenerKind.DOWNLOAD)) {
            RequestCalls.release(callback);
            return;
        }
        if (s.ended()) { // nothing left to cancel
            RequestCalls.release(callback);
            callback = 0;
        }
        Download d = new Download(this, callback, s);
        if (callback != 0) {
            downloads.put(s.id(), d);
            pending.add(d);
        }
        notify(ListenerKind.DOWNLOAD, l -> l.onDownloadUpdated(d));
    }

    void forget(Continuation c) {
        pending.remove(c);
        if (c instanceof Download d) downloads.remove(d.id(), c);
    }

    /**
     * Offers a request to the listeners of {@code kind}. From here the
     * request owns the engine's callback: it releases it once, when
     * answered or, if no listener takes it, at once.
     */
    private <L> boolean offer(Continuation request, ListenerKind<L> kind, Predicate<L> takes) {
        pending.add(request);
        boolean taken = ask(kind, takes);
        if (!taken) request.abandon();
        return taken;
    }

    /** A request no listener can take: its callback is released unanswered. */
    private static boolean declined(long callback) {
        RequestCalls.release(callback);
        return false;
    }

    @Override
    public boolean scriptDialog(String origin, int type, String message, String defaultPrompt, long callback) {
        if (!listens(ListenerKind.SCRIPT_DIALOG)) return declined(callback);
        ScriptDialog d = new ScriptDialog(this, callback, origin, ScriptDialog.Type.of(type), message, defaultPrompt);
        return offer(d, ListenerKind.SCRIPT_DIALOG, l -> l.onDialog(d));
    }

    @Override
    public boolean authenticate(String origin, boolean proxy, String host, int port, String realm, String scheme,
                                long callback) {
        if (!listens(ListenerKind.AUTHENTICATION)) return declined(callback);
        AuthChallenge a = new AuthChallenge(this, callback,
                                            new AuthChallenge.Details(origin, proxy, host, port, realm, scheme));
        return offer(a, ListenerKind.AUTHENTICATION, l -> l.onAuthentication(a));
    }

    @Override
    public boolean contextMenu(long callback) {
        if (!listens(ListenerKind.CONTEXT_MENU)) return declined(callback);
        ContextMenuRequest m = new ContextMenuRequest(this, callback);
        return offer(m, ListenerKind.CONTEXT_MENU, l -> l.onContextMenu(m));
    }

    @Override
    public boolean key(long event, boolean pre) {
        if (!listens(ListenerKind.KEYBOARD)) return false;
        KeyboardEvent e = new KeyboardEvent(this, event, RequestCalls.readKeyEvent(event), pre);
        try {
            return ask(ListenerKind.KEYBOARD, l -> l.onKey(e));
        } finally {
            e.expire();
        }
    }
}
