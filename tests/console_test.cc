// Console messages of page script reach the display handler as CEF gives
// them: level, text, source URL and line, for every console method, for
// uncaught errors of the page's own script (inline and executed), not for
// errors that an eval hands back; a message the handler did not show goes
// to the engine's log.

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/eval_recorder.h"
#include "support/http_server.h"

namespace {

using zvtest::EngineTest;
using zvtest::TestClient;
using Message = TestClient::ConsoleMessage;

class ConsoleTest : public EngineTest {
 protected:
  void SetUp() override {
    scratch.use_built_program();
    engine_directory = scratch.path;
    debug_port = -1;  // the log takes every severity
    EngineTest::SetUp();
  }
  zvtest::ScratchEngineDir scratch;
  zvtest::HttpServer server;
};

TEST_F(ConsoleTest, MessagesCarryLevelTextSourceAndLine) {
  server.page("/console",
              "<html><head><title>Console</title></head><body>\n"  // 1
              "<script>\n"                                         // 2
              "console.log('plain');\n"                            // 3
              "console.info('info', 1, true, null, undefined, [1, [2, 3]], {a: 1}, Symbol('s'));\n"
              "console.warn('ünï cødé ✓ 😀');\n"
              "console.error('error');\n"            // 6
              "console.debug('debug');\n"            // 7
              "function nested() {\n"                // 8
              "  console.log('from a function');\n"  // 9
              "}\n"
              "nested(); console.log('shown by the host');\n"  // 11
              "</script>\n"
              "<script>throw new Error('inline boom');</script>\n"  // 13
              "<script>console.log('after the error');</script>\n"  // 14
              "</body></html>");
  const std::string url = server.url("/console");
  TestClient client;
  client.console_result = [](const Message& m) { return m.text == "shown by the host" ? 1 : 0; };
  cef_browser_t* browser = open(client, url);
  ASSERT_EQ(client.load_ends, 1);

  // Script the frame executes has no URL of its own; its errors are
  // uncaught too. An eval's error goes back to the eval instead.
  zvtest::EvalRecorder recorder;
  recorder.activate();
  EXPECT_EQ(
      cefvemo_eval(browser, "throw new Error('to the caller')", 0, &zvtest::EvalRecorder::callback),
      1);
  cefvemo_execute(browser, "console.log('executed');\nthrow new RangeError('executed boom');");
  const std::vector<Message> expected = {
      {LOGSEVERITY_INFO, "plain", url, 3},
      {LOGSEVERITY_INFO, "info 1 true null undefined 1,2,3 [object Object] Symbol(s)", url, 4},
      {LOGSEVERITY_WARNING, "ünï cødé ✓ 😀", url, 5},
      {LOGSEVERITY_ERROR, "error", url, 6},
      {LOGSEVERITY_DEBUG, "debug", url, 7},
      {LOGSEVERITY_INFO, "from a function", url, 9},
      {LOGSEVERITY_INFO, "shown by the host", url, 11},
      {LOGSEVERITY_ERROR, "Uncaught Error: inline boom", url, 13},
      {LOGSEVERITY_INFO, "after the error", url, 14},
      {LOGSEVERITY_INFO, "executed", "", 1},
      {LOGSEVERITY_ERROR, "Uncaught RangeError: executed boom", "", 2},
  };
  ASSERT_TRUE(zvtest::pump_until([&] { return client.console.size() >= expected.size(); }));
  // The eval's error is no console message; nothing else is either.
  zvtest::pump(50);
  EXPECT_EQ(client.console, expected);

  // Handled messages stay out of the engine's log; the rest are there.
  const std::string log = scratch.log();
  EXPECT_NE(log.find(":INFO:cefwork] CONSOLE(3) \"plain\", source: " + url + " (3)"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(":WARNING:cefwork] CONSOLE(5) \"ünï"), std::string::npos);
  EXPECT_NE(log.find("\"Uncaught RangeError: executed boom\", source:  (2)"), std::string::npos);
  EXPECT_EQ(log.find("shown by the host"), std::string::npos);
  EXPECT_TRUE(close_and_release(client, browser));
}

}  // namespace
