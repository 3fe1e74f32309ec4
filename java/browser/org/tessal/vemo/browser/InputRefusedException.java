package org.tessal.vemo.browser;

/**
 * Input that the library will not pass on because it would be unsafe or
 * changed further down: a header that could break its line, a function name
 * that is taken, a value page script could not read back unchanged, options
 * that contradict each other. The message names the input and says why.
 */
public class InputRefusedException extends BrowserException {
    private static final long serialVersionUID = 1L;

    /**
     * Input refused as {@code message} tells.
     *
     * @param message which input, and why it is refused
     */
    public InputRefusedException(String message) {
        super(message);
    }
}
