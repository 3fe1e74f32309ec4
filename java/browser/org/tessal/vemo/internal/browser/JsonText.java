package org.tessal.vemo.internal.browser;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * JSON text read into Java values and written from them, unit for unit:
 * strings keep every UTF-16 code unit (lone surrogates and U+0000 travel as
 * escapes), numbers are doubles. Arrays read as unmodifiable lists, objects
 * as unmodifiable maps in document order. Reading is iterative, so that
 * deeply nested text cannot exhaust the stack.
 *
 * <p>The library's own value texts also use the tokens {@code NaN},
 * {@code Infinity}, {@code -Infinity} (and {@code -0}, which JSON allows),
 * read only when asked for.
 */
public final class JsonText {
    private JsonText() {}

    /** A text that is not what the reader expects, with where it went wrong. */
    public static final class Malformed extends IllegalArgumentException {
        private static final long serialVersionUID = 1L;

        Malformed(String what, int at) {
            super(what + " at offset " + at);
        }
    }

    /** Reads one value filling the whole text. */
    public static Object read(String text, boolean nonFiniteNumbers) {
        return new Reader(text, nonFiniteNumbers).readWhole();
    }

    /**
     * The JSON text of a Java value: null, Boolean, Number (finite),
     * CharSequence or Character, a List, Object[] or Map with String keys of
     * those.
     *
     * @throws IllegalArgumentException for other types, non-finite numbers
     *     and lists or maps that contain themselves
     */
    public static String write(Object value) {
        StringBuilder out = new StringBuilder();
        write(value, out, new ArrayList<>());
        return out.toString();
    }

    private static void write(Object value, StringBuilder out, List<Object> path) {
        if (value == null) {
            out.append("null");
        } else if (value instanceof Boolean b) {
            out.append(b ? "true" : "false");
        } else if (value instanceof Number n) {
            double d = n.doubleValue();
            if (Double.isNaN(d) || Double.isInfinite(d)) {
                throw new IllegalArgumentException("JSON has no number " + d);
            }
            out.append(ValueText.numberText(d));
        } else if (value instanceof CharSequence || value instanceof Character) {
            quote(value.toString(), out);
        } else if (value instanceof Map<?, ?> map) {
            enter(value, path);
            out.append('{');
            boolean first = true;
            for (Map.Entry<?, ?> e : map.entrySet()) {
                if (!(e.getKey() instanceof String key)) {
                    throw new IllegalArgumentException("a map key for JSON must be a String, not " + e.getKey());
                }
                if (!first) out.append(',');
                first = false;
                quote(key, out);
                out.append(':');
                write(e.getValue(), out, path);
            }
            out.append('}');
            path.remove(path.size() - 1);
        } else {
            List<?> list = ValueText.asList(value);
            if (list == null) {
                throw new IllegalArgumentException("a " + value.getClass().getName() + " has no JSON form");
            }
            enter(value, path);
            out.append('[');
            for (int i = 0; i < list.size(); i++) {
                if (i > 0) out.append(',');
                write(list.get(i), out, path);
            }
            out.append(']');
            path.remove(path.size() - 1);
        }
    }

    private static void enter(Object container, List<Object> path) {
        for (Object outer : path) {
            if (outer == container) throw new IllegalArgumentException("a list or map that contains itself");
        }
        path.add(container);
    }

