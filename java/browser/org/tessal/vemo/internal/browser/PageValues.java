package org.tessal.vemo.internal.browser;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import org.tessal.vemo.browser.ScriptException;

/**
 * Values from page script to Java, exactly or not at all.
 *
 * <p>The channel between the page and Java carries a value as a kind and a
 * text, and its text form loses things: a string ends at U+0000 and a lone
 * surrogate becomes U+FFFD; an array ends at its first undefined element or
 * hole, is cut after 9,999 elements or 100 levels, and its strings are not
 * escaped, so that their text can split or forge elements. This class keeps
 * such losses from reaching Java unnoticed:
 *
 * <ul>
 *   <li>An evaluation runs the script through the document's evaluator, a
 *       small function that looks at the value in the page. A number (but
 *       -0), boolean, null, undefined or well-formed string without U+0000
 *       travels as itself, which the channel carries exactly. Anything else
 *       travels as the page's own encoding of it (JSON with NaN, Infinity
 *       and -0), the one string of a one-element array, which the channel
 *       carries verbatim; or as the reason why it has no Java form. The
 *       evaluator and the encoder are installed once per document, by a
 *       second evaluation the first time a document is asked for a value;
 *       after that an evaluation sends little more than its script, so
 *       {@code eval("1+1")} costs about what the plain channel does.
 *   <li>A host function's arguments arrive in the channel's form only. What
 *       can be known to be exact is given to the function; an argument that
 *       may have been changed is refused, and the page's call throws.
 * </ul>
 */
public final class PageValues {
    private PageValues() {}

    /**
     * Evaluates the script with the document's evaluator (installed by
     * {@link #ENCODE_HELD}); in a document that has none yet, evaluates it,
     * keeps its value for {@link #ENCODE_HELD} and gives {@code ["?"]}. Kept
     * short: every evaluation compiles it.
     */
    private static final String EVAL_START = "(globalThis[Symbol.for('org.tessal.vemo.eval')]||function(s){"
        + "globalThis[Symbol.for('org.tessal.vemo.held')]=(0,eval)(s);return['?']})(";

    /**
     * Installs the evaluator and its encoder in the document and encodes the
     * value kept by the first evaluation. The evaluator gives a value the
     * channel carries exactly as itself, anything else encoded: JSON with
     * the tokens NaN, Infinity, -Infinity and -0, after 'v'; or 'x' and why
     * the value has no Java form.
     */
    public static final String ENCODE_HELD = "(function(){"
        + "var h=Symbol.for('org.tessal.vemo.held'),kept=h in globalThis,held=globalThis[h];"
        + "delete globalThis[h];"
        + "function encode(v){"
        + "var n=0,L=67108864,path=[],on=[],no={};"
        + "function refuse(what){var p='the value';"
        + "for(var k=0;k<path.length;k++)p+='['+path[k]+']';no.why=p+' '+what;return no}"
        + "function e(x){switch(typeof x){"
        + "case'number':return x!==x?'NaN':x===1/0?'Infinity':x===-1/0?'-Infinity':x===0&&1/x<0?'-0':''+x;"
        + "case'boolean':return x?'true':'false';"
        + "case'undefined':return'null';"
        + "case'string':n+=x.length;if(n>L)throw refuse('is too large to carry');return JSON.stringify(x);"
        + "case'object':if(x===null)return'null';"
        + "if(Array.isArray(x)){if(on.indexOf(x)>=0)throw refuse('contains itself');"
        + "n+=x.length+2;if(n>L)throw refuse('is too large to carry');"
        + "on.push(x);var o=new Array(x.length),d=path.length;"
        + "for(var i=0;i<x.length;i++){path[d]=i;o[i]=e(x[i])}"
        + "path.length=d;on.pop();return'['+o.join(',')+']'}"
        + "throw refuse('is an object, which has no Java form');"
        + "default:throw refuse('is a '+typeof x+', which has no Java form')}}"
        + "try{return['v'+e(v)]}catch(x){"
        + "if(x===no)return['x'+no.why];"
        + "if(x instanceof RangeError)return['xthe value is nested too deeply to carry'];"
        + "throw x}}"
        + "function evaluate(s){var v=(0,eval)(s),t=typeof v;"
        + "if(t==='number'?v!==0||1/v>0:t==='boolean'||v==null"
        + "||t==='string'&&v.indexOf('\\0')<0&&v.isWellFormed())return v;"
        + "return encode(v)}"
        + "Object.defineProperty(globalThis,Symbol.for('org.tessal.vemo.eval'),"
        + "{value:evaluate,configurable:true,writable:true});"
        + "return kept?encode(held):['xthe page changed before its value could be read']})()";

