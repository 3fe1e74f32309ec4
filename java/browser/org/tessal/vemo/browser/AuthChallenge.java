package org.tessal.vemo.browser;

import java.util.Objects;
import org.tessal.vemo.internal.browser.RequestCalls;

/** A server or proxy asks for credentials; answer with {@link #login} or {@link #cancel()}. */
public final class AuthChallenge extends Continuation implements Request {
    record Details(String origin, boolean proxy, String host, int port, String realm, String scheme) {}

    private final Details details;

    AuthChallenge(BrowserCore core, long callback, Details details) {
        super(core, callback);
        this.details = details;
    }

    /**
     * The origin of the request that was challenged.
     *
     * @return the origin URL
     */
    public String origin() {
        return details.origin();
    }

    /**
     * Whether a proxy asks, rather than the server.
     *
     * @return true for a proxy
     */
    public boolean isProxy() {
        return details.proxy();
    }

    /**
     * The host that asks.
     *
     * @return the host name
     */
    public String host() {
        return details.host();
    }

    /**
     * The port of the host that asks.
     *
     * @return the port
     */
    public int port() {
        return details.port();
    }

    /**
     * The protection space the server names.
     *
     * @return the realm
     */
    public String realm() {
        return details.realm();
    }

    /**
     * The authentication scheme, such as "basic" or "digest".
     *
     * @return the scheme
     */
    public String scheme() {
        return details.scheme();
    }

    /**
     * Answers with credentials.
     *
     * @param user the user name
     * @param password the password
     * @throws BrowserException when the challenge was answered before
     */
    public void login(String user, String password) {
        Objects.requireNonNull(user, "user");
        Objects.requireNonNull(password, "password");
        answer("login", cb -> RequestCalls.answerCredentials(cb, user, password));
    }

    /**
     * Refuses: the load ends with the server's answer to no credentials.
     *
     * @throws BrowserException when the challenge was answered before
     */
    public void cancel() {
        answer("cancel", this::cancel);
    }

    @Override
    void cancel(long callback) {
        RequestCalls.answerCredentials(callback, null, null);
    }

    @Override
    public String toString() {
        return "credentials for " + host() + ":" + port() + " (" + scheme() + ", realm \"" + realm() + "\")";
    }
}