    /** Appends {@code s} as a JSON string; every surrogate and control unit as an escape. */
    public static void quote(String s, StringBuilder out) {
        out.ensureCapacity(out.length() + s.length() + 2);
        out.append('"');
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '"' -> out.append("\\\"");
                case '\\' -> out.append("\\\\");
                case '\n' -> out.append("\\n");
                case '\r' -> out.append("\\r");
                case '\t' -> out.append("\\t");
                default -> {
                    if (c < 0x20 || Character.isSurrogate(c) || c == 0x2028 || c == 0x2029) {
                        out.append("\\u");
                        String hex = Integer.toHexString(c);
                        for (int k = hex.length(); k < 4; k++) out.append('0');
                        out.append(hex);
                    } else {
                        out.append(c);
                    }
                }
            }
        }
        out.append('"');
    }

    private static final class Reader {
        private final String s;
        private final boolean nonFinite;
        private int at;

        Reader(String text, boolean nonFiniteNumbers) {
            this.s = text;
            this.nonFinite = nonFiniteNumbers;
        }

        /** A container being read: its values so far, and for an object its next key. */
        private static final class Open {
            final List<Object> list;
            final Map<String, Object> map;
            String key;

            Open(boolean object) {
                list = object ? null : new ArrayList<>();
                map = object ? new LinkedHashMap<>() : null;
            }

            Object close() {
                return list != null ? Collections.unmodifiableList(list) : Collections.unmodifiableMap(map);
            }
        }

        Object readWhole() {
            ArrayDeque<Open> open = new ArrayDeque<>();
            for (;;) {
                skipSpace();
                Open top = open.peek();
                Object value;
                if (top != null && top.map != null && top.key == null) {
                    // An object wants a key, or its end right after its start.
                    if (peek() == '}' && top.map.isEmpty()) {
                        at++;
                        value = open.pop().close();
                    } else {
                        if (peek() != '"') throw new Malformed("expected a key", at);
                        top.key = string();
                        skipSpace();
                        expect(':');
                        continue;
                    }
                } else if (top != null && top.list != null && top.list.isEmpty() && peek() == ']') {
                    at++;
                    value = open.pop().close();
                } else {
                    char c = peek();
                    if (c == '[' || c == '{') {
                        at++;
                        open.push(new Open(c == '{'));
                        continue;
                    }
                    value = scalar(c);
                }
                // Attach the value; read past the separator, or the ends it completes.
                for (;;) {
                    top = open.peek();
                    if (top == null) {
                        skipSpace();
                        if (at != s.length()) throw new Malformed("text after the value", at);
                        return value;
                    }
                    if (top.list != null) {
                        top.list.add(value);
                    } else {
                        top.map.put(top.key, value);
                        top.key = null;
                    }
                    skipSpace();
                    char c = peek();
                    if (c == ',') {
                        at++;
                        break;
                    }
                    if (c != (top.list != null ? ']' : '}')) {
                        throw new Malformed("expected ',' or the end of " + (top.list != null ? "a list" : "an object"),
                                            at);
                    }
                    at++;
                    value = open.pop().close();
                }
            }
        }

        private Object scalar(char c) {
            return switch (c) {
                case '"' -> string();
                case 't' -> word("true", Boolean.TRUE);
                case 'f' -> word("false", Boolean.FALSE);
                case 'n' -> word("null", null);
                default -> number();
            };
        }

        private char peek() {
            if (at >= s.length()) throw new Malformed("unexpected end", at);
            return s.charAt(at);
        }

        private void expect(char c) {
            if (peek() != c) throw new Malformed("expected '" + c + "'", at);
            at++;
        }

        private Object word(String w, Object value) {
            if (!s.startsWith(w, at)) throw new Malformed("unexpected character", at);
            at += w.length();
            return value;
        }

        private void skipSpace() {
            while (at < s.length()) {
                char c = s.charAt(at);
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
                at++;
            }
        }

        private Double number() {
            if (nonFinite) {
                if (s.startsWith("NaN", at)) {
                    at += 3;
                    return Double.NaN;
                }
                if (s.startsWith("Infinity", at)) {
                    at += 8;
                    return Double.POSITIVE_INFINITY;
                }
                if (s.startsWith("-Infinity", at)) {
                    at += 9;
                    return Double.NEGATIVE_INFINITY;
                }
            }
            int start = at;
            if (at < s.length() && s.charAt(at) == '-') at++;
            int digits = at;
            while (at < s.length() && isNumberChar(s.charAt(at))) at++;
            if (at == digits || !Character.isDigit(s.charAt(digits))) throw new Malformed("expected a value", start);
            try {
                return Double.valueOf(s.substring(start, at));
            } catch (NumberFormatException e) {
                throw new Malformed("a malformed number", start);
            }
        }

        private static boolean isNumberChar(char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        }

        private String string() {
            expect('"');
            StringBuilder out = null;
            int start = at;
            for (;;) {
                if (at >= s.length()) throw new Malformed("an unterminated string", start);
                char c = s.charAt(at);
                if (c == '"') {
                    String plain = s.substring(start, at++);
                    return out == null ? plain : out.append(plain).toString();
                }
                if (c < 0x20) throw new Malformed("a control character in a string", at);
                if (c != '\\') {
                    at++;
                    continue;
                }
                if (out == null) out = new StringBuilder();
                out.append(s, start, at);
                at++;
                char e = peek();
                at++;
                switch (e) {
                    case '"' -> out.append('"');
                    case '\\' -> out.append('\\');
                    case '/' -> out.append('/');
                    case 'b' -> out.append('\b');
                    case 'f' -> out.append('\f');
                    case 'n' -> out.append('\n');
                    case 'r' -> out.append('\r');
                    case 't' -> out.append('\t');
                    case 'u' -> {
                        if (at + 4 > s.length()) throw new Malformed("a short \\u escape", at);
                        int unit = 0;
                        for (int k = 0; k < 4; k++) {
                            int d = Character.digit(s.charAt(at + k), 16);
                            if (d < 0) throw new Malformed("a malformed \\u escape", at);
                            unit = unit * 16 + d;
                        }
                        out.append((char) unit);
                        at += 4;
                    }
                    default -> throw new Malformed("an unknown escape", at - 1);
                }
                start = at;
            }
        }
    }
}
