// A subprocess program that cannot serve as the renderer (missing, not
// executable, exiting or crashing at once) is reported as CEF reports a
// renderer that ended: on_render_process_terminated, the navigation ending
// in on_load_error instead of a load, evals failing at once; the next
// navigation starts a fresh renderer, which works once the program does.

#include <gtest/gtest.h>

#include "cefwork/test_hooks_browser.h"
#include "support/engine_fixture.h"
#include "support/eval_recorder.h"
#include "support/http_server.h"

namespace {

using zvtest::TestClient;

struct BrokenProgram {
  const char* name;
  const char* script;  // null: no program at all
  unsigned mode;
  cef_termination_status_t status;
};

class RendererStartTest : public zvtest::EngineTest,
                          public testing::WithParamInterface<BrokenProgram> {
 protected:
  void SetUp() override {
    const BrokenProgram& broken = GetParam();
    if (broken.script) scratch.use_script(broken.script, broken.mode);
    engine_directory = scratch.path;
    EngineTest::SetUp();
    server.page("/a", "<html><head><title>A</title></head><body>a</body></html>");
  }

  // Navigates and waits until the load and the renderer have both been
  // reported on as `expect_failure` says.
  void navigate(cef_browser_t* browser, TestClient& client, bool expect_failure) {
    const int ends = client.load_ends, errors = client.load_errors;
    const int terminations = client.renderer_terminations;
    cefvemo_load_url(browser, server.url("/a").c_str(), nullptr, 0, nullptr, 0);
    ASSERT_TRUE(zvtest::pump_until([&] {
      return client.load_ends + client.load_errors > ends + errors && !client.loading &&
             client.renderer_terminations > terminations - (expect_failure ? 0 : 1);
    }));
    EXPECT_EQ(client.load_ends - ends, expect_failure ? 0 : 1);
    EXPECT_EQ(client.load_errors - errors, expect_failure ? 1 : 0);
  }

  zvtest::ScratchEngineDir scratch;
  zvtest::HttpServer server;
};

std::string eval(cef_browser_t* browser, const char* script, int* result) {
  zvtest::EvalRecorder recorder;
  recorder.activate();
  *result = cefvemo_eval(browser, script, 0, &zvtest::EvalRecorder::callback);
  return recorder.values.size() == 1 ? recorder.values[0].text : "<none>";
}

TEST_P(RendererStartTest, FailsLikeAnEndedRendererAndRecoversOnTheNextNavigation) {
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  ASSERT_TRUE(zvtest::pump_until([&] { return client.renderer_terminations == 1; }));
  EXPECT_EQ(client.last_termination, GetParam().status);
  EXPECT_EQ(client.load_ends, 0);
  EXPECT_EQ(client.load_errors, 1);
  EXPECT_EQ(client.last_error, -3);  // ERR_ABORTED
  EXPECT_FALSE(client.saw("load_start"));
  EXPECT_FALSE(browser->has_document(browser));
  int result = -1;
  EXPECT_EQ(eval(browser, "6 * 7", &result), "<none>");
  EXPECT_EQ(result, 0);

  // Each navigation tries a renderer of its own.
  navigate(browser, client, true);
  EXPECT_EQ(client.renderer_terminations, 2);
  EXPECT_EQ(eval(browser, "6 * 7", &result), "<none>");
  EXPECT_EQ(result, 0);

  scratch.use_built_program();
  navigate(browser, client, false);
  EXPECT_GT(cefwork_test_renderer_pid(browser), 0);
  EXPECT_EQ(eval(browser, "document.title + (6 * 7)", &result), "A42");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(client.renderer_terminations, 2);
  EXPECT_TRUE(close_and_release(client, browser));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RendererStartTest,
    testing::Values(BrokenProgram{"Missing", nullptr, 0, TS_ABNORMAL_TERMINATION},
                    BrokenProgram{"NotExecutable", "exit 0", 0644, TS_ABNORMAL_TERMINATION},
                    BrokenProgram{"ExitsAtOnce", "exit 3", 0755, TS_ABNORMAL_TERMINATION},
                    BrokenProgram{"CrashesOnStart", "kill -SEGV $$", 0755, TS_PROCESS_CRASHED}),
    [](const testing::TestParamInfo<BrokenProgram>& info) { return std::string(info.param.name); });

}  // namespace
