package org.tessal.vemo.browser;

import java.lang.ref.Cleaner;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.CompletableFuture;
import java.util.function.LongConsumer;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * A browser view. Every method may be called from any thread; the work is
 * done on the engine thread, and listeners and host functions are called
 * there. Closing releases the browser's handler tables and its reference;
 * a browser that is dropped without {@link #close()} is closed by a Cleaner,
 * whatever its listeners and host functions hold.
 */
public final class Browser implements AutoCloseable {
    private final BrowserCore core;
    private final Engine engine; // a browser in use keeps its engine from being cleaned
    private final UserCallbacks callbacks = new UserCallbacks(); // held here only
    private final Cleaner.Cleanable cleanable;

    Browser(Engine engine, BrowserCore core, Cleaner cleaner) {
        this.engine = engine;
        this.core = core;
        core.attach(this, callbacks);
        this.cleanable = cleaner.register(this, new Closer(core));
    }

    /** Cleaner action: holds the core only, never the facade. */
    private static final class Closer implements Runnable {
        private final BrowserCore core;

        Closer(BrowserCore core) {
            this.core = core;
        }

        @Override
        public void run() {
            if (core.state != BrowserCore.State.OPEN || core.engine.state != EngineCore.State.RUNNING) return;
            try {
                core.engine.post(() -> core.dispose("it was dropped without close()"));
            } catch (RuntimeException e) {
                // the engine is shutting down and closes the browser itself
            }
        }
    }

    /** The engine's identifier of this browser. */
    public int id() {
        return core.id;
    }

    public boolean isClosed() {
        return core.state != BrowserCore.State.OPEN;
    }

    // Navigation: each returns a future of the main-frame load it starts, which completes with the
    // load's HTTP status, or exceptionally when the load fails, when another navigation supersedes
    // it, when the browser closes, or at once when there is nothing to navigate to.

    public CompletableFuture<Integer> loadUrl(String url) {
        return loadUrl(url, null, null);
    }

    /**
     * Loads {@code url} with an optional POST body and extra headers.
     *
     * @throws IllegalArgumentException naming the header, when a header name
     *     is not an HTTP token or a value holds CR, LF, NUL or "::" (the
     *     separator of the engine's header text)
     */
    public CompletableFuture<Integer> loadUrl(String url, byte[] postData, Map<String, String> headers) {
        Objects.requireNonNull(url, "url");
        String headerText = headers == null ? null : headerText(headers);
        int headerCount = headers == null ? 0 : headers.size();
        byte[] post = postData == null ? null : postData.clone();
        return core.call(() -> {
            CompletableFuture<Integer> load = core.expectLoad("loadUrl(" + url + ")");
            ZorvanLib.cefvemo_load_url(core.handle, url, post, post == null ? 0 : post.length, headerText,
                                       headerCount);
            return load;
        });
    }

    private static String headerText(Map<String, String> headers) {
        StringBuilder text = new StringBuilder();
        for (Map.Entry<String, String> h : headers.entrySet()) {
            String name = Objects.requireNonNull(h.getKey(), "header name");
            String value = Objects.requireNonNull(h.getValue(), "header value of " + name);
            String fault = !isToken(name) ? "its name is not an HTTP token"
                           : value.indexOf('\r') >= 0 || value.indexOf('\n') >= 0 || value.indexOf('\0') >= 0
                               ? "its value holds CR, LF or NUL"
                           : value.contains("::") ? "its value holds \"::\"" : null;
            if (fault != null) {
                StringBuilder shown = new StringBuilder();
                JsonText.quote(name, shown);
                throw new IllegalArgumentException("header " + shown + " cannot be sent: " + fault);
            }
            if (text.length() > 0) text.append("::");
            text.append(name).append(": ").append(value);
        }
        return text.toString();
    }

    private static boolean isToken(String name) {
        if (name.isEmpty()) return false;
        for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            boolean ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                         || "!#$%&'*+-.^_`|~".indexOf(c) >= 0;
            if (!ok) return false;
        }
        return true;
    }

    /** Goes back in the history; at once exceptionally when there is no page to go back to. */
    public CompletableFuture<Integer> back() {
        return navigate("back()", core::canGoBack, "no page to go back to", ZorvanLib::cefvemo_go_back);
    }

    /** Goes forward in the history; at once exceptionally when there is no page to go forward to. */
    public CompletableFuture<Integer> forward() {
        return navigate("forward()", core::canGoForward, "no page to go forward to", ZorvanLib::cefvemo_go_forward);
    }

    /** Loads the page again; at once exceptionally when there is no page. */
    public CompletableFuture<Integer> reload() {
        return navigate("reload()", () -> !core.url().isEmpty(), "no page to reload", ZorvanLib::cefvemo_reload);
    }

    private CompletableFuture<Integer> navigate(String what, java.util.function.BooleanSupplier possible,
                                                String impossible, LongConsumer export) {
        return core.call(() -> {
            if (!possible.getAsBoolean()) {
                return CompletableFuture.failedFuture(
                    new IllegalStateException(what + ": browser " + core.id + " has " + impossible));
            }
            CompletableFuture<Integer> load = core.expectLoad(what);
            export.accept(core.handle);
            return load;
        });
    }

    /** Stops loading; a pending load future then fails. */
    public void stop() {
        core.call(() -> {
            ZorvanLib.cefvemo_stop(core.handle);
            return null;
        });
    }

    /** The main frame's URL. */
    public String url() {
        return core.call(core::url);
    }

    /** The main frame's HTML source, delivered later by the engine. */
    public CompletableFuture<String> source() {
        return core.call(core::source);
    }

    // Script.

    /** Runs {@code script} in the main frame without waiting for it. */
    public void execute(String script) {
        Objects.requireNonNull(script, "script");
        core.call(() -> {
            ZorvanLib.cefvemo_execute(core.handle, script);
            return null;
        });
    }

    /**
     * Evaluates {@code script} in the main frame and returns its value,
     * exactly as the page had it: a {@code Double} (NaN, infinities and -0
     * included), {@code Boolean}, {@code String} (unit for unit, U+0000 and
     * lone surrogates included), {@code null} (null or undefined) or an
     * unmodifiable {@code List<Object>} of those, nested to any depth (holes
     * and undefined elements read as null).
     *
     * <p>The script runs as an indirect {@code eval} at the page's top level:
     * {@code var} and function declarations become globals, while {@code let},
     * {@code const} and {@code class} declarations stay inside the script (use
     * {@link #execute} for those). An empty script gives null.
     *
     * <p>Evaluations of one browser run one at a time, in the order they were
     * called. Called on the engine thread inside a host function of this
     * browser, the evaluation runs within the page's pending call; called
     * there elsewhere (in a listener), it runs at once.
     *
     * @throws ScriptException with the page's message when the script throws;
     *     and when the value has no Java form (an object, a function, an
     *     array that contains itself, a value too large), saying why; and
     *     when the browser has no page
     * @throws IllegalStateException when the browser is closed, the engine
     *     is shut down, or the calling thread is interrupted while it waits
     *     (the script may still run then)
     */
    public Object eval(String script) {
        Objects.requireNonNull(script, "script");
        return core.callWaiting(() -> core.eval(script), "the evaluation of the script");
    }

    /**
     * Makes {@code function} callable from page script as the global
     * {@code name}, in the current document and every one loaded later. The
     * page's call waits for the function's result.
     *
     * <p>The page's arguments arrive in the text form of the engine's call,
     * which cannot carry every value; the function gets what arrives exactly
     * and the page's call throws for the rest: numbers (the call writes -0 as
     * 0), booleans, null (for null and undefined) and strings come through;
     * a string arrives up to its first U+0000 (the call carries no more, and
     * nothing shows that more followed); a string holding U+FFFD is refused
     * (it may stand for a lone surrogate the call could not carry), as are
     * arrays (their holes, undefined elements and the bounds of their strings
     * are lost), objects and functions. Pass such values through
     * {@link #addJsonFunction}, which carries them exactly.
     *
     * <p>The result may be null, a Boolean, Number, CharSequence or
     * Character, or a List (or Object[]) of those that the page can read
     * back unchanged (no string in it holding {@code ;}, {@code "} or
     * {@code '}, nested one level at most); for anything else the page's call
     * throws.
     *
     * @throws IllegalArgumentException when {@code name} is taken: by a host
     *     function of this browser, by a global that every page has (such as
     *     {@code alert} or {@code eval}), or by a global of the current page
     */
    public void addFunction(String name, HostFunction function) {
        add(name, function, false);
    }

    /**
     * Like {@link #addFunction}, for a function that the page calls with one
     * argument, the JSON text of the array of its arguments, and whose result
     * comes back as JSON text: {@code JSON.parse(save(JSON.stringify([a, b])))}.
     * Arguments and result are carried exactly: JSON arrays are Lists, objects
     * unmodifiable Maps in the page's order, numbers Doubles. The result may
     * be null, a Boolean, finite Number, CharSequence or Character, a List,
     * Object[] or Map with String keys of those.
     *
     * @throws IllegalArgumentException when {@code name} is taken, as for
     *     {@link #addFunction}
     */
    public void addJsonFunction(String name, HostFunction function) {
        add(name, function, true);
    }

    private void add(String name, HostFunction function, boolean json) {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(function, "function");
        core.call(() -> {
            core.addFunction(callbacks, name, function, json);
            return null;
        });
    }

    // Window.

    public void resize(int width, int height) {
        core.call(() -> {
            ZorvanLib.cefvemo_resized(core.handle, width, height);
            return null;
        });
    }

    public void focus(boolean focused) {
        core.call(() -> {
            ZorvanLib.cefvemo_set_focus(core.handle, focused, 0);
            return null;
        });
    }

    // Listeners: one of each kind; null removes it.

    public void setLoadListener(LoadListener l) {
        callbacks.load = l;
    }

    public void setTitleListener(TitleListener l) {
        callbacks.title = l;
    }

    public void setConsoleListener(ConsoleListener l) {
        callbacks.console = l;
    }

    public void setDownloadListener(DownloadListener l) {
        callbacks.download = l;
    }

    public void setDialogListener(DialogListener l) {
        callbacks.dialog = l;
    }

    public void setAuthListener(AuthListener l) {
        callbacks.auth = l;
    }

    public void setContextMenuListener(ContextMenuListener l) {
        callbacks.contextMenu = l;
    }

    public void setKeyListener(KeyListener l) {
        callbacks.key = l;
    }

    /**
     * Closes the browser: requests still open are cancelled, its handler
     * tables and reference released. Calling it again does nothing.
     */
    @Override
    public void close() {
        // While the engine shuts down it closes its browsers itself.
        if (core.state == BrowserCore.State.OPEN && core.engine.state == EngineCore.State.RUNNING) {
            core.engine.call(() -> {
                core.dispose("close() was called");
                return null;
            });
        }
        cleanable.clean();
    }

    /** The engine this browser belongs to. */
    public Engine engine() {
        return engine;
    }

    @Override
    public String toString() {
        return "browser " + core.id + (isClosed() ? " (closed)" : "");
    }
}
