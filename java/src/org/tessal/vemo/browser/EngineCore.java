package org.tessal.vemo.browser;

import java.lang.System.Logger.Level;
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
final class EngineCore {
    static final System.Logger LOG = System.getLogger("org.tessal.vemo.browser");
    private static final long START_SECONDS = 60;
    private static final long CLOSE_SECONDS = 60;

    enum State { STARTING, RUNNING, STOPPING, STOPPED }

    final Engine.Options options;
    final EngineThread thread;
    final TableRegistry tables = new TableRegistry();
    final Callbacks callbacks = new Callbacks(this);
    final NativeTables nativeTables = new NativeTables(callbacks, tables);
    final Map<Long, BrowserCore> browsers = new ConcurrentHashMap<>();
    final AtomicInteger nextFunctionId = new AtomicInteger(1);

    volatile State state = State.STARTING;
    volatile boolean contextReady;
    private volatile boolean stopRequested;
    /** Why the engine stopped when nobody closed it; null otherwise. */
    private volatile String stopReason;
    final CompletableFuture<Void> started = new CompletableFuture<>();
    final CompletableFuture<Void> stopped = new CompletableFuture<>();

    long app; // engine thread
    long browserProcessHandler; // engine thread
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
        this.thread = new EngineThread("vemo-engine", this::run, this::pump);
        thread.setBusy(key -> key instanceof BrowserCore b && b.openWaits > 0);
    }

    private void pump() {
        ZorvanLib.cefvemo_do_message_loop_work();
    }

    private void run() {
        try {
            callbacks.bindAll();
            browserProcessHandler = nativeTables.browserProcessHandler(this);
            app = nativeTables.app(this);
            ZorvanLib.cefvemo_init(app, options.engineDir().toString(), options.optionString(),
                                   options.debugPort());
            initialised = true;
            long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(START_SECONDS);
            if (!thread.runUntil(() -> contextReady, deadline)) {
                throw new IllegalStateException("the engine did not initialise within " + START_SECONDS + " s");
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
        tables.freeAll();
        callbacks.unbindAll();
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
            throw new IllegalStateException("the engine did not shut down in time", e);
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
            if (e.getClassName().equals("java.lang.Shutdown") || (e.getClassName().equals("java.lang.Runtime")
                                                                  && e.getMethodName().equals("exit"))) {
                return true;
            }
        }
        return false;
    }

    void checkRunning() {
        State s = state;
        if (s == State.RUNNING) return;
        if (s == State.STOPPING && thread.isCurrent()) return;
        throw new IllegalStateException(s == State.STARTING ? "the engine is still starting" : stoppedMessage());
    }

    private String stoppedMessage() {
        String reason = stopReason;
        return reason == null ? "the engine is shut down" : "the engine stopped: " + reason;
    }

    /** Runs {@code work} on the engine thread and returns its result. */
    <T> T call(Callable<T> work) {
        return call(work, null, "the engine call");
    }

    /**
     * Runs {@code work}, which starts a wait on {@code browser}, on the engine
     * thread: from another thread, not while the browser has a wait open.
     */
    <T> T callWaiting(BrowserCore browser, Callable<T> work, String what) {
        return call(work, browser, what);
    }

    private <T> T call(Callable<T> work, BrowserCore exclusive, String what) {
        checkRunning();
        if (thread.isCurrent()) {
            try {
                return work.call();
            } catch (RuntimeException | Error e) {
                throw e;
            } catch (Exception e) {
                throw new IllegalStateException(e);
            }
        }
        // Claimed once: by the task when it starts, or by an interrupted caller that keeps it from starting.
        AtomicBoolean claimed = new AtomicBoolean();
        FutureTask<T> task = new FutureTask<>(() -> {
            if (!claimed.compareAndSet(false, true)) throw new CancellationException();
            return work.call();
        });
        thread.post(task, exclusive);
        if (state == State.STOPPED) failPendingTasks();
        try {
            return task.get();
        } catch (InterruptedException e) {
            boolean neverRan = claimed.compareAndSet(false, true);
            task.cancel(false);
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted while waiting for " + what
                + (neverRan ? ", which did not start" : ", which may still run"), e);
        } catch (CancellationException e) {
            throw new IllegalStateException(stoppedMessage());
        } catch (ExecutionException e) {
            Throwable cause = e.getCause();
            if (cause instanceof RuntimeException r) throw r;
            if (cause instanceof Error err) throw err;
            throw new IllegalStateException(cause);
        }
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

    // Script values and open waits.

    ValueSlot pushSlot() {
        ValueSlot slot = new ValueSlot();
        slots.push(slot);
        return slot;
    }

    void popSlot(ValueSlot slot) {
        slots.remove(slot);
    }

    /** The return callback: a tick of a wait, an Eval request, or a value. */
    void onReturn(int flag, int kind, long text) {
        if (flag == 1) {
            thread.runPendingTasks(); // other threads' engine calls run while a wait polls
            return;
        }
        if (kind == 6) return; // only a renderer's nested wait expects Eval requests
        ValueSlot slot = slots.peek();
        if (slot == null || slot.filled) return;
        slot.filled = true;
        slot.kind = kind;
        // Read here rather than by the string native, which turns a lone surrogate's 3-byte form
        // into U+FFFD: the page's text arrives unit for unit.
        slot.text = Utf8Text.read(text);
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

    List<BrowserCore> openBrowsers() {
        return new ArrayList<>(browsers.values());
    }
}
