package org.tessal.vemo.internal.browser;

import java.util.EnumMap;
import java.util.Map;

/**
 * The handler tables of one engine in native memory, and the thunks they
 * point to. A table is built from its {@link TableType}: a mirror filled with
 * the shared thunk addresses, copied into native memory of the size the
 * bridge reports and registered with its owner ({@link TableRegistry}).
 */
public final class NativeTables {
    private final TableRegistry registry = new TableRegistry();
    private final Callbacks thunks;
    private long returnCallback;

    public NativeTables(EngineEvents engine) {
        this.thunks = new Callbacks(engine, registry);
    }

    /** Binds the thunks of every table member; on failure nothing stays bound. */
    public void bind() {
        thunks.bindAll();
        returnCallback = thunks.address("onReturn");
    }

    /** Frees every table still in native memory and releases the thunks (after the engine has stopped). */
    public void freeAllAndUnbind() {
        registry.freeAll();
        thunks.unbindAll();
    }

    /** A table of {@code type} owned by {@code owner}, with one reference; {@code onLast} may be null. */
    public long place(TableType<?> type, Object owner, TableRegistry.LastRelease onLast) {
        return type.place(thunks, registry, owner, onLast);
    }

    /** One table of each handler kind, owned by {@code owner}. */
    public Map<HandlerKind, Long> handlers(Object owner) {
        Map<HandlerKind, Long> tables = new EnumMap<>(HandlerKind.class);
        for (HandlerKind kind : HandlerKind.values()) tables.put(kind, place(kind.type, owner, null));
        return tables;
    }

    /** The table's address with one more reference, for handing to the engine; 0 when unknown. */
    public long share(long table) {
        return registry.share(table);
    }

    /** Drops one reference of a table; the last frees it. */
    public void release(long table) {
        registry.release(table);
    }

    /** Tables still in native memory. */
    public int live() {
        return registry.size();
    }

    /** The thunk of the return callback, for evaluations and argument reads. */
    public long returnCallback() {
        return returnCallback;
    }
}
