package org.tessal.vemo.browser;

import com.sun.net.httpserver.HttpServer;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.TimeUnit;
import java.util.stream.Collectors;

/**
 * A program that uses the engine and ends without closing it, run in a JVM
 * of its own by {@link ProcessTest}. Arguments: the way to end, the engine
 * directory, the version. It prints the process ids of its renderers.
 */
public final class ExitProgram {
    private ExitProgram() {}

    public static void main(String[] args) throws Exception {
        String how = args[0];
        Path engineDir = Path.of(args[1]);
        String version = args[2];
        if (how.equals("no-program") || how.equals("wrong-version")) {
            Path dir = how.equals("no-program") ? Files.createTempDirectory("vemo-empty-engine") : engineDir;
            try {
                Engine.start(Engine.Options.of(dir, how.equals("no-program") ? version : "0.0"));
                System.out.println("started");
            } catch (BrowserException e) {
                System.out.println("refused: " + e.getMessage());
            }
            return;
        }
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", e -> {
            byte[] page = "<html><head><title>Exit</title></head><body></body></html>".getBytes(StandardCharsets.UTF_8);
            e.sendResponseHeaders(200, page.length);
            try (OutputStream out = e.getResponseBody()) {
                out.write(page);
            }
        });
        server.start();
        Engine engine = Engine.start(Engine.Options.of(engineDir, version).withSwitch("disable-gpu", null));
        Browser browser = engine.createBrowser();
        if (how.equals("exit-in-listener")) {
            browser.on(ListenerKind.TITLE, (b, title) -> System.exit(4));
        }
        browser.loadUrl("http://127.0.0.1:" + server.getAddress().getPort() + "/").get(60, TimeUnit.SECONDS);
        System.out.println("renderers: " + ProcessHandle.current().descendants().map(p -> Long.toString(p.pid()))
                                                          .collect(Collectors.joining(" ")));
        System.out.flush();
        server.stop(0);
        if (how.equals("exit")) System.exit(3);
        if (how.equals("exit-in-listener")) Thread.sleep(60_000); // the listener exits first
    }
}
