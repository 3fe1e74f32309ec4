package org.tessal.vemo.browser;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.tessal.vemo.internal.zorvan.lib.ZorvanLib;

/**
 * Programs that end without closing the engine, and engines that cannot
 * start: each in a JVM of its own ({@link ExitProgram}).
 */
class ProcessTest {
    private record Run(int status, String out, String err) {}

    private static String jarOf(Class<?> c) throws Exception {
        return Path.of(c.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
    }

    private static Run run(String how) throws Exception {
        String classPath = String.join(File.pathSeparator, jarOf(ExitProgram.class), jarOf(Engine.class),
                                       jarOf(ZorvanLib.class));
        List<String> command = new ArrayList<>(List.of(
            Path.of(System.getProperty("java.home"), "bin", "java").toString(),
            "-Djava.library.path=" + System.getProperty("java.library.path"), "-cp", classPath,
            ExitProgram.class.getName(), how, System.getProperty("zv.engineDir"), System.getProperty("zv.version")));
        Process p = new ProcessBuilder(command).start();
        CompletableFuture<String> out = CompletableFuture.supplyAsync(() -> read(p.getInputStream()));
        CompletableFuture<String> err = CompletableFuture.supplyAsync(() -> read(p.getErrorStream()));
        if (!p.waitFor(2 * TestEngine.WAIT_SECONDS, TimeUnit.SECONDS)) {
            p.destroyForcibly();
            throw new AssertionError(how + ": the program did not end");
        }
        return new Run(p.exitValue(), out.get(), err.get());
    }

    private static String read(java.io.InputStream in) {
        try {
            return new String(in.readAllBytes(), StandardCharsets.UTF_8);
        } catch (java.io.IOException e) {
            return e.toString();
        }
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"return, 0", "exit, 3", "exit-in-listener, 4"})
    void aProgramThatEndsWithoutCloseExitsWithItsStatusAndTakesItsRenderers(String how, int status)
            throws Exception {
        Run r = run(how);
        assertEquals(status, r.status(), r.err());
        assertFalse(r.err().contains("terminate called"), r.err());
        for (String line : r.out().lines().toList()) {
            if (!line.startsWith("renderers:")) continue;
            List<Long> pids = Arrays.stream(line.substring(10).trim().split(" ")).filter(s -> !s.isEmpty())
                                    .map(Long::valueOf).toList();
            assertFalse(pids.isEmpty(), r.out());
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(TestEngine.WAIT_SECONDS);
            while (pids.stream().anyMatch(ProcessTest::alive) && System.nanoTime() < end) Thread.sleep(50);
            assertTrue(pids.stream().noneMatch(ProcessTest::alive), "renderers left running: " + pids);
        }
    }

    private static boolean alive(long pid) {
        return ProcessHandle.of(pid).map(ProcessHandle::isAlive).orElse(false);
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"no-program", "wrong-version"})
    void anEngineWithoutItsSubprocessProgramDoesNotStart(String how) throws Exception {
        Run r = run(how);
        assertEquals(0, r.status(), r.err());
        String version = how.equals("no-program") ? System.getProperty("zv.version") : "0.0";
        assertTrue(r.out().startsWith("refused: no subprocess program ") && r.out().contains("zorvan_subp-" + version
                   + ".exe"), r.out());
    }
}
