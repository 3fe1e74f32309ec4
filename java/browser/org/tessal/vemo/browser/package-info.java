/**
 * A browser engine for Java programs: start the {@link org.tessal.vemo.browser.Engine}
 * once per process, open {@link org.tessal.vemo.browser.Browser}s, load pages,
 * evaluate script with values that arrive exactly, let page script call Java
 * functions, listen to what the pages do, and manage cookies.
 *
 * <pre>{@code
 * try (Engine engine = Engine.start(Engine.Options.of(Path.of("engine"), "76.3809"));
 *      Browser browser = engine.createBrowser()) {
 *     browser.addFunction("greet", call -> "Hello, " + call.arg(0));
 *     browser.on(ListenerKind.TITLE, (b, title) -> System.out.println("title: " + title));
 *     int status = browser.loadUrl("https://example.org/").get(30, TimeUnit.SECONDS);
 *     Object answer = browser.eval("greet(document.title)");
 * }
 * }</pre>
 *
 * <h2>Threads</h2>
 * The engine has one thread of its own, the engine thread, which is the
 * engine's UI thread: every engine call is made there. Every method of this
 * package may be called from any thread; a call from another thread is
 * handed to the engine thread and waits for it. Listeners, host functions
 * and the code chained to the library's futures run on the engine thread:
 * keep them short, and answer requests such as dialogs from another thread
 * when the answer takes time. A host function may evaluate script in its own
 * page (the evaluation runs within the page's pending call). Evaluations of
 * one browser run one at a time, in the order they were called.
 *
 * <h2>Failures</h2>
 * Every failure is a {@link org.tessal.vemo.browser.BrowserException} (an
 * unchecked exception) or one of its kinds; a null argument throws
 * {@link java.lang.NullPointerException}. A listener that throws never
 * reaches the engine: its failure goes to the engine's
 * {@link org.tessal.vemo.browser.CallbackErrorHandler}. Waits that depend on
 * a page have a bounded form ({@link org.tessal.vemo.browser.Browser#eval(String, java.time.Duration)})
 * or return a future.
 *
 * <h2>Resources</h2>
 * {@code close()} an engine or a browser when done; a browser dropped
 * without it is closed by a cleaner, and a program that exits without
 * closing its engine has it shut down at exit and keeps its exit status.
 */
package org.tessal.vemo.browser;
