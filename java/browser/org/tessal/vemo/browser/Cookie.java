package org.tessal.vemo.browser;

import java.time.Instant;
import java.util.Objects;

/**
 * A cookie.
 *
 * @param name the name (case matters; may be empty)
 * @param value the value
 * @param domain the domain it applies to, with its subdomains; empty for the
 *     host of the URL it is set on alone
 * @param path the path it applies to; empty for the URL's own
 * @param secure whether it goes to secure origins only
 * @param httpOnly whether page script cannot see it
 * @param expires when it expires; null for a session cookie
 */
public record Cookie(String name, String value, String domain, String path, boolean secure, boolean httpOnly,
                     Instant expires) {
    /**
     * A cookie; name and value are required, a null domain or path reads as empty.
     *
     * @param name the name
     * @param value the value
     * @param domain the domain, or empty or null for the URL's host alone
     * @param path the path, or empty or null for the URL's own
     * @param secure whether it goes to secure origins only
     * @param httpOnly whether page script cannot see it
     * @param expires when it expires; null for a session cookie
     */
    public Cookie {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(value, "value");
        domain = domain == null ? "" : domain;
        path = path == null ? "" : path;
    }

    /**
     * A session cookie for the URL it is set on.
     *
     * @param name the name
     * @param value the value
     * @return the cookie
     */
    public static Cookie of(String name, String value) {
        return new Cookie(name, value, "", "", false, false, null);
    }
}
