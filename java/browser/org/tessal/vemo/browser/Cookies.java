package org.tessal.vemo.browser;

import java.util.List;
import java.util.Objects;
import java.util.concurrent.CompletableFuture;

/** The engine's global cookie store. Every method may be called from any thread. */
public final class Cookies {
    private final EngineCore engine;

    Cookies(EngineCore engine) {
        this.engine = engine;
    }

    /**
     * Sets a cookie for a URL.
     *
     * @param url the URL the cookie is set for, as a page of that URL would set it
     * @param cookie the cookie
     * @return false when the engine refused the cookie (a domain the URL may
     *     not set, a public suffix, a malformed URL)
     * @throws EngineClosedException when the engine is shut down
     */
    public boolean set(String url, Cookie cookie) {
        Objects.requireNonNull(url, "url");
        Objects.requireNonNull(cookie, "cookie");
        return engine.setCookie(url, cookie);
    }

    /**
     * The cookies that a request to {@code url} would carry, HTTP-only ones
     * included.
     *
     * @param url the URL
     * @return a future of the cookies, completed once the engine has visited them
     * @throws EngineClosedException when the engine is shut down
     */
    public CompletableFuture<List<Cookie>> visit(String url) {
        Objects.requireNonNull(url, "url");
        return engine.visitCookies(url);
    }

    /**
     * Deletes every cookie.
     *
     * @throws EngineClosedException when the engine is shut down
     */
    public void deleteAll() {
        engine.deleteCookies();
    }
}
