package org.tessal.vemo.browser;

import java.util.List;
import java.util.Objects;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.function.Consumer;
import java.util.function.Predicate;

/**
 * The listeners of one browser, by kind, in the order they were added. Any
 * thread may add and remove; the engine thread calls them.
 */
final class Listeners {
    private final List<List<Object>> byKind = ListenerKind.ALL.stream()
        .<List<Object>>map(k -> new CopyOnWriteArrayList<>()).toList();

    <L> Subscription add(ListenerKind<L> kind, L listener) {
        Objects.requireNonNull(kind, "kind");
        Objects.requireNonNull(listener, "listener");
        // A wrapper of its own, so that adding one listener twice gives two subscriptions.
        Object[] entry = {listener};
        List<Object> list = byKind.get(kind.index);
        list.add(entry);
        return () -> list.remove(entry);
    }

    boolean has(ListenerKind<?> kind) {
        return !byKind.get(kind.index).isEmpty();
    }

    /** Calls every listener of {@code kind} with {@code event}. */
    <L> void each(ListenerKind<L> kind, Consumer<L> event) {
        for (Object entry : byKind.get(kind.index)) event.accept(listener(entry));
    }

    /** Asks the listeners of {@code kind} in turn until one takes the event; whether one did. */
    <L> boolean first(ListenerKind<L> kind, Predicate<L> takes) {
        for (Object entry : byKind.get(kind.index)) {
            if (takes.test(listener(entry))) return true;
        }
        return false;
    }

    @SuppressWarnings("unchecked") // entries of a kind's list hold listeners of that kind only
    private static <L> L listener(Object entry) {
        return (L) ((Object[]) entry)[0];
    }
}
