package org.tessal.vemo.internal.browser;

import java.util.Set;

/**
 * Names that every page's global object has: the script language's own
 * globals, what every object inherits, and the window's standard members. A
 * host function cannot take such a name: the engine installs a host function
 * only where the page has no property of its name, so it would never be
 * called.
 */
public final class PageGlobals {
    private PageGlobals() {}

    private static final Set<String> NAMES = Set.of(
        // The script language.
        "globalThis", "Infinity", "NaN", "undefined", "eval", "isFinite", "isNaN", "parseFloat", "parseInt",
        "decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent", "escape", "unescape",
        "AggregateError", "Array", "ArrayBuffer", "Atomics", "BigInt", "BigInt64Array", "BigUint64Array", "Boolean",
        "DataView", "Date", "Error", "EvalError", "FinalizationRegistry", "Float32Array", "Float64Array",
        "Function", "Int8Array", "Int16Array", "Int32Array", "Intl", "JSON", "Map", "Math", "Number", "Object",
        "Promise", "Proxy", "RangeError", "ReferenceError", "Reflect", "RegExp", "Set", "SharedArrayBuffer",
        "String", "Symbol", "SyntaxError", "TypeError", "Uint8Array", "Uint8ClampedArray", "Uint16Array",
        "Uint32Array", "URIError", "WeakMap", "WeakRef", "WeakSet",
        // Inherited by every object.
        "constructor", "hasOwnProperty", "isPrototypeOf", "propertyIsEnumerable", "toLocaleString", "toString",
        "valueOf", "__proto__", "__defineGetter__", "__defineSetter__", "__lookupGetter__", "__lookupSetter__",
        // The window.
        "window", "self", "document", "location", "history", "navigator", "screen", "frames", "parent", "top",
        "opener", "length", "name", "status", "closed", "origin", "alert", "confirm", "prompt", "print", "open",
        "close", "stop", "focus", "blur", "postMessage", "setTimeout", "clearTimeout", "setInterval",
        "clearInterval", "requestAnimationFrame", "cancelAnimationFrame", "queueMicrotask", "structuredClone",
        "atob", "btoa", "fetch", "console", "localStorage", "sessionStorage", "indexedDB", "crypto",
        "performance", "getComputedStyle", "matchMedia", "scroll", "scrollTo", "scrollBy", "addEventListener",
        "removeEventListener", "dispatchEvent", "event", "external", "customElements", "innerWidth",
        "innerHeight", "outerWidth", "outerHeight", "devicePixelRatio", "XMLHttpRequest", "Event", "Element",
        "Node", "HTMLElement", "Image", "URL", "WebSocket", "Worker", "Blob", "File", "FormData", "Headers",
        "Request", "Response", "TextEncoder", "TextDecoder", "CustomEvent", "DOMParser", "MutationObserver",
        // The window's event handler properties.
        "onload", "onunload", "onbeforeunload", "onerror", "onmessage", "onresize", "onscroll", "onhashchange",
        "onpopstate", "onfocus", "onblur", "onclick", "ondblclick", "oncontextmenu", "onkeydown", "onkeyup",
        "onkeypress", "onmousedown", "onmouseup", "onmousemove", "onmouseover", "onmouseout", "onwheel",
        "onchange", "oninput", "onsubmit", "onstorage");

    /** Why {@code name} is taken in every page, or null when it is not. */
    public static String taken(String name) {
        if (name.isEmpty()) return "the name is empty";
        if (NAMES.contains(name)) return "every page has a global of that name";
        return null;
    }
}
