package org.tessal.vemo.browser;

/**
 * The root of every failure this library reports. Its subclasses are the
 * kinds a caller acts on: {@link ScriptException} (page script threw, or its
 * value has no exact Java form), {@link LoadException} (a navigation did not
 * end in a page), {@link BrowserClosedException},
 * {@link EngineClosedException}, {@link WaitTimeoutException} (a bounded
 * wait ran out) and {@link InputRefusedException} (input the library will
 * not pass on). Other failures (the engine did not start, a wait was
 * interrupted, a request answered twice) are this class itself. A null
 * argument throws {@link NullPointerException} instead.
 */
public class BrowserException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    /**
     * A failure described by {@code message}.
     *
     * @param message what failed
     */
    public BrowserException(String message) {
        super(message);
    }

    /**
     * A failure described by {@code message}, caused by {@code cause}.
     *
     * @param message what failed
     * @param cause the failure behind it
     */
    public BrowserException(String message, Throwable cause) {
        super(message, cause);
    }
}
