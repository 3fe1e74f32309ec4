package org.tessal.vemo.internal.browser;

import java.lang.reflect.Field;
import java.util.ArrayList;
import java.util.List;
import java.util.function.IntSupplier;
import java.util.function.LongSupplier;
import java.util.function.Supplier;
import org.tessal.vemo.internal.PumpSignal;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;
import org.tessal.vemo.internal.zorvan.lib.cef_app_t;
import org.tessal.vemo.internal.zorvan.lib.cef_base_ref_counted_t;
import org.tessal.vemo.internal.zorvan.lib.cef_browser_process_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_client_t;
import org.tessal.vemo.internal.zorvan.lib.cef_context_menu_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_cookie_visitor_t;
import org.tessal.vemo.internal.zorvan.lib.cef_display_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_download_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_jsdialog_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_keyboard_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_life_span_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_load_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_request_handler_t;
import org.tessal.vemo.internal.zorvan.lib.cef_string_visitor_t;

/**
 * A kind of handler table this host implements: its mirror class, the size
 * the bridge reports, the typed copy into native memory, and the members it
 * fills. A member is served by the bound method of {@link Callbacks} named
 * after it in camel case ({@code on_load_end}: {@code onLoadEnd}), or by the
 * method after "=" ({@code "visit=visitCookie"}), or by a native function of
 * the JNI bridge where a Java method would cost a trip into the JVM that
 * nothing needs ({@link #servedNatively}). Members not listed stay 0, which
 * CEF reads as "not implemented".
 *
 * @param <M> the mirror class
 */
public final class TableType<M> {
    /** The typed memmove native of a mirror: copies it into native memory. */
    interface Copy<M> {
        void into(long destination, M mirror, int size);
    }

    public static final TableType<cef_app_t> APP = new TableType<>(
        cef_app_t::new, ZorvanLib::cef_app_t_sizeof, ZorvanLib::memmove,
        "on_before_command_line_processing", "get_browser_process_handler");
    /**
     * The engine asks for message-loop work from threads the JVM does not
     * know, which a thunk would attach and detach on every request: the
     * native request function of {@link PumpSignal} serves that member.
     */
    public static final TableType<cef_browser_process_handler_t> BROWSER_PROCESS_HANDLER = new TableType<>(
        cef_browser_process_handler_t::new, ZorvanLib::cef_browser_process_handler_t_sizeof, ZorvanLib::memmove,
        "on_context_initialized").servedNatively("on_schedule_message_pump_work", PumpSignal::requestFunction);
    public static final TableType<cef_client_t> CLIENT = new TableType<>(
        cef_client_t::new, ZorvanLib::cef_client_t_sizeof, ZorvanLib::memmove,
        "get_context_menu_handler", "get_display_handler", "get_download_handler", "get_jsdialog_handler",
        "get_keyboard_handler", "get_life_span_handler", "get_load_handler", "get_request_handler",
        "on_process_message_received");
    public static final TableType<cef_life_span_handler_t> LIFE_SPAN_HANDLER = new TableType<>(
        cef_life_span_handler_t::new, ZorvanLib::cef_life_span_handler_t_sizeof, ZorvanLib::memmove,
        "on_after_created", "do_close", "on_before_close");
    public static final TableType<cef_load_handler_t> LOAD_HANDLER = new TableType<>(
        cef_load_handler_t::new, ZorvanLib::cef_load_handler_t_sizeof, ZorvanLib::memmove,
        "on_loading_state_change", "on_load_start", "on_load_end", "on_load_error");
    public static final TableType<cef_display_handler_t> DISPLAY_HANDLER = new TableType<>(
        cef_display_handler_t::new, ZorvanLib::cef_display_handler_t_sizeof, ZorvanLib::memmove,
        "on_address_change", "on_title_change", "on_console_message");
    public static final TableType<cef_download_handler_t> DOWNLOAD_HANDLER = new TableType<>(
        cef_download_handler_t::new, ZorvanLib::cef_download_handler_t_sizeof, ZorvanLib::memmove,
        "on_before_download", "on_download_updated");
    public static final TableType<cef_jsdialog_handler_t> JSDIALOG_HANDLER = new TableType<>(
        cef_jsdialog_handler_t::new, ZorvanLib::cef_jsdialog_handler_t_sizeof, ZorvanLib::memmove,
        "on_jsdialog");
    public static final TableType<cef_keyboard_handler_t> KEYBOARD_HANDLER = new TableType<>(
        cef_keyboard_handler_t::new, ZorvanLib::cef_keyboard_handler_t_sizeof, ZorvanLib::memmove,
        "on_pre_key_event", "on_key_event");
    public static final TableType<cef_context_menu_handler_t> CONTEXT_MENU_HANDLER = new TableType<>(
        cef_context_menu_handler_t::new, ZorvanLib::cef_context_menu_handler_t_sizeof, ZorvanLib::memmove,
        "run_context_menu");
    public static final TableType<cef_request_handler_t> REQUEST_HANDLER = new TableType<>(
        cef_request_handler_t::new, ZorvanLib::cef_request_handler_t_sizeof, ZorvanLib::memmove,
        "get_auth_credentials");
    public static final TableType<cef_cookie_visitor_t> COOKIE_VISITOR = new TableType<>(
        cef_cookie_visitor_t::new, ZorvanLib::cef_cookie_visitor_t_sizeof, ZorvanLib::memmove,
        "visit=visitCookie");
    public static final TableType<cef_string_visitor_t> STRING_VISITOR = new TableType<>(
        cef_string_visitor_t::new, ZorvanLib::cef_string_visitor_t_sizeof, ZorvanLib::memmove,
        "visit=visitString");

