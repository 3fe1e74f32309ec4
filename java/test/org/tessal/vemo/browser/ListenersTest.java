package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.tessal.vemo.browser.TestEngine.await;

import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import org.junit.jupiter.api.Test;

/** Several listeners of a kind, their removal, and where their failures go. */
class ListenersTest {
    private record Failure(Browser browser, String callback, Throwable error) {}

    @Test
    void listenersRunInOrderAndAThrowingOneGoesToTheErrorHandler() throws Exception {
        List<String> heard = new CopyOnWriteArrayList<>();
        CompletableFuture<Failure> failure = new CompletableFuture<>();
        TestEngine.engine().setCallbackErrorHandler((b, callback, error) -> failure.complete(
            new Failure(b, callback, error)));
        try (Browser b = TestEngine.engine().createBrowser()) {
            Subscription first = b.on(ListenerKind.TITLE, (source, title) -> heard.add("first " + title));
            b.on(ListenerKind.TITLE, (source, title) -> {
                throw new IllegalStateException("listener fault " + title);
            });
            CompletableFuture<String> last = new CompletableFuture<>();
            b.on(ListenerKind.TITLE, (source, title) -> {
                heard.add("last " + title);
                last.complete(title);
            });
            await(b.loadUrl(TestEngine.html("/listeners/one", "One", "")));
            assertEquals("One", await(last));
            assertEquals(List.of("first One", "last One"), heard, "the throwing listener did not stop the round");
            Failure f = await(failure);
            assertSame(b, f.browser());
            assertEquals("title listener", f.callback());
            assertEquals("listener fault One", f.error().getMessage());

            first.remove();
            first.remove(); // twice does nothing
            heard.clear();
            CompletableFuture<String> again = new CompletableFuture<>();
            b.on(ListenerKind.TITLE, (source, title) -> again.complete(title));
            await(b.loadUrl(TestEngine.html("/listeners/two", "Two", "")));
            assertEquals("Two", await(again));
            assertEquals(List.of("last Two"), heard, "a removed listener hears nothing more");
        } finally {
            TestEngine.engine().setCallbackErrorHandler(null);
        }
    }

    @Test
    void theFirstListenerThatTakesARequestEndsTheRound() throws Exception {
        try (Browser b = TestEngine.open(TestEngine.html("/listeners/dialog", "Dialog", ""))) {
            List<String> asked = new CopyOnWriteArrayList<>();
            b.on(ListenerKind.SCRIPT_DIALOG, d -> asked.add("declines") && false);
            b.on(ListenerKind.SCRIPT_DIALOG, d -> {
                asked.add("takes");
                assertSame(b, d.browser(), "a request knows its browser");
                d.accept("from the second");
                return true;
            });
            b.on(ListenerKind.SCRIPT_DIALOG, d -> asked.add("never asked"));
            assertEquals("from the second", b.eval("prompt('who?')"));
            assertEquals(List.of("declines", "takes"), asked);
            assertTrue(b.eval("1") instanceof Double);
        }
    }
}
