package org.tessal.vemo.browser;

import java.lang.ref.Cleaner;
import java.time.Duration;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.CompletableFuture;
import org.tessal.vemo.internal.browser.HeaderText;

/**
 * A browser view. Every method may be called from any thread; the work is
 * done on the engine thread, and listeners and host functions are called
 * there. Closing releases the browser's handler tables and its reference;
 * a browser that is dropped without {@link #close()} is closed by a Cleaner,
 * whatever its listeners and host functions hold.
 *
 * <p>Navigation methods return a future of the main-frame load they start.
 * It completes with the load's HTTP status (0 for pages that do not come
 * over HTTP), or exceptionally with a {@link LoadException} when the load
 * fails, when another navigation supersedes it or at once when there is
 * nothing to navigate to, and with a {@link BrowserClosedException} when the
 * browser closes first.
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
    private record Closer(BrowserCore core) implements Runnable {
        @Override
        public void run() {
            if (core.state != BrowserCore.State.OPEN || core.engine.state != EngineCore.State.RUNNING) return;
            try {
                core.engine.post(core::disposeDropped);
            } catch (RuntimeException e) {
                // the engine is shutting down and closes the browser itself
            }
        }
    }

    /**
     * The engine's identifier of this browser.
     *
     * @return the id
     */
    public int id() {
        return core.id;
    }

    /**
     * Whether the browser is closed, by {@link #close()} or by the engine's shutdown.
     *
     * @return true once closed
     */
    public boolean isClosed() {
        return core.state != BrowserCore.State.OPEN;
    }

    // Navigation.

    /**
     * Loads {@code url}.
     *
     * @param url the URL
     * @return the future of the load
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<Integer> loadUrl(String url) {
        return loadUrl(url, null, null);
    }

    /**
     * Loads {@code url} with an optional POST body and extra headers.
     *
     * @param url the URL
     * @param postData the body of a POST request, or null for a GET
     * @param headers extra request headers in order, or null for none
     * @return the future of the load
     * @throws InputRefusedException naming the header, when a header name is
     *     not an HTTP token or a value holds CR, LF, NUL or "::" (the
     *     separator of the engine's header text)
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<Integer> loadUrl(String url, byte[] postData, Map<String, String> headers) {
        Objects.requireNonNull(url, "url");
        String headerText = headers == null ? null : HeaderText.of(headers);
        return core.loadUrl(url, postData == null ? null : postData.clone(), headerText,
                            headers == null ? 0 : headers.size());
    }

    /**
     * Goes back in the history.
     *
     * @return the future of the load; failed at once when there is no page to go back to
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<Integer> back() {
        return core.navigate(BrowserCore.Step.BACK);
    }

    /**
     * Goes forward in the history.
     *
     * @return the future of the load; failed at once when there is no page to go forward to
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<Integer> forward() {
        return core.navigate(BrowserCore.Step.FORWARD);
    }

    /**
     * Loads the page again.
     *
     * @return the future of the load; failed at once when there is no page
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<Integer> reload() {
        return core.navigate(BrowserCore.Step.RELOAD);
    }

    /**
     * Stops loading; a pending load's future then fails.
     *
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public void stop() {
        core.stopLoading();
    }

    /**
     * The main frame's URL.
     *
     * @return the URL, empty before any page
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public String url() {
        return core.call(core::url);
    }

    /**
     * The main frame's HTML source.
     *
     * @return a future of the source, completed when the engine delivers it
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<String> source() {
        return core.source();
    }

    // Script.

    /**
     * Runs {@code script} in the main frame without waiting for it.
     *
     * @param script the script
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public void execute(String script) {
        Objects.requireNonNull(script, "script");
        core.execute(script);
    }

    /**
     * Evaluates {@code script} in the main frame and returns its value,
     * exactly as the page had it: a {@code Double} (NaN, infinities and -0
     * included), {@code Boolean}, {@code String} (unit for unit, U+0000 and
     * lone surrogates included), {@code null} (null or undefined) or an
     * unmodifiable {@code List<Object>} of those, nested to any depth (holes
     * and undefined elements read as null). A value without such a form
     * throws instead of arriving changed.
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
     * @param script the script
     * @return the script's value
     * @throws ScriptException with the page's message when the script
     *     throws; saying why when the value has no Java form (an object, a
     *     function, an array that contains itself, a value too large); and
     *     when the browser has no page
     * @throws BrowserClosedException when the browser is or gets closed
     * @throws EngineClosedException when the engine is shut down
     * @throws BrowserException when the calling thread is interrupted while
     *     it waits (the message says whether the script may still run)
     */
    public Object eval(String script) {
        Objects.requireNonNull(script, "script");
        return core.callWaiting(() -> core.eval(script), "the evaluation of the script", null);
    }

    /**
     * Like {@link #eval(String)}, waiting {@code timeout} at most. When the
     * time is up the caller gets a {@link WaitTimeoutException}; the engine
     * thread goes on serving every other call, and an evaluation that had
     * started ends when the page answers (until then, later evaluations of
     * this browser wait behind it). On the engine thread, where an
     * evaluation runs at once, the bound does not apply.
     *
     * @param script the script
     * @param timeout how long to wait at most
     * @return the script's value
     * @throws WaitTimeoutException when the value did not come in time (the
     *     message says whether the script may still run)
     * @throws ScriptException as for {@link #eval(String)}
     * @throws BrowserClosedException when the browser is or gets closed
     * @throws EngineClosedException when the engine is shut down
     */
    public Object eval(String script, Duration timeout) {
        Objects.requireNonNull(script, "script");
        Objects.requireNonNull(timeout, "timeout");
        return core.callWaiting(() -> core.eval(script), "the evaluation of the script", timeout);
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
     * @param name the global name
     * @param function the function
     * @throws InputRefusedException when {@code name} is taken: by a host
     *     function of this browser, by a global that every page has (such as
     *     {@code alert} or {@code eval}), or by a global of the current page
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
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
     * @param name the global name
     * @param function the function
     * @throws InputRefusedException when {@code name} is taken, as for
     *     {@link #addFunction}
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public void addJsonFunction(String name, HostFunction function) {
        add(name, function, true);
    }

    private void add(String name, HostFunction function, boolean json) {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(function, "function");
        core.run(() -> core.addFunction(callbacks, name, function, json));
    }

    // Window.

    /**
     * Resizes the browser's window.
     *
     * @param width the width in pixels
     * @param height the height in pixels
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public void resize(int width, int height) {
        core.resize(width, height);
    }

    /**
     * Gives the browser the keyboard focus, or takes it away.
     *
     * @param focused whether it has the focus
     * @throws BrowserClosedException when the browser is closed
     * @throws EngineClosedException when the engine is shut down
     */
    public void focus(boolean focused) {
        core.focus(focused);
    }

    // Listeners.

    /**
     * Adds a listener of {@code kind}; several of a kind are called in the
     * order they were added. Listeners run on the engine thread; one that
     * throws goes to the engine's {@link CallbackErrorHandler}.
     *
     * <pre>{@code
     * Subscription s = browser.on(ListenerKind.TITLE, (b, title) -> System.out.println(title));
     * ...
     * s.remove();
     * }</pre>
     *
     * @param <L> the listener interface of the kind
     * @param kind the kind of listener
     * @param listener the listener
     * @return the subscription that removes the listener again
     */
    public <L> Subscription on(ListenerKind<L> kind, L listener) {
        return callbacks.listeners.add(kind, listener);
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

    /**
     * The engine this browser belongs to.
     *
     * @return the engine
     */
    public Engine engine() {
        return engine;
    }

    @Override
    public String toString() {
        return "browser " + core.id + (isClosed() ? " (closed)" : "");
    }
}
