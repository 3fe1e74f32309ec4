package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.tessal.vemo.browser.TestEngine.await;

import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/** The context-menu and key listeners, driven by input the engine receives as from a user. */
class InputListenersTest {
    private static final String PAGE = TestEngine.html("/input", "Input",
        "<script>var selections = 0;"
        + " document.addEventListener('selectionchange', function () { selections++; });</script>");

    @Test
    void contextMenusAreAnsweredLaterFromAnotherThreadOrCancelledAtClose() throws Exception {
        Browser b = TestEngine.open(PAGE);
        try (b) {
            CompletableFuture<ContextMenuRequest> asked = new CompletableFuture<>();
            Subscription first = b.on(ListenerKind.CONTEXT_MENU, menu -> asked.complete(menu));
            assertTrue(EngineInput.contextMenu(b, 10, 20));
            ContextMenuRequest menu = await(asked);
            assertTrue(menu.isOpen());
            assertSame(b, menu.browser(), "a request knows its browser");
            assertEquals(1, EngineInput.openContextMenus(b), "the host holds the menu");
            CompletableFuture.runAsync(menu::cancel).get(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
            assertFalse(menu.isOpen());
            assertEquals(0, EngineInput.openContextMenus(b), "the cancel reached the engine");
            assertThrows(BrowserException.class, menu::cancel, "a menu is answered once");
            first.remove();

            CompletableFuture<ContextMenuRequest> kept = new CompletableFuture<>();
            b.on(ListenerKind.CONTEXT_MENU, m -> kept.complete(m));
            EngineInput.contextMenu(b, 2, 2);
            ContextMenuRequest left = await(kept);
            b.close();
            assertFalse(left.isOpen(), "closing the browser cancels its open menu");
            assertThrows(BrowserException.class, left::cancel);
        }
    }

    @Test
    void aDecliningListenerLeavesTheMenuToTheEngine() throws Exception {
        try (Browser b = TestEngine.open(PAGE)) {
            CompletableFuture<ContextMenuRequest> declined = new CompletableFuture<>();
            b.on(ListenerKind.CONTEXT_MENU, m -> !declined.complete(m));
            EngineInput.contextMenu(b, 1, 1);
            ContextMenuRequest menu = await(declined);
            // A call on the engine thread: the listener's round has ended by then.
            assertEquals(0, EngineInput.openContextMenus(b), "the engine closed the menu it was left");
            assertFalse(menu.isOpen());
            // The engine and the page go on working.
            assertEquals(0, ((Number) b.eval("selections")).intValue());
        }
    }

    @Test
    void keyEventsReachTheListenerBeforeAndAfterThePage() throws Exception {
        try (Browser b = TestEngine.open(PAGE)) {
            BlockingQueue<KeyboardEvent> seen = new LinkedBlockingQueue<>();
            List<Boolean> shortcuts = new CopyOnWriteArrayList<>();
            Subscription recording = b.on(ListenerKind.KEYBOARD, e -> {
                if (!e.isPre()) shortcuts.add(e.runEditShortcut());
                seen.add(e);  // last: the test reads what the listener did once it sees the event
                return false;
            });
            assertTrue(EngineInput.key(b, EngineInput.RAW_KEY_DOWN, EngineInput.COMMAND_DOWN, 'A',
                                       EngineInput.NATIVE_KEY_A, 'a'));
            KeyboardEvent pre = next(seen);
            KeyboardEvent post = next(seen);
            assertTrue(pre.isPre());
            assertFalse(post.isPre());
            for (KeyboardEvent e : List.of(pre, post)) {
                assertEquals(KeyboardEvent.Type.RAW_KEY_DOWN, e.type());
                assertEquals(EngineInput.COMMAND_DOWN, e.modifiers());
                assertEquals('A', e.windowsKeyCode());
                assertEquals(EngineInput.NATIVE_KEY_A, e.nativeKeyCode());
                assertEquals('a', e.character());
            }
            assertEquals(List.of(true), shortcuts, "Command+A is the select-all shortcut");
            assertEquals(1, ((Number) b.eval("selections")).intValue(), "the page saw select-all");

            // Taken before the page: the after-listener never sees it, so
            // the next event seen is the key-up that follows.
            recording.remove();
            b.on(ListenerKind.KEYBOARD, e -> {
                seen.add(e);
                return e.isPre();
            });
            EngineInput.key(b, EngineInput.RAW_KEY_DOWN, EngineInput.COMMAND_DOWN, 'A', EngineInput.NATIVE_KEY_A, 'a');
            EngineInput.key(b, EngineInput.KEY_UP, 0, 'A', EngineInput.NATIVE_KEY_A, 'a');
            KeyboardEvent taken = next(seen);
            KeyboardEvent up = next(seen);
            assertEquals(KeyboardEvent.Type.RAW_KEY_DOWN, taken.type());
            assertEquals(KeyboardEvent.Type.KEY_UP, up.type());
            assertFalse(taken.isOpen(), "an event ends with its listener");
            assertTrue(up.isPre());

            // An event is acted on inside its listener only, not later elsewhere.
            CompletableFuture<Throwable> later = CompletableFuture.supplyAsync(() -> {
                try {
                    taken.runEditShortcut();
                    return null;
                } catch (Throwable t) {
                    return t;
                }
            });
            assertInstanceOf(BrowserException.class, await(later));
            assertEquals(1, ((Number) b.eval("selections")).intValue());
        }
    }

    private static KeyboardEvent next(BlockingQueue<KeyboardEvent> seen) throws InterruptedException {
        KeyboardEvent e = seen.poll(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS);
        assertNotNull(e, "no key event arrived");
        return e;
    }
}
