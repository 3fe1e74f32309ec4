package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Many threads on one browser whose page calls a host function that
 * evaluates script in the same page (nested), and host code that leaves the
 * engine thread's interrupt status set.
 */
class ConcurrencyTest {
    private static final int ROUNDS = 200;
    private static Browser browser;
    private static ExecutorService pool;

    @BeforeAll
    static void open() throws Exception {
        pool = Executors.newCachedThreadPool();
        browser = TestEngine.engine().createBrowser();
        // inner(v) asks Java, which asks the page for v + 1 while the page waits in the call.
        browser.addFunction("javaNested", call -> {
            Object v = call.arg(0);
            return call.browser().eval("(" + (v instanceof String s ? "'" + s + "'" : v) + ") + 1");
        });
        TestEngine.await(browser.loadUrl(TestEngine.html("/concurrency", "Concurrency",
            "<script>function inner(v) { return javaNested(v); }</script>")));
    }

    @AfterAll
    static void close() {
        browser.close();
        pool.shutdownNow();
    }

    private static <T> T within(Future<T> f) throws Exception {
        return f.get(4 * TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
    }

    @Test
    void evaluationsFromSeveralThreadsWithNestedHostCallsAllReturn() throws Exception {
        List<Future<List<Object>>> threads = new ArrayList<>();
        for (int t = 0; t < 2; t++) {
            threads.add(pool.submit(() -> {
                List<Object> results = new ArrayList<>();
                for (int i = 0; i < ROUNDS; i++) results.add(browser.eval("inner(1)"));
                return results;
            }));
        }
        for (Future<List<Object>> f : threads) {
            List<Object> results = within(f);
            assertEquals(ROUNDS, results.size());
            assertTrue(results.stream().allMatch(r -> r.equals(2.0)), results.toString());
        }
    }

    @Test
    void executeThenEvalWithNestedHostCallsReturns() throws Exception {
        List<Object> results = within(pool.submit(() -> {
            List<Object> r = new ArrayList<>();
            for (int i = 0; i < ROUNDS; i++) {
                browser.execute("inner('x')");
                r.add(browser.eval("inner('y')"));
            }
            return r;
        }));
        assertTrue(results.stream().allMatch("y1"::equals), results.toString());
    }

    @Test
    void evaluationsOfOneBrowserRunOneAtATimeInCallOrder() throws Exception {
        // The first evaluation waits in a dialog until the other two are queued behind it.
        CompletableFuture<ScriptDialog> shown = new CompletableFuture<>();
        Subscription answering = browser.on(ListenerKind.SCRIPT_DIALOG, d -> shown.complete(d));
        try {
            browser.eval("window.order = []");
            Future<Object> first = pool.submit(() -> browser.eval("alert('wait'); order.push('A'); 'A'"));
            ScriptDialog dialog = TestEngine.await(shown);
            Future<Object> second = pool.submit(() -> browser.eval("order.push('B'); 'B'"));
            Thread.sleep(300);
            Future<Object> third = pool.submit(() -> browser.eval("order.push('C'); 'C'"));
            Thread.sleep(300);
            dialog.accept();
            assertEquals(List.of("A", "B", "C"), List.of(within(first), within(second), within(third)));
            assertEquals(List.of("A", "B", "C"), browser.eval("order"));
        } finally {
            answering.remove();
        }
    }

    @Test
    void anInterruptedCallerIsToldWhetherItsScriptMayStillRun() throws Exception {
        CompletableFuture<ScriptDialog> shown = new CompletableFuture<>();
        Subscription answering = browser.on(ListenerKind.SCRIPT_DIALOG, d -> shown.complete(d));
        try {
            CompletableFuture<Thread> running = new CompletableFuture<>(), queued = new CompletableFuture<>();
            Future<String> first = pool.submit(() -> interrupted(running, "alert('wait'); 1"));
            ScriptDialog dialog = TestEngine.await(shown);
            Future<String> second = pool.submit(() -> interrupted(queued, "2"));
            Thread.sleep(300); // queued behind the first
            running.get().interrupt();
            queued.get().interrupt();
            assertTrue(within(first).endsWith("which may still run"), within(first));
            assertTrue(within(second).endsWith("which did not start"), within(second));
            dialog.accept();
            assertEquals(3.0, browser.eval("3"));
        } finally {
            answering.remove();
        }
    }

    @Test
    void aBoundedEvaluationEndsInTimeAndTheEngineGoesOn() throws Exception {
        CompletableFuture<ScriptDialog> shown = new CompletableFuture<>();
        Subscription answering = browser.on(ListenerKind.SCRIPT_DIALOG, d -> shown.complete(d));
        try (Browser other = TestEngine.engine().createBrowser()) {
            // The first waits in a dialog that nobody answers yet; the second is queued behind it.
            Future<WaitTimeoutException> first = pool.submit(() -> assertThrows(WaitTimeoutException.class,
                () -> browser.eval("alert('wait'); 'late'", Duration.ofMillis(500))));
            ScriptDialog dialog = TestEngine.await(shown);
            WaitTimeoutException queued = assertThrows(WaitTimeoutException.class,
                                                       () -> browser.eval("'queued'", Duration.ofMillis(300)));
            assertTrue(within(first).getMessage().endsWith("which may still run"), within(first).getMessage());
            assertTrue(queued.getMessage().endsWith("which did not start"), queued.getMessage());
            // Everything else goes on meanwhile: other browsers, cookies.
            assertEquals(200, TestEngine.await(other.loadUrl(TestEngine.html("/concurrency/other", "Other", ""))));
            assertEquals(2.0, other.eval("1 + 1", Duration.ofSeconds(TestEngine.WAIT_SECONDS)));
            TestEngine.engine().cookies().visit(other.url()).get(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
            dialog.accept();
            assertEquals(3.0, browser.eval("3", Duration.ofSeconds(TestEngine.WAIT_SECONDS)));
        } finally {
            answering.remove();
        }
    }

    private static String interrupted(CompletableFuture<Thread> self, String script) {
        self.complete(Thread.currentThread());
        try {
            browser.eval(script);
            return "not interrupted";
        } catch (BrowserException e) {
            return e.getMessage();
        }
    }

    @Test
    void interruptStatusLeftByHostCodeDoesNotStopTheEngine() throws Exception {
        List<Boolean> interruptedAtStart = new CopyOnWriteArrayList<>();
        Consumer<String> restoreInterrupt = where -> {
            interruptedAtStart.add(Thread.currentThread().isInterrupted());
            Thread.currentThread().interrupt(); // as code does after catching InterruptedException
        };
        try (Browser b = TestEngine.engine().createBrowser()) {
            b.addFunction("javaInterrupts", call -> {
                restoreInterrupt.accept("host function");
                return "done";
            });
            b.on(ListenerKind.TITLE, (source, title) -> restoreInterrupt.accept("listener"));
            assertEquals(200, TestEngine.await(b.loadUrl(TestEngine.html("/concurrency/interrupt", "Interrupt", ""))));
            for (int i = 0; i < 3; i++) assertEquals("done", b.eval("javaInterrupts()"));
            assertEquals(200, TestEngine.await(b.loadUrl(TestEngine.html("/concurrency/interrupt2", "Again", ""))));
            assertEquals(2.0, b.eval("1 + 1"));
            assertTrue(TestEngine.engine().isRunning());
            assertTrue(interruptedAtStart.size() >= 5);
            assertTrue(interruptedAtStart.stream().noneMatch(x -> x), "the status was cleared after each");
        }
    }
}
