package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** Values reach Java exactly or the call throws saying why: evaluations and host functions. */
class ScriptTest {
    private static Browser browser;
    private static final List<List<Object>> calls = Collections.synchronizedList(new ArrayList<>());

    @BeforeAll
    static void open() throws Exception {
        browser = TestEngine.open(TestEngine.html("/script", "Script page", ""));
        browser.addFunction("echo", call -> {
            calls.add(call.args());
            return call.arg(0);
        });
        browser.addJsonFunction("echoJson", call -> {
            calls.add(call.args());
            return call.args();
        });
    }

    @AfterAll
    static void close() {
        browser.close();
    }

    private static List<Object> numbers(int n) {
        List<Object> list = new ArrayList<>();
        for (int i = 0; i < n; i++) list.add((double) i);
        return list;
    }

    private static Object nested(int depth) {
        Object v = 1.0;
        for (int i = 0; i < depth; i++) v = List.of(v);
        return v;
    }

    static List<Arguments> values() {
        return List.of(
            Arguments.of("6 * 7", 42.0),
            Arguments.of("-2.5", -2.5),
            Arguments.of("0.1 + 0.2", 0.1 + 0.2),
            Arguments.of("1e21", 1e21),
            Arguments.of("5e-324", 5e-324),
            Arguments.of("0 / 0", Double.NaN),
            Arguments.of("-1 / 0", Double.NEGATIVE_INFINITY),
            Arguments.of("-0", -0.0),
            Arguments.of("1 < 2", true),
            Arguments.of("'text'", "text"),
            Arguments.of("''", ""),
            Arguments.of("null", null),
            Arguments.of("undefined", null),
            Arguments.of("", null),
            Arguments.of("var declared = 5; declared + 1", 6.0),
            Arguments.of("[]", List.of()),
            Arguments.of("[1, 'a', true, null, [2, 'c']]", Arrays.asList(1.0, "a", true, null, List.of(2.0, "c"))),
            Arguments.of("[1, undefined, 3]", Arrays.asList(1.0, null, 3.0)),
            Arguments.of("[1, , 3]", Arrays.asList(1.0, null, 3.0)),
            Arguments.of("['a;b', 'c']", List.of("a;b", "c")),
            Arguments.of("[\"'2,x';'0,1'\"]", List.of("'2,x';'0,1'")),
            Arguments.of("['q\"uote', \"it's\", 'a,b']", List.of("q\"uote", "it's", "a,b")),
            Arguments.of("['nul \\0 in', 'lone \\uD800']", List.of("nul \u0000 in", "lone \uD800")),
            Arguments.of("[NaN, -0, Infinity, 1e300]", List.of(Double.NaN, -0.0, Double.POSITIVE_INFINITY, 1e300)),
            Arguments.of("Array.from({length: 10000}, (_, i) => i)", numbers(10000)),
            Arguments.of("var v = 1; for (var i = 0; i < 150; i++) v = [v]; v", nested(150)));
    }

    @ParameterizedTest(name = "[{index}] {0}")
    @MethodSource("values")
    void evalGivesThePageValueExactly(String script, Object expected) {
        assertEquals(expected, browser.eval(script));
    }

