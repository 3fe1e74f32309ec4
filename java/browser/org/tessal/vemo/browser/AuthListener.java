package org.tessal.vemo.browser;

/** Requests for credentials of a browser's loads; called on the engine thread. */
@FunctionalInterface
public interface AuthListener {
    /**
     * A server or proxy asks for credentials.
     *
     * @param challenge the request
     * @return true when the host answers it (now or later, from any thread);
     *     false leaves it to the next listener, and in the end refuses it
     */
    boolean onAuthentication(AuthChallenge challenge);
}
