/**
 * The Java host library of the browser engine: an engine, its browsers,
 * typed script evaluation, host functions, listeners and cookies. Only
 * {@code org.tessal.vemo.browser} is exported; the native plumbing stays
 * inside the module.
 */
module org.tessal.vemo.browser {
    requires org.tessal.vemo.internal; // the fixed classes: the natives, thunks and mirrors
    requires jdk.unsupported; // native memory for handler tables, until java.lang.foreign

    exports org.tessal.vemo.browser;
}
