package org.tessal.vemo.browser;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * What the host's code gave a browser: its listeners and host functions.
 * Only the public {@link Browser} holds this strongly; the engine side sees
 * it through a weak reference. Callbacks that capture their browser
 * therefore keep nothing alive: a dropped browser is cleaned whatever its
 * callbacks hold.
 */
final class UserCallbacks {
    /** A host function as added: its name, and whether it speaks JSON. */
    record Function(String name, HostFunction body, boolean json) {}

    final Map<Integer, Function> functions = new ConcurrentHashMap<>();
    final Listeners listeners = new Listeners();

    /** Whether a function of this name was added already. */
    boolean hasFunction(String name) {
        return functions.values().stream().anyMatch(f -> f.name().equals(name));
    }
}
