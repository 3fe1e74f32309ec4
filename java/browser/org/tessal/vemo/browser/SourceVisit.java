package org.tessal.vemo.browser;

import java.util.concurrent.CompletableFuture;
import org.tessal.vemo.internal.browser.VisitorEvents;

/** Owner of one string visitor table: the page source, delivered later. */
final class SourceVisit implements VisitorEvents.Text {
    final CompletableFuture<String> result = new CompletableFuture<>();

    @Override
    public void visit(String text) {
        result.complete(text);
    }

    void released(long address) {
        result.completeExceptionally(new BrowserException("the engine delivered no page source"));
    }
}
