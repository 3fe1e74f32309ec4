package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.tessal.vemo.browser.TestEngine.await;

import java.nio.charset.StandardCharsets;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

class NavigationTest {
    @Test
    void loadsPagesWithTitleUrlSourceAndHistory() throws Exception {
        String first = TestEngine.html("/nav/first", "First page", "<p id='p'>one</p>");
        String second = TestEngine.html("/nav/second", "Second page", "<p>two</p>");
        try (Browser b = TestEngine.engine().createBrowser(0, "", 640, 480)) {
            CompletableFuture<String> title = new CompletableFuture<>();
            b.on(ListenerKind.TITLE, (browser, t) -> title.complete(t));
            assertEquals(200, await(b.loadUrl(first)));
            assertEquals("First page", await(title));
            assertEquals(first, b.url());
            assertTrue(await(b.source()).contains("<p id='p'>one</p>"), "the source keeps its markup");

            assertEquals(200, await(b.loadUrl(second)));
            await(b.back());
            assertEquals(first, b.url());
            await(b.forward());
            assertEquals(second, b.url());
            await(b.reload());
            assertEquals("Second page", b.eval("document.title"));
        }
    }

    @Test
    void postsBodyAndHeaders() throws Exception {
        String echo = TestEngine.page("/nav/echo", e -> {
            String body = new String(e.getRequestBody().readAllBytes(), StandardCharsets.UTF_8);
            String text = e.getRequestMethod() + "|" + body + "|" + e.getRequestHeaders().getFirst("X-One") + "|"
                          + e.getRequestHeaders().getFirst("X-Two");
            TestEngine.send(e, 200, "<html><head><title>" + text + "</title></head></html>");
        });
        Map<String, String> headers = new LinkedHashMap<>();
        headers.put("X-One", "first");
        headers.put("X-Two", "a:b:c");
        try (Browser b = TestEngine.engine().createBrowser()) {
            await(b.loadUrl(echo, "name=value&x=1".getBytes(StandardCharsets.UTF_8), headers));
            assertEquals("POST|name=value&x=1|first|a:b:c", b.eval("document.title"));
        }
    }

    @Test
    void headersThatWouldBreakTheirLineAreRefusedByName() throws Exception {
        List<String> seen = new CopyOnWriteArrayList<>();
        String echo = TestEngine.page("/nav/headers", e -> {
            e.getRequestHeaders().forEach((name, values) -> seen.add(name));
            TestEngine.send(e, 200, "<html><head><title>headers</title></head></html>");
        });
        String[][] refused = {{"X-A", "v\r\nX-Injected: yes"}, {"X-A", "v\nX-Injected: yes"},
                              {"X-A", "v\rX-Injected: yes"}, {"X-A", "nul\0"}, {"X-A\r\nX-Injected", "yes"},
                              {"X A", "v"}, {"X:A", "v"}, {"", "v"}, {"X-A", "a::b"}};
        try (Browser b = TestEngine.engine().createBrowser()) {
            for (String[] h : refused) {
                InputRefusedException e = assertThrows(InputRefusedException.class,
                    () -> b.loadUrl(echo, null, Map.of(h[0], h[1])), h[0]);
                assertTrue(e.getMessage().startsWith("header \"" + h[0].replace("\r", "\\r").replace("\n", "\\n")
                                                     + "\""), e.getMessage());
            }
            assertEquals(200, await(b.loadUrl(echo, null, Map.of("X-Fine", "v w: x"))));
            assertTrue(seen.contains("X-fine"), seen.toString());
            assertTrue(seen.stream().noneMatch(n -> n.toLowerCase().contains("injected")), seen.toString());
        }
    }

    @Test
    void everyNavigationFutureCompletes() throws Exception {
        CountDownLatch release = new CountDownLatch(1);
        String slow = TestEngine.page("/nav/slow-superseded", e -> {
            try {
                release.await(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
            } catch (InterruptedException ignored) {
                Thread.currentThread().interrupt();
            }
            TestEngine.send(e, 200, "<html><body>slow</body></html>");
        });
        String missing = TestEngine.page("/nav/missing", e -> TestEngine.send(e, 404, "<html><body>no</body></html>"));
        try (Browser b = TestEngine.engine().createBrowser()) {
            // Nothing to navigate: at once, exceptionally.
            for (CompletableFuture<Integer> nothing : List.of(b.back(), b.forward(), b.reload())) {
                ExecutionException e = assertThrows(ExecutionException.class, () -> nothing.get(1, TimeUnit.SECONDS));
                assertTrue(e.getCause() instanceof LoadException l && l.code() == 0, e.toString());
                assertTrue(e.getCause().getMessage().contains("has no page"), e.getCause().getMessage());
            }
            // A load superseded by another fails with that; the other gets its own status.
            CompletableFuture<Integer> first = b.loadUrl(slow);
            CompletableFuture<Integer> second = b.loadUrl(missing);
            ExecutionException e = assertThrows(ExecutionException.class, () -> await(first));
            assertEquals("superseded by loadUrl(" + missing + ")", e.getCause().getMessage());
            assertEquals(LoadException.ABORTED, ((LoadException) e.getCause()).code());
            assertEquals(404, await(second));
            ExecutionException noBack = assertThrows(ExecutionException.class, () -> await(b.back()));
            assertTrue(noBack.getCause().getMessage().contains("no page to go back to"));
        } finally {
            release.countDown();
        }
    }

    @Test
    void stopEndsAPendingLoad() throws Exception {
        CountDownLatch release = new CountDownLatch(1);
        String slow = TestEngine.page("/nav/slow", e -> {
            try {
                release.await(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
            } catch (InterruptedException ignored) {
                Thread.currentThread().interrupt();
            }
            TestEngine.send(e, 200, "<html><body>late</body></html>");
        });
        try (Browser b = TestEngine.engine().createBrowser()) {
            CompletableFuture<Integer> load = b.loadUrl(slow);
            Thread.sleep(300);
            b.stop();
            ExecutionException e = assertThrows(ExecutionException.class, () -> await(load));
            assertTrue(e.getCause() instanceof LoadException, e.toString());
        } finally {
            release.countDown();
        }
    }
}
