package org.tessal.vemo.internal.browser;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Objects;
import org.tessal.vemo.browser.InputRefusedException;
import org.tessal.vemo.browser.ScriptException;

/**
 * Script values as the engine carries them: a kind ({@link ValueKind}) and a
 * text.
 *
 * <p>A boolean is "1" or "0"; an error is its message ("51" for a value that
 * has no text form). An array text is {@code "} elements separated by
 * {@code ;} {@code "}, each element {@code 'kind,text'}, nothing escaped.
 * Reading mirrors the page side's reader exactly, so a list that this reader
 * cannot read back unchanged (strings holding {@code ;} or {@code "}, arrays
 * nested more than one level) is refused instead of arriving altered.
 */
public final class ValueText {
    /** A value in its carried form. */
    public record Encoded(int kind, String text) {}

    private ValueText() {}

    /** The Java value of (kind, text): Double, Boolean, String, null or List; an error throws. */
    public static Object toJava(int kind, String text) {
        return switch (kind) {
            case ValueKind.NUMBER -> parseNumber(text);
            case ValueKind.BOOL -> !isZero(text);
            case ValueKind.STRING -> text;
            case ValueKind.NULL -> null;
            case ValueKind.ARRAY -> parseArray(text);
            default -> throw new ScriptException(text);
        };
    }

    static Double parseNumber(String text) {
        return switch (text) {
            case "inf", "+inf" -> Double.POSITIVE_INFINITY;
            case "-inf" -> Double.NEGATIVE_INFINITY;
            default -> {
                try {
                    yield Double.valueOf(text);
                } catch (NumberFormatException e) {
                    yield Double.NaN;
                }
            }
        };
    }

    private static boolean isZero(String text) {
        try {
            return Integer.parseInt(text) == 0;
        } catch (NumberFormatException e) {
            return true;
        }
    }

    /** Reads an array text; an element of an error kind (no text form) reads as null. */
    static List<Object> parseArray(String text) {
        if (text.length() < 2) return Collections.emptyList();
        String body = text.substring(1, text.length() - 1);
        List<Object> out = new ArrayList<>();
        for (String element : cutElements(body)) {
            if (element.length() < 2) {
                out.add(null);
                continue;
            }
            String inner = element.substring(1, element.length() - 1);
            int comma = firstCommaOutsideApostrophes(inner);
            if (comma < 0) {
                out.add(null);
                continue;
            }
            int kind;
            try {
                kind = Integer.parseInt(inner.substring(0, comma));
            } catch (NumberFormatException e) {
                kind = ValueKind.ERROR;
            }
            String value = inner.substring(comma + 1);
            out.add(kind >= ValueKind.NUMBER && kind <= ValueKind.ARRAY ? toJava(kind, value) : null);
        }
        return Collections.unmodifiableList(out);
    }

    private static List<String> cutElements(String body) {
        List<String> pieces = new ArrayList<>();
        if (body.isEmpty()) return pieces;
        boolean quoted = false;
        int start = 0;
        for (int i = 0; i < body.length(); i++) {
            char c = body.charAt(i);
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ';' && !quoted) {
                pieces.add(body.substring(start, i));
                start = i + 1;
            }
        }
        if (start < body.length()) pieces.add(body.substring(start));
        return pieces;
    }

    private static int firstCommaOutsideApostrophes(String s) {
        boolean quoted = false;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\'') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                return i;
            }
        }
        return -1;
    }

    /**
     * The carried form of a Java value: null, Boolean, Number, CharSequence or
     * Character, or a List (or Object[]) of those.
     *
     * @throws InputRefusedException for other types and for lists the page
     *     side could not read back unchanged
     */
    public static Encoded fromJava(Object value) {
        if (value == null) return new Encoded(ValueKind.NULL, "");
        if (value instanceof Boolean b) return new Encoded(ValueKind.BOOL, b ? "1" : "0");
        if (value instanceof Number n) return new Encoded(ValueKind.NUMBER, numberText(n.doubleValue()));
        if (value instanceof CharSequence || value instanceof Character) {
            return new Encoded(ValueKind.STRING, value.toString());
        }
        List<?> list = asList(value);
        if (list == null) {
            throw new InputRefusedException("a " + value.getClass().getName() + " cannot be passed to page script");
        }
        String text = arrayText(list);
        if (!Objects.equals(parseArray(text), normalise(list))) {
            throw new InputRefusedException(
                "this list cannot be passed to page script unchanged (strings with ';' or '\"',"
                + " or lists nested more than one level)");
        }
        return new Encoded(ValueKind.ARRAY, text);
    }

    /** The list a List or Object[] stands for; null for anything else. */
    static List<?> asList(Object value) {
        if (value instanceof List<?> list) return list;
        if (value instanceof Object[] array) return Arrays.asList(array);
        return null;
    }

    private static String arrayText(List<?> list) {
        StringBuilder text = new StringBuilder("\"");
        for (int i = 0; i < list.size(); i++) {
            Encoded element = fromJavaElement(list.get(i));
            if (i > 0) text.append(';');
            text.append('\'').append(element.kind()).append(',').append(element.text()).append('\'');
        }
        return text.append('"').toString();
    }

    private static Encoded fromJavaElement(Object element) {
        List<?> nested = asList(element);
        return nested != null ? new Encoded(ValueKind.ARRAY, arrayText(nested)) : fromJava(element);
    }

    /** The value as the reader gives it back: numbers as Double, characters as String. */
    private static Object normalise(Object value) {
        if (value instanceof Number n) return n.doubleValue();
        if (value instanceof CharSequence || value instanceof Character) return value.toString();
        List<?> list = asList(value);
        if (list == null) return value;
        List<Object> out = new ArrayList<>(list.size());
        for (Object element : list) out.add(normalise(element));
        return out;
    }

    /** A number text the page side reads back to the same double. */
    static String numberText(double d) {
        if (Double.isNaN(d)) return "NaN";
        if (Double.isInfinite(d)) return d > 0 ? "inf" : "-inf";
        if (d == 0) return 1 / d < 0 ? "-0" : "0";
        if (d == Math.rint(d) && Math.abs(d) < 1e15) return Long.toString((long) d);
        return Double.toString(d);
    }
}
