package org.tessal.vemo.internal.browser;

/** What the engine's own tables and the return callback tell the engine side of the library. */
public interface EngineEvents {
    /** The command line of a process the engine starts: the place to add switches. */
    void commandLine(long commandLine);

    /** The browser-process handler table, with a reference for the engine. */
    long browserProcessHandler();

    /** The engine has initialised its context. */
    void contextInitialized();

    /** The return callback of evaluations and argument reads: a tick, an Eval request, or a value. */
    void returned(int flag, int kind, long text);

    /** A callback failed; {@code owner} is the owner of its table, or null. */
    void callbackFailed(Object owner, String member, Throwable error);
}
