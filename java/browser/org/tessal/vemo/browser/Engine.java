package org.tessal.vemo.browser;

import java.lang.ref.Cleaner;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The browser engine in this process. {@link #start} loads the engine bridge
 * and JNI bridge libraries, binds the host's callbacks and starts the engine
 * on a thread of its own, which from then on is the engine's UI thread: it
 * pumps the engine's message loop whenever the engine asks, and every engine
 * call of {@link Browser} and {@link Cookies} is carried out there. The
 * engine starts once per process; {@link #close()} closes every browser,
 * shuts the engine down and releases every callback binding and table.
 */
public final class Engine implements AutoCloseable {
    private static final AtomicBoolean STARTED = new AtomicBoolean();
    private static final Cleaner CLEANER = Cleaner.create();

    /**
     * Start settings. Build them with {@link #of} and the {@code with}
     * methods; each returns new options.
     *
     * @param engineDir the engine directory: the subprocess program, the
     *     engine's resources and {@code locales/}
     * @param version the version text that names the subprocess program
     * @param cachePath the cache directory, or null for {@code cache} beside
     *     the engine directory
     * @param remoteDebuggingPort the port of the engine's remote debugging,
     *     or 0 for none
     * @param logSeverity the least severity the engine writes to its log
     *     ({@code lib.log} in the engine directory), or null for the
     *     default: {@link LogSeverity#FATAL}, or {@link LogSeverity#INFO}
     *     with remote debugging
     * @param switches command-line switches for the engine's processes, in
     *     order; a null value is a switch without a value
     */
    public record Options(Path engineDir, String version, Path cachePath, int remoteDebuggingPort,
                          LogSeverity logSeverity, Map<String, String> switches) {
        /**
         * Checks the options.
         *
         * @param engineDir the engine directory
         * @param version the version text of the subprocess program
         * @param cachePath the cache directory, or null for the default
         * @param remoteDebuggingPort the remote debugging port, 0 for none
         * @param logSeverity the least severity logged, or null for the default
         * @param switches command-line switches, or null for none
         * @throws InputRefusedException when the version or cache path holds
         *     ';' (the separator of the engine's option text), the port is
         *     outside 0 to 65535, or a log severity other than INFO is asked
         *     for with remote debugging (the engine then logs from INFO up)
         */
        public Options {
            Objects.requireNonNull(engineDir, "engineDir");
            Objects.requireNonNull(version, "version");
            if (version.contains(";")) throw new InputRefusedException("the version holds ';'");
            if (cachePath != null && cachePath.toString().contains(";")) {
                throw new InputRefusedException("the cache path holds ';'");
            }
            if (remoteDebuggingPort < 0 || remoteDebuggingPort > 65535) {
                throw new InputRefusedException("no port " + remoteDebuggingPort);
            }
            if (remoteDebuggingPort > 0 && logSeverity != null && logSeverity != LogSeverity.INFO) {
                throw new InputRefusedException("with remote debugging the engine logs from INFO up, not "
                                                + logSeverity);
            }
            switches = Collections.unmodifiableMap(new LinkedHashMap<>(switches == null ? Map.of() : switches));
        }

        /**
         * The engine in {@code engineDir}, whose subprocess program carries
         * {@code version}; everything else at its default.
         *
         * @param engineDir the engine directory
         * @param version the version text of the subprocess program
         * @return the options
         */
        public static Options of(Path engineDir, String version) {
            return new Options(engineDir, version, null, 0, null, Map.of());
        }

        /**
         * Keeps the engine's cache (cookies among it) in {@code path}.
         *
         * @param path the cache directory
         * @return new options
         */
        public Options withCachePath(Path path) {
            return new Options(engineDir, version, path, remoteDebuggingPort, logSeverity, switches);
        }

        /**
         * Turns the engine's remote debugging on at {@code port} (0: off).
         *
         * @param port the port
         * @return new options
         */
        public Options withRemoteDebuggingPort(int port) {
            return new Options(engineDir, version, cachePath, port, logSeverity, switches);
        }

        /**
         * Sets the least severity the engine writes to its log.
         *
         * @param severity the severity
         * @return new options
         */
        public Options withLogSeverity(LogSeverity severity) {
            Objects.requireNonNull(severity, "severity");
            return new Options(engineDir, version, cachePath, remoteDebuggingPort, severity, switches);
        }

        /**
         * Adds a command-line switch for the engine's processes.
         *
         * @param name the switch, without leading dashes
         * @param value its value, or null for none
         * @return new options
         */
        public Options withSwitch(String name, String value) {
            Objects.requireNonNull(name, "name");
            Map<String, String> s = new LinkedHashMap<>(switches);
            s.put(name, value);
            return new Options(engineDir, version, cachePath, remoteDebuggingPort, logSeverity, s);
        }

        /**
         * The subprocess program the engine starts for its renderers.
         *
         * @return its path in the engine directory
         */
        public Path subprocessProgram() {
            return engineDir.resolve("zorvan_subp-" + version + ".exe");
        }

        String optionString() {
            String text = version + ";external_message_pump=true";
            return cachePath == null ? text : text + ";cache_path=" + cachePath.toAbsolutePath();
        }

        /** The engine bridge's one argument for both: the port when positive, else minus the severity. */
        int debugPortArgument() {
            if (remoteDebuggingPort > 0) return remoteDebuggingPort;
            return logSeverity == null ? 0 : -logSeverity.engineValue();
        }
    }

    /** How long the exit of the process waits for a running engine to shut down. */
    private static final long EXIT_SECONDS = 10;

    private final EngineCore core;
    private final Cookies cookies;
    private final Cleaner.Cleanable cleanable;

    private Engine(EngineCore core, Thread exitHook) {
        this.core = core;
        this.cookies = new Cookies(core);
        this.cleanable = CLEANER.register(this, () -> {
            try {
                Runtime.getRuntime().removeShutdownHook(exitHook);
            } catch (IllegalStateException exiting) {
                // the hook runs already
            }
            core.stop();
        });
    }

    /**
     * Starts the engine and waits until it is ready.
     *
     * <p>A process that exits without {@link #close()} has the engine shut
     * down at its exit (within a bounded time, after which the operating
     * system ends what is left), and exits with the status it gave.
     *
     * @param options where the engine is and how it runs
     * @return the running engine
     * @throws BrowserException when the engine directory or the subprocess
     *     program in it is missing (the message names the path looked for),
     *     when an engine was started in this process before, or when the
     *     engine did not come up
     */
    public static Engine start(Options options) {
        Objects.requireNonNull(options, "options");
        if (!Files.isDirectory(options.engineDir())) {
            throw new BrowserException("no engine directory " + options.engineDir());
        }
        if (STARTED.get()) throw new BrowserException("the engine can be started once per process");
        Path program = options.subprocessProgram();
        if (!Files.isRegularFile(program) || !Files.isExecutable(program)) {
            throw new BrowserException("no subprocess program " + program + " (the engine directory must hold"
                                       + " the program of version " + options.version() + ", executable)");
        }
        if (!STARTED.compareAndSet(false, true)) {
            throw new BrowserException("the engine can be started once per process");
        }
        // Windows finds a DLL's imports on its search path, not beside the DLL, and takes one the process
        // has loaded already: the engine bridge imports the engine folder's libcef.dll.
        Path libcef = options.engineDir().resolve("libcef.dll");
        if (System.getProperty("os.name", "").startsWith("Windows") && Files.isRegularFile(libcef)) {
            System.load(libcef.toAbsolutePath().toString());
        }
        System.loadLibrary("zorvan_vemo_52013");
        System.loadLibrary("vemo-zorvan-52013-win32");
        EngineCore core = new EngineCore(options);
        Thread exitHook = new Thread(() -> core.stopAtExit(EXIT_SECONDS), "vemo-engine-exit");
        core.thread.start();
        try {
            core.started.get(90, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            core.stop();
            throw new BrowserException("interrupted while the engine started", e);
        } catch (ExecutionException | TimeoutException e) {
            core.stop();
            Throwable cause = e instanceof ExecutionException ? e.getCause() : e;
            throw new BrowserException("the engine did not start: " + cause.getMessage(), cause);
        }
        Runtime.getRuntime().addShutdownHook(exitHook);
        return new Engine(core, exitHook);
    }

    /**
     * A browser with no parent window and no page yet: add listeners and
     * functions, then load.
     *
     * @return the browser
     * @throws EngineClosedException when the engine is shut down
     */
    public Browser createBrowser() {
        return createBrowser(0, "", 800, 600);
    }

    /**
     * A browser in a native window.
     *
     * @param parent the native window (0 for none where the platform allows)
     * @param url the URL to load at once, or empty for none
     * @param width the width in pixels
     * @param height the height in pixels
     * @return the browser
     * @throws EngineClosedException when the engine is shut down
     */
    public Browser createBrowser(long parent, String url, int width, int height) {
        Objects.requireNonNull(url, "url");
        return new Browser(this, core.createBrowser(parent, url, width, height), CLEANER);
    }

    /**
     * The engine's global cookie store.
     *
     * @return the cookie store
     */
    public Cookies cookies() {
        return cookies;
    }

    /**
     * Sends the failures of listeners and of the library's engine callbacks
     * to {@code handler} instead of the log.
     *
     * @param handler the handler, or null for the default, which logs them
     */
    public void setCallbackErrorHandler(CallbackErrorHandler handler) {
        core.setErrorHandler(handler);
    }

    /**
     * Whether the calling thread is the engine thread, where listeners and
     * host functions run.
     *
     * @return true on the engine thread
     */
    public boolean isEngineThread() {
        return core.isEngineThread();
    }

    /**
     * Whether the engine runs: started, and neither closed nor stopped.
     *
     * @return true while it runs
     */
    public boolean isRunning() {
        return core.state == EngineCore.State.RUNNING;
    }

    /**
     * Runs {@code work} on the engine thread and waits for it.
     *
     * @param work what to run
     * @throws EngineClosedException when the engine is shut down
     */
    public void run(Runnable work) {
        Objects.requireNonNull(work, "work");
        core.call(() -> {
            work.run();
            return null;
        });
    }

    /**
     * Closes every browser and shuts the engine down; called on the engine
     * thread (inside a listener) it only asks for that and returns. Calling
     * it again does nothing.
     *
     * @throws WaitTimeoutException when the engine did not shut down within a minute
     */
    @Override
    public void close() {
        cleanable.clean();
    }

    /** Handler tables still in native memory: for checks of what a run leaves behind. */
    int liveTables() {
        return core.tables.live();
    }
}
