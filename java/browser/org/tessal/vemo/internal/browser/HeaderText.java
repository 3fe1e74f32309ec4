package org.tessal.vemo.internal.browser;

import java.util.Map;
import java.util.Objects;
import org.tessal.vemo.browser.InputRefusedException;

/**
 * Extra request headers in the engine bridge's text form: "Name: value"
 * lines joined by "::". A header that could end its line and start another
 * on the wire (CR, LF or NUL anywhere, a name that is no HTTP token) or that
 * holds the joiner is refused, naming the header.
 */
public final class HeaderText {
    private static final String TOKEN_MARKS = "!#$%&'*+-.^_`|~";

    private HeaderText() {}

    /**
     * The header text of {@code headers}, in the map's order.
     *
     * @throws InputRefusedException naming the first header that cannot be sent
     */
    public static String of(Map<String, String> headers) {
        StringBuilder text = new StringBuilder();
        for (Map.Entry<String, String> h : headers.entrySet()) {
            String name = Objects.requireNonNull(h.getKey(), "header name");
            String value = Objects.requireNonNull(h.getValue(), "header value of " + name);
            String fault = !isToken(name) ? "its name is not an HTTP token"
                : value.indexOf('\r') >= 0 || value.indexOf('\n') >= 0 || value.indexOf('\0') >= 0
                    ? "its value holds CR, LF or NUL"
                : value.contains("::") ? "its value holds \"::\"" : null;
            if (fault != null) {
                StringBuilder shown = new StringBuilder();
                JsonText.quote(name, shown);
                throw new InputRefusedException("header " + shown + " cannot be sent: " + fault);
            }
            if (text.length() > 0) text.append("::");
            text.append(name).append(": ").append(value);
        }
        return text.toString();
    }

    private static boolean isToken(String name) {
        if (name.isEmpty()) return false;
        for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            boolean ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                         || TOKEN_MARKS.indexOf(c) >= 0;
            if (!ok) return false;
        }
        return true;
    }
}