    /** The script that evaluates {@code script} and gives its value in one of the forms above. */
    public static String evalScript(String script) {
        StringBuilder out = new StringBuilder(EVAL_START.length() + script.length() + 16);
        out.append(EVAL_START);
        JsonText.quote(script, out); // a JSON string is a JavaScript string literal
        return out.append(')').toString();
    }

    /** Whether the evaluation kept its value for {@link #ENCODE_HELD}: the document had no evaluator yet. */
    public static boolean held(int kind, String text) {
        return kind == ValueKind.ARRAY && text.equals(ONE_STRING_START + "?" + ONE_STRING_END);
    }

    /** The value an evaluation of {@link #evalScript} gave, or the exception that tells why there is none. */
    public static Object evalResult(int kind, String text, int browserId) {
        return switch (kind) {
            case ValueKind.NUMBER, ValueKind.BOOL, ValueKind.STRING, ValueKind.NULL -> ValueText.toJava(kind, text);
            case ValueKind.ARRAY -> encoded(text);
            default -> throw new ScriptException(
                text.isEmpty() ? "browser " + browserId + " has no page to run script in"
                : text.equals("51") ? "the value is too large to carry to Java" : text);
        };
    }

    private static final String ONE_STRING_START = "\"'" + ValueKind.STRING + ",", ONE_STRING_END = "'\"";

    private static Object encoded(String arrayText) {
        if (!arrayText.startsWith(ONE_STRING_START) || !arrayText.endsWith(ONE_STRING_END)
            || arrayText.length() < ONE_STRING_START.length() + ONE_STRING_END.length() + 1) {
            throw new ScriptException("the page gave a value in an unknown form");
        }
        String content = arrayText.substring(ONE_STRING_START.length(), arrayText.length() - ONE_STRING_END.length());
        if (content.charAt(0) == 'x') throw new ScriptException(content.substring(1));
        if (content.charAt(0) != 'v') throw new ScriptException("the page gave a value in an unknown form");
        try {
            return JsonText.read(content.substring(1), true);
        } catch (JsonText.Malformed e) {
            throw new ScriptException("the page gave a value in an unknown form: " + e.getMessage());
        }
    }

    /** Why a host function's argument cannot be given to it: the page's call throws this. */
    public static final class Refused extends Exception {
        private static final long serialVersionUID = 1L;

        Refused(String message) {
            super(message, null, false, false);
        }
    }

    /**
     * The Java value of argument {@code index} as the channel carries it
     * (kind and text), if that is exactly the page's value.
     *
     * @throws Refused when it may not be
     */
    public static Object argument(int index, int kind, String text) throws Refused {
        return switch (kind) {
            case ValueKind.NUMBER, ValueKind.BOOL, ValueKind.NULL -> ValueText.toJava(kind, text);
            case ValueKind.STRING -> {
                if (text.indexOf('\uFFFD') >= 0) {
                    throw new Refused("argument " + index + " holds U+FFFD, which may stand for a lone surrogate"
                                      + " that the call could not carry; " + JSON_HINT);
                }
                yield text;
            }
            case ValueKind.ARRAY -> throw new Refused("argument " + index + " is an array, which the call cannot"
                + " carry exactly (holes, undefined elements and the bounds of strings are lost); " + JSON_HINT);
            default -> throw new Refused("argument " + index + " has no Java form (an object or a function)");
        };
    }

    private static final String JSON_HINT = "pass values as the JSON text of their array to a function added with"
                                            + " addJsonFunction";

    /** The arguments of a JSON host function: the elements of the array its one argument holds as JSON. */
    public static List<Object> jsonArguments(List<Integer> kinds, List<String> texts) throws Refused {
        if (kinds.size() != 1 || kinds.get(0) != ValueKind.STRING) {
            throw new Refused("a JSON function takes one argument, the JSON text of its argument array");
        }
        Object value;
        try {
            value = JsonText.read(texts.get(0), false);
        } catch (JsonText.Malformed e) {
            throw new Refused("the argument is not JSON text: " + e.getMessage());
        }
        if (!(value instanceof List<?> list)) {
            throw new Refused("the argument is JSON text, but not of an array of arguments");
        }
        return Collections.unmodifiableList(new ArrayList<>(list));
    }
}