    /** Every table type, for checking at start that each member has its bound method. */
    static final List<TableType<?>> ALL = List.of(APP, BROWSER_PROCESS_HANDLER, CLIENT, LIFE_SPAN_HANDLER,
        LOAD_HANDLER, DISPLAY_HANDLER, DOWNLOAD_HANDLER, JSDIALOG_HANDLER, KEYBOARD_HANDLER, CONTEXT_MENU_HANDLER,
        REQUEST_HANDLER, COOKIE_VISITOR, STRING_VISITOR);

    /** A member of the table and what serves it: a bound method, or a native function. */
    record Member(Field field, String method, LongSupplier nativeFunction) {
        long address(Callbacks thunks) {
            return nativeFunction != null ? nativeFunction.getAsLong() : thunks.address(method);
        }
    }

    private final Supplier<M> mirror;
    private final IntSupplier sizeof;
    private final Copy<M> copy;
    private final Field base;
    final List<Member> members;

    private TableType(Supplier<M> mirror, IntSupplier sizeof, Copy<M> copy, String... members) {
        this.mirror = mirror;
        this.sizeof = sizeof;
        this.copy = copy;
        Class<?> type = mirror.get().getClass();
        this.base = field(type, "base");
        List<Member> list = new ArrayList<>(members.length);
        for (String m : members) {
            int eq = m.indexOf('=');
            String name = eq < 0 ? m : m.substring(0, eq);
            list.add(new Member(field(type, name), eq < 0 ? camelCase(name) : m.substring(eq + 1), null));
        }
        this.members = List.copyOf(list);
    }

    private TableType(TableType<M> from, List<Member> members) {
        this.mirror = from.mirror;
        this.sizeof = from.sizeof;
        this.copy = from.copy;
        this.base = from.base;
        this.members = members;
    }

    /** This table type with {@code member} served by the native function at {@code address}. */
    private TableType<M> servedNatively(String member, LongSupplier address) {
        List<Member> list = new ArrayList<>(members);
        list.add(new Member(field(mirror.get().getClass(), member), null, address));
        return new TableType<>(this, List.copyOf(list));
    }

    private static Field field(Class<?> type, String name) {
        try {
            return type.getField(name);
        } catch (NoSuchFieldException e) {
            throw new IllegalStateException(type.getSimpleName() + " has no member " + name, e);
        }
    }

    private static String camelCase(String member) {
        StringBuilder out = new StringBuilder(member.length());
        boolean upper = false;
        for (char c : member.toCharArray()) {
            if (c == '_') {
                upper = true;
            } else {
                out.append(upper ? Character.toUpperCase(c) : c);
                upper = false;
            }
        }
        return out.toString();
    }

    /** Fills a mirror with {@code base} and the members' thunk addresses and copies it to {@code address}. */
    long place(Callbacks thunks, TableRegistry registry, Object owner, TableRegistry.LastRelease onLast) {
        int size = sizeof.getAsInt();
        M m = mirror.get();
        cef_base_ref_counted_t header = new cef_base_ref_counted_t();
        header.size = size;
        header.add_ref = thunks.address("addRef");
        header.release = thunks.address("release");
        header.has_one_ref = thunks.address("hasOneRef");
        header.has_at_least_one_ref = thunks.address("hasAtLeastOneRef");
        try {
            base.set(m, header);
            for (Member member : members) member.field().setLong(m, member.address(thunks));
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
        long address = NativeMemory.allocate(size);
        registry.add(address, owner, onLast);
        copy.into(address, m, size);
        return address;
    }
}
