/**
 * The fixed classes of the native bridge: the natives of the engine bridge
 * ({@code ZorvanLib}), the callback thunks ({@code CallbackExt}), the
 * mirrors of CEF structures and the records the natives fill.
 */
module org.tessal.vemo.internal {
    exports org.tessal.vemo.internal;
    exports org.tessal.vemo.internal.zorvan.lib;
}
