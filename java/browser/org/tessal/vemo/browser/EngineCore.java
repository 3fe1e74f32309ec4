package org.tessal.vemo.browser;

import java.lang.System.Logger.Level;
import java.time.Duration;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.CancellationException;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.BooleanSupplier;
import org.tessal.vemo.internal.browser.EngineEvents;
import org.tessal.vemo.internal.browser.EngineThread;
import org.tessal.vemo.internal.browser.NativeTables;
import org.tessal.vemo.internal.browser.TableType;
import org.tessal.vemo.internal.browser.ValueKind;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * The running engine: its thread, its thunks and tables, its browsers. All
 * engine calls are made on {@link #thread}; {@link #call} brings them there.
 * Fields marked "engine thread" are touched only there.
 *
 * <p>Waits nest on the engine thread: an evaluation polls the engine until
 * its answer comes, and page calls into host functions, listeners and other
 * threads' tasks run inside that poll. The renderer of a page handles one
 * evaluation at a time and stays inside a page's call into the host until
 * the host answers, so a new top-level evaluation of a browser must not
 * start inside a wait of the same browser: the renderer would only take it
 * up after the outer work, which cannot end before the new wait does. The
 * waits open on this thread are therefore kept ({@link #waits}); other
 * threads' evaluations of a browser with an open wait stay queued until it
 * has none, and an evaluation on this thread inside a page's call runs
 * within that call.
 */
final class EngineCore implements EngineEvents {
    static final System.Logger LOG = System.getLogger("org.tessal.vemo.browser");
    private static final long START_SECONDS = 60;
    private static final long CLOSE_SECONDS = 60;
    private static final CallbackErrorHandler LOG_ERRORS = (browser, callback, error) -> LOG.log(Level.WARNING,
        "vemo: " + callback + (browser != null ? " of browser " + browser.id() : "") + " failed", error);

    enum State { STARTING, RUNNING, STOPPING, STOPPED }

    final Engine.Options options;
    final EngineThread thread;
    final NativeTables tables = new NativeTables(this);
    final Map<Long, BrowserCore> browsers = new ConcurrentHashMap<>();
    final AtomicInteger nextFunctionId = new AtomicInteger(1);
    private volatile CallbackErrorHandler errorHandler = LOG_ERRORS;

    volatile State state = State.STARTING;
    private volatile boolean contextReady;
    private volatile boolean stopRequested;
    /** Why the engine stopped when nobody closed it; null otherwise. */
    private volatile String stopReason;
    final CompletableFuture<Void> started = new CompletableFuture<>();
    final CompletableFuture<Void> stopped = new CompletableFuture<>();

    private long app; // engine thread
    private long browserProcessHandler; // engine thread
    private boolean initialised; // engine thread

    /** Values handed to the return callback, innermost wait on top (engine thread). */
    private final ArrayDeque<ValueSlot> slots = new ArrayDeque<>();
    /** The waits open on the engine thread, innermost on top (engine thread). */
    private final ArrayDeque<OpenWait> waits = new ArrayDeque<>();

    static final class ValueSlot {
        boolean filled;
        int kind;
        String text;
    }

    /** An evaluation (port 0: top level) or a page's call being served (its port). */
    private record OpenWait(BrowserCore browser, boolean call, int port) {}

    EngineCore(Engine.Options options) {
        this.options = options;
        this.thread = new EngineThread("vemo-engine", this::run, ZorvanLib::cefvemo_do_message_loop_work);
        thread.setBusy(key -> key instanceof BrowserCore b && b.openWaits > 0);
    }

    private void run() {
        try {
            tables.bind();
            browserProcessHandler = tables.place(TableType.BROWSER_PROCESS_HANDLER, this, null);
            app = tables.place(TableType.APP, this, null);
            ZorvanLib.cefvemo_init(app, options.engineDir().toString(), options.optionString(),
                                   options.debugPortArgument());
            initialised = true;
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(START_SECONDS);
            if (!thread.runUntil(() -> contextReady, deadline)) {
                throw new BrowserException("the engine did not initialise within " + START_SECONDS + " s");
            }
            state = State.RUNNING;
            started.complete(null);
            thread.runUntil(() -> stopRequested, System.nanoTime() + Long.MAX_VALUE / 2);
        } catch (Throwable t) {
            if (!started.completeExceptionally(t)) {
                stopReason = "the engine thread failed: " + t;
                LOG.log(Level.ERROR, "vemo: the engine stops because its thread failed", t);
            }
        } finally {
            try {
                shutDown();
            } finally {
                stopped.complete(null);
            }
        }
    }

    private void shutDown() {
        state = State.STOPPING;
        for (BrowserCore b : new ArrayList<>(browsers.values())) {
            try {
                b.dispose(stopReason != null ? stopReason : "the engine was closed");
            } catch (RuntimeException e) {
                LOG.log(Level.WARNING, "vemo: closing browser " + b.id + " at shutdown failed", e);
            }
        }
        if (initialised) ZorvanLib.cefvemo_shutdown();
        state = State.STOPPED;
        failPendingTasks();
        tables.freeAllAndUnbind();
    }

    /** Asks the engine thread to shut down; waits for it unless called there. */
    void stop() {
        requestStop();
        if (thread.isCurrent()) return;
        try {
            stopped.get(CLOSE_SECONDS, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException | TimeoutException e) {
            throw new WaitTimeoutException("the engine did not shut down within " + CLOSE_SECONDS + " s");
        }
    }

    private void requestStop() {
        stopRequested = true;
        thread.wake();
    }

    /**
     * At the exit of the process: stops the engine if it can within
     * {@code seconds}, and otherwise leaves it to the operating system, which
     * ends the renderer processes with this one. Nothing waits for an engine
     * thread that is itself the one exiting.
     */
    void stopAtExit(long seconds) {
        if (state == State.STOPPED || !thread.thread().isAlive()) return;
        requestStop();
        if (exiting(thread.thread())) return;
        try {
            stopped.get(seconds, TimeUnit.SECONDS);
        } catch (InterruptedException | ExecutionException | TimeoutException e) {
            // left to the operating system
        }
    }

    private static boolean exiting(Thread t) {
        for (StackTraceElement e : t.getStackTrace()) {
            if (e.getClassName().equals("java.lang.Shutdown")
                || (e.getClassName().equals("java.lang.Runtime") && e.getMethodName().equals("exit"))) {
                return true;
            }
        }
        return false;
    }

    boolean isEngineThread() {
        return thread.isCurrent();
    }

    void checkRunning() {
        State s = state;
        if (s == State.RUNNING) return;
        if (s == State.STOPPING && thread.isCurrent()) return;
        throw new EngineClosedException(s == State.STARTING ? "the engine is still starting" : stoppedMessage());
    }

    private String stoppedMessage() {
        String reason = stopReason;
        return reason == null ? "the engine is shut down" : "the engine stopped: " + reason;
    }

    // Calls from any thread.

    /** Runs {@code work} on the engine thread and returns its result. */
    <T> T call(Callable<T> work) {
        return call(work, null, "the engine call", null);
    }

    /**
     * Runs {@code work}, which starts a wait on {@code browser}, on the engine
     * thread: from another thread, not while the browser has a wait open
     * there. With a {@code timeout} the caller waits that long at most.
     */
    <T> T callWaiting(BrowserCore browser, Callable<T> work, String what, Duration timeout) {
        return call(work, browser, what, timeout);
    }

    private <T> T call(Callable<T> work, BrowserCore exclusive, String what, Duration timeout) {
        checkRunning();
        if (thread.isCurrent()) {
            try {
                return work.call();
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Exception e) {
                throw new BrowserException(what + " failed", e);
            }
        }
        // Claimed once: by the task when it starts, or by a caller that stops waiting and keeps it from starting.
        AtomicBoolean claimed = new AtomicBoolean();
        FutureTask<T> task = new FutureTask<>(() -> {
            if (!claimed.compareAndSet(false, true)) throw new CancellationException();
            return work.call();
        });
        thread.post(task, exclusive);
        if (state == State.STOPPED) failPendingTasks();
        try {
            return timeout == null ? task.get() : task.get(timeout.toNanos(), TimeUnit.NANOSECONDS);
        } catch (InterruptedException e) {
            String start = dropUnstarted(claimed, task);
            Thread.currentThread().interrupt();
            throw new BrowserException("interrupted while waiting for " + what + start, e);
        } catch (TimeoutException e) {
            throw new WaitTimeoutException(what + " did not end within " + timeout + dropUnstarted(claimed, task));
        } catch (CancellationException e) {
            throw new EngineClosedException(stoppedMessage());
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException r) throw r;
            if (cause instanceof Error err) throw err;
            throw new BrowserException(what + " failed", cause);
        }
    }

    /** Keeps a task that has not started from starting; says which it was. */
    private static String dropUnstarted(AtomicBoolean claimed, FutureTask<?> task) {
        boolean neverRan = claimed.compareAndSet(false, true);
        task.cancel(false);
        return neverRan ? ", which did not start" : ", which may still run";
    }

    /** Runs {@code work} on the engine thread, now when this is it, else later. */
    void post(Runnable work) {
        if (thread.isCurrent()) {
            work.run();
            return;
        }
        thread.post(work);
    }

    private void failPendingTasks() {
        Runnable task;
        while ((task = thread.pollTask()) != null) {
            if (task instanceof FutureTask<?> f) f.cancel(false);
        }
    }

    /** Waits on the engine thread, running its work meanwhile, until done or the timeout. */
    boolean await(BooleanSupplier done, long seconds) {
        return thread.runUntil(done, System.nanoTime() + TimeUnit.SECONDS.toNanos(seconds));
    }

    // Failures of host code.

    void setErrorHandler(CallbackErrorHandler handler) {
        errorHandler = handler == null ? LOG_ERRORS : handler;
    }

    /** Hands a failure of code called back to the error handler, or logs it when the handler fails too. */
    void report(Browser browser, String callback, Throwable error) {
        try {
            errorHandler.uncaught(browser, callback, error);
        } catch (Throwable t) {
            t.addSuppressed(error);
            LOG.log(Level.ERROR, "vemo: the callback error handler failed", t);
        } finally {
            Thread.interrupted(); // the handler's interrupt status is not the engine thread's
        }
    }

    // Engine events.

    @Override
    public void commandLine(long commandLine) {
        for (Map.Entry<String, String> s : options.switches().entrySet()) {
            ZorvanLib.cefvemo_set_command(commandLine, s.getKey(), s.getValue());
        }
    }

    @Override
    public long browserProcessHandler() {
        return tables.share(browserProcessHandler);
    }

    @Override
    public void contextInitialized() {
        contextReady = true;
    }

    @Override
    public void returned(int flag, int kind, long text) {
        if (flag == 1) {
            thread.runPendingTasks(); // other threads' engine calls run while a wait polls
            return;
        }
        if (kind == ValueKind.EVAL) return; // only a renderer's nested wait expects Eval requests
        ValueSlot slot = slots.peek();
        if (slot == null || slot.filled) return;
        slot.filled = true;
        slot.kind = kind;
        slot.text = text == 0 ? "" : ZorvanLib.cefvemo_cstring_to_java(text, false);
    }

    @Override
    public void callbackFailed(Object owner, String member, Throwable error) {
        report(owner instanceof BrowserCore b ? b.facade() : null, "engine callback " + member, error);
    }

    // Script values and open waits.

    ValueSlot pushSlot() {
        ValueSlot slot = new ValueSlot();
        slots.push(slot);
        return slot;
    }

    void popSlot(ValueSlot slot) {
        slots.remove(slot);
    }

    /**
     * Engine thread: opens a wait of {@code browser}, an evaluation; returns
     * the port of the innermost page call of the browser being served, in
     * which the evaluation runs (0: none, a top-level evaluation).
     */
    int openEval(BrowserCore browser) {
        int port = 0;
        for (OpenWait w : waits) { // innermost first
            if (w.browser() == browser && w.call()) {
                port = w.port();
                break;
            }
        }
        open(new OpenWait(browser, false, port));
        return port;
    }

    /** Engine thread: a page call of {@code browser}, waiting on {@code port}, is being served. */
    void openCall(BrowserCore browser, int port) {
        open(new OpenWait(browser, true, port));
    }

    private void open(OpenWait w) {
        waits.push(w);
        w.browser().openWaits++;
    }

    /** Engine thread: the innermost wait has ended. */
    void closeWait() {
        OpenWait w = waits.pop();
        w.browser().openWaits--;
    }

    // Browsers and cookies.

    BrowserCore createBrowser(long parent, String url, int width, int height) {
        return call(() -> {
            BrowserCore b = new BrowserCore(this);
            b.create(parent, url, width, height);
            browsers.put(b.handle, b);
            return b;
        });
    }

    boolean setCookie(String url, Cookie cookie) {
        double expires = cookie.expires() == null ? -1.0 : cookie.expires().toEpochMilli() / 1000.0;
        return call(() -> ZorvanLib.cefvemo_set_cookie(url, cookie.name(), cookie.value(), cookie.domain(),
            cookie.path(), cookie.secure() ? 1 : 0, cookie.httpOnly() ? 1 : 0, expires));
    }

    CompletableFuture<List<Cookie>> visitCookies(String url) {
        return call(() -> {
            CookieVisit visit = new CookieVisit();
            long visitor = tables.place(TableType.COOKIE_VISITOR, visit, visit::released);
            // The engine takes the visitor's one reference and releases it when the visit ends.
            if (!ZorvanLib.cefvemo_get_cookie(url, visitor) && !visit.result.isDone()) {
                visit.result.completeExceptionally(new BrowserException("the engine did not start the visit"));
            }
            return visit.result;
        });
    }

    void deleteCookies() {
        call(() -> {
            ZorvanLib.cefvemo_delete_cookies();
            return null;
        });
    }
}