    static List<Arguments> refusedValues() {
        return List.of(
            Arguments.of("({a: 1})", "the value is an object"),
            Arguments.of("[1, [2, {}]]", "the value[1][1] is an object"),
            Arguments.of("(function () {})", "the value is a function"),
            Arguments.of("Symbol('s')", "the value is a symbol"),
            Arguments.of("10n", "the value is a bigint"),
            Arguments.of("var a = [1]; a.push(a); a", "the value[1] contains itself"),
            Arguments.of("var d = [1]; for (var i = 0; i < 100000; i++) d = [d]; d", "nested too deeply"),
            Arguments.of("throw new Error('no such thing')", "Uncaught Error: no such thing"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedValues")
    void evalThrowsSayingWhatCannotBeCarried(String script, String message) {
        ScriptException e = assertThrows(ScriptException.class, () -> browser.eval(script));
        assertTrue(e.getMessage().contains(message), e.getMessage());
    }

    @Test
    void evalWithoutAPageSaysSo() throws Exception {
        try (Browser blank = TestEngine.engine().createBrowser()) {
            ScriptException e = assertThrows(ScriptException.class, () -> blank.eval("1"));
            assertEquals("browser " + blank.id() + " has no page to run script in", e.getMessage());
        }
    }

    /** Texts whose every UTF-16 unit must survive: emoji, NUL, lone surrogates. */
    static List<String> texts() {
        return List.of("plain", "grüße €", "emoji \uD83D\uDE00 and \uD83C\uDDE9\uD83C\uDDEA", "nul \u0000 inside",
                       "lone high \uD800 here", "lone low \uDC00 here", "\uDBFF\uDFFF max", "quote ' and \" ; ,",
                       "replacement \uFFFD itself", "a".repeat(1 << 20));
    }

    private static String units(String s) {
        StringBuilder b = new StringBuilder();
        for (char c : s.toCharArray()) b.append(String.format("\\u%04x", (int) c));
        return b.toString();
    }

    @ParameterizedTest
    @MethodSource("texts")
    void textTravelsExactlyBothWays(String text) {
        String literal = "'" + units(text) + "'";
        // Java to page, as script text and as a host function's result; page to Java, as a value
        // and as the argument of a JSON function.
        assertEquals(true, browser.eval("'" + text.replace("\\", "\\\\").replace("'", "\\'") + "' === " + literal));
        assertEquals(text, browser.eval(literal));
        assertEquals(true, browser.eval("JSON.parse(echoJson(JSON.stringify([" + literal + "])))[0] === " + literal));
        assertEquals(List.of(text), calls.get(calls.size() - 1));
        // A plain host function's string argument: exact, or refused when it holds U+FFFD; one that holds
        // U+0000 arrives cut there, which is the call's limit.
        boolean loneSurrogate = text.codePoints().anyMatch(cp -> cp >= 0xD800 && cp <= 0xDFFF);
        Object back = browser.eval("try { echo(" + literal + ") === " + literal + " } catch (e) { e.message }");
        if (loneSurrogate || text.indexOf('\uFFFD') >= 0) {
            assertTrue(String.valueOf(back).startsWith("echo: argument 0 holds U+FFFD"), String.valueOf(back));
        } else if (text.indexOf('\u0000') < 0) {
            assertEquals(true, back);
            assertEquals(List.of(text), calls.get(calls.size() - 1));
        }
    }

    static List<Arguments> hostArguments() {
        return List.of(
            Arguments.of("1.5, true, null, undefined, 'text'", Arrays.asList(1.5, true, null, null, "text"), null),
            Arguments.of("", List.of(), null),
            Arguments.of("[1, 2]", null, "argument 0 is an array"),
            Arguments.of("1, {a: 1}", null, "argument 1 has no Java form"),
            Arguments.of("function () {}", null, "argument 0 has no Java form"),
            Arguments.of("'\\uD800'", null, "argument 0 holds U+FFFD"));
    }

    @ParameterizedTest(name = "echo({0})")
    @MethodSource("hostArguments")
    void hostFunctionsGetExactArgumentsOrThePageCallThrows(String args, List<Object> expected, String refused) {
        calls.clear();
        Object result = browser.eval("try { echo(" + args + "); 'called' } catch (e) { e.message }");
        if (refused == null) {
            assertEquals("called", result);
            assertEquals(List.of(expected), calls);
        } else {
            assertTrue(String.valueOf(result).startsWith("echo: " + refused), String.valueOf(result));
            assertEquals(List.of(), calls, "the function is not called");
        }
    }

    @Test
    void jsonFunctionsCarryArraysAndObjectsExactly() {
        Map<String, Object> object = new LinkedHashMap<>();
        object.put("b", 1.0);
        object.put("a", Arrays.asList("x;y", null, List.of()));
        calls.clear();
        assertEquals(true, browser.eval("var v = [[1, , 3], {b: 1, a: ['x;y', null, []]}, 'nul\\0'];"
                                        + " JSON.stringify(JSON.parse(echoJson(JSON.stringify(v)))) === JSON.stringify(v)"));
        assertEquals(List.of(List.of(Arrays.asList(1.0, null, 3.0), object, "nul\u0000")), calls);
        browser.addJsonFunction("jsonBad", call -> Double.NaN);
        for (String call : List.of("echoJson(1)", "echoJson('not json')", "echoJson('{}')", "jsonBad('[]')")) {
            assertTrue(browser.eval("try { " + call + "; 'called' } catch (e) { e.message }").toString()
                              .startsWith(call.startsWith("jsonBad") ? "JSON has no number" : "echoJson: "), call);
        }
    }

    @Test
    void hostFunctionsServePageCallsWithNestedEval() {
        browser.addFunction("javaSum", call -> {
            double sum = 0;
            for (Object a : call.args()) sum += (Double) a;
            // Nested: the page is waiting inside javaSum while this runs.
            return sum + (Double) call.browser().eval("window.bonus");
        });
        browser.eval("window.bonus = 100");
        assertEquals(106.0, browser.eval("javaSum(1, 2, 3)"));
        browser.addFunction("javaList", call -> List.of(call.args().size(), "x", false));
        assertEquals(List.of(2.0, "x", false), browser.eval("javaList(null, 1)"));
    }

    @Test
    void aSharedHostFunctionIsToldWhichBrowserCalled() throws Exception {
        HostFunction whoCalls = call -> call.name() + " in browser " + call.browser().id() + " at "
                                        + call.browser().eval("location.pathname");
        try (Browser other = TestEngine.open(TestEngine.html("/script/other", "Other", ""))) {
            browser.addFunction("whoCalls", whoCalls);
            other.addFunction("whoCalls", whoCalls);
            for (Browser b : List.of(browser, other, browser)) {
                assertEquals("whoCalls in browser " + b.id() + " at " + b.eval("location.pathname"),
                             b.eval("whoCalls()"));
            }
        }
    }

    @Test
    void hostFunctionFailuresBecomeScriptExceptions() {
        browser.addFunction("javaFails", call -> {
            throw new IllegalStateException("refused by Java");
        });
        browser.addFunction("javaOdd", call -> new Object());
        browser.addFunction("javaCut", call -> List.of("a;b"));
        assertEquals("caught refused by Java", browser.eval("try { javaFails() } catch (e) { 'caught ' + e.message }"));
        assertThrows(ScriptException.class, () -> browser.eval("javaOdd()"));
        assertThrows(ScriptException.class, () -> browser.eval("javaCut()"), "a list the page cannot read back");
        assertEquals(7.0, browser.eval("7"), "the page goes on after failed calls");
    }

    @Test
    void takenNamesAreRefused() throws Exception {
        browser.addFunction("once", call -> 1);
        browser.eval("window.pageOwn = 1");
        for (String name : List.of("once", "alert", "eval", "toString", "onload", "pageOwn", "")) {
            InputRefusedException e = assertThrows(InputRefusedException.class,
                                                   () -> browser.addFunction(name, call -> 2), name);
            assertTrue(e.getMessage().contains(name.isEmpty() ? "empty" : name), e.getMessage());
        }
        assertEquals(1.0, browser.eval("once()"));
        TestEngine.await(browser.reload());
        assertEquals(1.0, browser.eval("once()"), "the first function answers after a reload too");
    }

    @Test
    void engineCallsComeFromAnyThread() throws Exception {
        CompletableFuture<Object> other = CompletableFuture.supplyAsync(() -> browser.eval("'from ' + 'another thread'"));
        assertEquals("from another thread", other.get(TestEngine.WAIT_SECONDS, TimeUnit.SECONDS));
        CompletableFuture<Boolean> onEngine = new CompletableFuture<>();
        TestEngine.engine().run(() -> onEngine.complete(TestEngine.engine().isEngineThread()));
        assertEquals(true, onEngine.get());
    }
}
