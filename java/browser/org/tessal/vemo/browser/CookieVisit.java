package org.tessal.vemo.browser;

import java.time.DateTimeException;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneOffset;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import org.tessal.vemo.internal.browser.CefLayout;
import org.tessal.vemo.internal.browser.NativeMemory;
import org.tessal.vemo.internal.browser.VisitorEvents;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * Owner of one cookie visitor table. The visit ends with its last cookie, or
 * when the engine releases the visitor (which is how a visit without cookies
 * ends).
 */
final class CookieVisit implements VisitorEvents.Cookies {
    final CompletableFuture<List<Cookie>> result = new CompletableFuture<>();
    private final List<Cookie> cookies = new ArrayList<>();

    @Override
    public synchronized void visit(long cookie, int count, int total) {
        cookies.add(read(cookie));
        if (count + 1 >= total) finish();
    }

    synchronized void released(long address) {
        finish();
    }

    private void finish() {
        result.complete(Collections.unmodifiableList(new ArrayList<>(cookies)));
    }

    private static Cookie read(long c) {
        Instant expires = NativeMemory.getInt(c + CefLayout.COOKIE_HAS_EXPIRES) != 0
                          ? time(c + CefLayout.COOKIE_EXPIRES) : null;
        return new Cookie(ZorvanLib.cefvemo_cookie_to_java(c + CefLayout.COOKIE_NAME), ZorvanLib.cefvemo_cookie_value(c),
                          ZorvanLib.cefvemo_cookie_to_java(c + CefLayout.COOKIE_DOMAIN),
                          ZorvanLib.cefvemo_cookie_to_java(c + CefLayout.COOKIE_PATH),
                          NativeMemory.getInt(c + CefLayout.COOKIE_SECURE) != 0,
                          NativeMemory.getInt(c + CefLayout.COOKIE_HTTPONLY) != 0, expires);
    }

    /** A cef_time_t (UTC) as an instant; null when it is no valid time. */
    private static Instant time(long t) {
        try {
            return LocalDateTime.of(NativeMemory.getInt(t + CefLayout.TIME_YEAR),
                                    NativeMemory.getInt(t + CefLayout.TIME_MONTH),
                                    NativeMemory.getInt(t + CefLayout.TIME_DAY_OF_MONTH),
                                    NativeMemory.getInt(t + CefLayout.TIME_HOUR),
                                    NativeMemory.getInt(t + CefLayout.TIME_MINUTE),
                                    NativeMemory.getInt(t + CefLayout.TIME_SECOND),
                                    NativeMemory.getInt(t + CefLayout.TIME_MILLISECOND) * 1_000_000)
                                .toInstant(ZoneOffset.UTC);
        } catch (DateTimeException e) {
            return null;
        }
    }
}
