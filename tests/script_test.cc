// Script evaluation and host functions across real renderer processes:
// cefvemo_eval and its waits, host functions registered with
// cefvemo_function and called by page script, nested evaluation while a
// call is served, and the ends of waits that no answer can reach.

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/marshal/array_text.h"
#include "cefwork/test_hooks_browser.h"
#include "support/engine_fixture.h"
#include "support/eval_recorder.h"
#include "utils/cef_string.h"

namespace {

using zvtest::EngineTest;
using zvtest::EvalRecorder;
using zvtest::ReturnedValue;
using zvtest::TestClient;

// Helpers for the tests below: each opens a browser with an empty address and then loads its page
// as text, so every test starts from a renderer that has finished one document.
class ScriptTest : public EngineTest {
 protected:
  // A browser showing `html` (loaded as text) with its renderer ready.
  cef_browser_t* open_page(TestClient& client, const std::string& html) {
    // The empty address only creates the browser; the page and its script context come from the
    // text load that follows.
    cef_browser_t* browser = open(client, "");
    load_text(browser, client, html);
    return browser;
  }
  void load_text(cef_browser_t* browser, TestClient& client, const std::string& html) {
    // The count is taken before loading so that only a load end newer than this call ends the
    // wait; `!client.loading` keeps a load that is still going from counting as done.
    const int ends = client.load_ends;
    cefvemo_load_text(browser, html.c_str());
    ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > ends && !client.loading; }));
  }
  // Evaluates and returns the one value the callback received.
  ReturnedValue eval(cef_browser_t* browser, const std::string& script, int32_t port = 0) {
    EvalRecorder recorder;
    recorder.activate();
    // A return of 1 means the eval got an answer; the recorder must be active before the call,
    // since the callback delivers values to the active recorder.
    EXPECT_EQ(cefvemo_eval(browser, script.c_str(), port, &EvalRecorder::callback), 1) << script;
    EXPECT_EQ(recorder.values.size(), 1u) << script;
    // When no value arrived the failure is already reported above; the placeholder keeps callers
    // from reading an empty vector.
    return recorder.values.empty() ? ReturnedValue{-1, "", true} : recorder.values[0];
  }
};

TEST_F(ScriptTest, EvalHandsTheValueToTheCallbackOnce) {
  TestClient client;
  cef_browser_t* browser = open_page(client, "<html><body>x</body></html>");
  // Kinds as this table pins them: 0 numbers, 1 booleans as "1", 2 strings, 3 null with empty
  // text, 4 arrays, 5 objects; thrown errors also come back as 5 below.
  struct Case {
    const char* script;
    int kind;
    const char* text;
  } cases[] = {
      {"42", 0, "42"},
      {"6 * 7 + 0.5", 0, "42.5"},
      {"'a' + 'b'", 2, "ab"},
      {"1 < 2", 1, "1"},
      {"null", 3, ""},
      {"({a: 1})", 5, "51"},
      {"[1, [2, 'x'], []]", 4, nullptr},  // text checked below
  };
  // A fresh recorder per case keeps a stray second value from an earlier script from being counted
  // here.
  for (const Case& c : cases) {
    EvalRecorder recorder;
    recorder.activate();
    ASSERT_EQ(cefvemo_eval(browser, c.script, 0, &EvalRecorder::callback), 1) << c.script;
    ASSERT_EQ(recorder.values.size(), 1u) << c.script;
    EXPECT_EQ(recorder.values[0].kind, c.kind) << c.script;
    if (c.text) {
      EXPECT_EQ(recorder.values[0].text, c.text) << c.script;
    }
  }
  // A script that takes a while: the callback ticks while the eval waits,
  // and the one value comes after.
  EvalRecorder slow;
  slow.activate();
  ASSERT_EQ(cefvemo_eval(browser, "var t = Date.now(); while (Date.now() - t < 50) {} 'done'", 0,
                         &EvalRecorder::callback),
            1);
  // The 50 ms busy loop keeps the renderer from answering at once, so at least one tick must reach
  // the callback before the single value.
  EXPECT_GE(slow.ticks, 1);
  ASSERT_EQ(slow.values.size(), 1u);
  EXPECT_EQ(slow.values[0].text, "done");
  // Only the inner string is checked; the exact array text is checked in
  // ALargeNumberMatrixComesBackWhole.
  const ReturnedValue nested = eval(browser, "[1, [2, 'x'], []]");
  EXPECT_NE(nested.text.find("x"), std::string::npos) << nested.text;

  // Executed script runs in the same page; nothing comes back.
  cefvemo_execute(browser, "window.executed = 'yes'");
  // The value set by the executed script is visible to a later eval, so both run against the same
  // window.
  EXPECT_EQ(eval(browser, "window.executed").text, "yes");

  // A throw still gives eval a return of 1 and one value, of kind 5, with the error's message in
  // its text.
  const ReturnedValue thrown = eval(browser, "throw new Error('boom')");
  EXPECT_EQ(thrown.kind, 5);
  EXPECT_NE(thrown.text.find("boom"), std::string::npos) << thrown.text;
  EXPECT_TRUE(close_and_release(client, browser));
}

// Serves host functions as the Java host does: reads the call, records its
// arguments, and answers with what `answer` returns.
struct HostFunctions {
  // One recorded host call: the function id it was registered under and each argument as the eval
  // callback delivers it.
  struct Call {
    int32_t id;
    std::vector<ReturnedValue> args;
  };
  std::vector<Call> calls;
  // By default every call is answered with kind 3 and empty text, which the page sees as null.
  std::function<std::pair<int, std::string>(const Call&, int32_t port)> answer =
      [](const Call&, int32_t) { return std::make_pair(3, std::string()); };

  explicit HostFunctions(TestClient& client) {
    // Messages that are not host calls carry id -1 and are left to other handlers by returning 0;
    // returning 1 marks the message as taken.
    client.on_message = [this](cef_browser_t* browser, cef_process_message_t* message) {
      FunctionSt record{};
      cefvemo_function_id(message, &record);
      if (record.id == -1) return 0;
      Call call{record.id, {}};
      // Each argument is read through the same callback as eval values, one recorder per argument;
      // `at(0)` throws if an argument delivered nothing.
      for (uint64_t i = 0; i < record.args; ++i) {
        EvalRecorder recorder;
        recorder.activate();
        cefvemo_function_arg(message, static_cast<int32_t>(i), &EvalRecorder::callback);
        call.args.push_back(recorder.values.at(0));
      }
      calls.push_back(call);
      // The call is stored before `answer` runs, so a nested call made from inside `answer` is
      // stored after it; the port sends the answer to the wait that made the call.
      const auto [kind, text] = answer(calls.back(), record.port);
      EXPECT_EQ(cefvemo_function_return(browser, record.id, record.port, kind, text.c_str()), 1);
      return 1;
    };
  }
};

TEST_F(ScriptTest, PageScriptCallsAHostFunctionWithArgumentsOfEveryKind) {
  TestClient client;
  HostFunctions host(client);
  cef_browser_t* browser = open(client, "");
  // Registered before the first document: installed when its context is made.
  EXPECT_EQ(cefvemo_function(browser, "hostCall", 7), 1);
  load_text(browser, client,
            "<script>window.result = hostCall(1, 'a', true, null, undefined, [1, 'x'], {}, "
            "-2.5, 4294967295);</script>");
  ASSERT_EQ(host.calls.size(), 1u);
  const auto& call = host.calls[0];
  EXPECT_EQ(call.id, 7);
  // Both null and undefined arrive as kind 3 with empty text, true as kind 1 "1", and 4294967295
  // stays a whole number rather than a rounded or negative one.
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "1"}, {2, "a"},  {1, "1"},    {3, ""},          {3, ""},
      {4, ""},  {5, "51"}, {0, "-2.5"}, {0, "4294967295"}};
  ASSERT_EQ(call.args.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(call.args[i].kind, expected[i].first) << i;
    // Index 5 is the array argument, whose text is not compared here.
    if (i != 5) {
      EXPECT_EQ(call.args[i].text, expected[i].second) << i;
    }
  }
  EXPECT_TRUE(call.args[3].null_text) << "an empty text reaches the host as null";
  // The default answer of kind 3 is what `result` holds, so it evaluates as null.
  EXPECT_EQ(eval(browser, "result").kind, 3);
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(ScriptTest, EveryAnswerKindReachesThePage) {
  TestClient client;
  HostFunctions host(client);
  cef_browser_t* browser = open(client, "");
  cefvemo_function(browser, "answer", 1);
  load_text(browser, client, "<html></html>");
  struct Case {
    int kind;
    std::string text;
    std::string script_result;  // what the page's call gave, as eval reports it
    int result_kind;
  } cases[] = {
      {0, "2.5", "2.5", 0},
      {1, "1", "1", 1},
      {1, "0", "0", 1},
      {2, "", "", 2},
      {2, "h\xC3\xA9", "h\xC3\xA9", 2},
      {3, "ignored", "", 3},
      {4, "\"\"", "\"\"", 4},
      {5, "host says no", "threw host says no", 2},
      {9, "odd kind", "threw odd kind", 2},
  };
  for (const Case& c : cases) {
    // The lambda captures the case by reference, which holds because each eval completes within
    // the same loop step.
    host.answer = [&](const HostFunctions::Call&, int32_t) {
      return std::make_pair(c.kind, c.text);
    };
    // The try/catch turns a host answer that throws into a string, so kinds 5 and 9 both come back
    // as kind 2 starting with "threw ".
    const ReturnedValue v = eval(
        browser,
        "(function() { try { return answer(); } catch (e) { return 'threw ' + e.message; } })()");
    EXPECT_EQ(v.kind, c.result_kind) << c.kind;
    EXPECT_EQ(v.text, c.script_result) << c.kind;
  }
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(ScriptTest, FunctionsAreReinstalledOnEveryDocumentWithoutOverwriting) {
  TestClient client;
  HostFunctions host(client);
  // Answering with the call's id as a number shows which registration a name reached.
  host.answer = [](const HostFunctions::Call& call, int32_t) {
    return std::make_pair(0, std::to_string(call.id));
  };
  cef_browser_t* browser = open(client, "");
  cefvemo_function(browser, "dup", 2);
  // After these two calls "dup" calls id 1, as the eval below shows.
  cefvemo_function(browser, "dup", 1);   // the lower id wins the name
  // The page keeps its own Math; the host function registered under that name does not replace it.
  cefvemo_function(browser, "Math", 3);  // a property the page has
  cefvemo_function(browser, "renamed", 5);
  // Re-registering id 5 under a new name removes the old name from the next document.
  cefvemo_function(browser, "renamedNow", 5);  // replaces the name of id 5
  load_text(browser, client, "<script>var pageOwn = 'page';</script>");
  EXPECT_EQ(eval(browser, "dup()").text, "1");
  EXPECT_EQ(eval(browser, "typeof Math.max").text, "function");
  EXPECT_EQ(eval(browser, "typeof renamed").text, "undefined");
  EXPECT_EQ(eval(browser, "renamedNow()").text, "5");
  // Registered while the context lives: installed at once, unless the page
  // has the name.
  cefvemo_function(browser, "pageOwn", 6);
  cefvemo_function(browser, "late", 8);
  EXPECT_EQ(eval(browser, "pageOwn").text, "page");
  EXPECT_EQ(eval(browser, "late()").text, "8");
  // A new document gets them all again.
  load_text(browser, client, "<html>second</html>");
  EXPECT_EQ(eval(browser, "dup() + ',' + late() + ',' + pageOwn()").text, "1,8,6");
  EXPECT_TRUE(close_and_release(client, browser));
}

// Global so the answer lambda, assigned before the browser exists, can reach it; it is set before
// the first call.
cef_browser_t* browser_for_nested = nullptr;

TEST_F(ScriptTest, HostEvaluatesInThePageWhileServingACall) {
  TestClient client;
  HostFunctions host(client);
  std::vector<ReturnedValue> nested;
  host.answer = [&](const HostFunctions::Call& call, int32_t port) {
    if (call.id == 1) {
      // Evaluate in the same page with the call's port; that script calls
      // the host again (id 2), which answers at once.
      EvalRecorder recorder;
      recorder.activate();
      // Passing the call's port makes this eval run in the page while it is still blocked in
      // `outer()`; the nested `inner()` call comes back through the same handler with id 2.
      EXPECT_EQ(cefvemo_eval(browser_for_nested, "'x,' + inner() + ',' + window.marker", port,
                             &EvalRecorder::callback),
                1);
      nested = recorder.values;
      return std::make_pair(2, std::string("outer done"));
    }
    return std::make_pair(2, std::string("inner done"));
  };
  cef_browser_t* browser = open(client, "");
  browser_for_nested = browser;
  cefvemo_function(browser, "outer", 1);
  cefvemo_function(browser, "inner", 2);
  load_text(browser, client, "<script>window.marker = 'm';</script>");
  EXPECT_EQ(eval(browser, "outer()").text, "outer done");
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(nested[0].kind, 2);
  EXPECT_EQ(nested[0].text, "x,inner done,m");
  // Ids are in order 1 then 2 because each call is stored before its answer runs, and the inner
  // call arrives during the outer answer.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].id, 1);
  EXPECT_EQ(host.calls[1].id, 2);
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(ScriptTest, KillingTheRendererEndsALongEval) {
  TestClient client;
  cef_browser_t* browser = open_page(client, "<html></html>");
  const int pid = cefwork_test_renderer_pid(browser);
  ASSERT_GT(pid, 0);
  EvalRecorder recorder;
  // The kill lands on the 50th tick, while the endless loop is running, so the eval can only end
  // by the renderer going away: it returns 0 with no value.
  recorder.on_tick = [pid](int tick) {
    if (tick == 50) kill(pid, SIGKILL);
  };
  recorder.activate();
  EXPECT_EQ(cefvemo_eval(browser, "while (true) {}", 0, &EvalRecorder::callback), 0);
  EXPECT_TRUE(recorder.values.empty());
  EXPECT_TRUE(zvtest::pump_until([&] { return client.renderer_terminations == 1; }));
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(ScriptTest, ALargeNumberMatrixComesBackWhole) {
  TestClient client;
  cef_browser_t* browser = open_page(client, "<html></html>");
  // 2000 rows of 2000 numbers, about 30 MB of array text.
  const ReturnedValue v =
      eval(browser,
           "var m = []; for (var i = 0; i < 2000; i++) { var r = new Array(2000);"
           " for (var j = 0; j < 2000; j++) r[j] = i * 2000 + j; m.push(r); } m");
  ASSERT_EQ(v.kind, 4);
  // The outer text splits into 2000 row elements, each itself array text; row 999, column 1 must
  // read 999 * 2000 + 1 = 1998001.
  const ArrayPieces rows = split_array_text(v.text);
  ASSERT_TRUE(rows.error.empty()) << rows.error;
  ASSERT_EQ(rows.elements.size(), 2000u);
  for (const int i : {0, 1, 999, 1999}) {
    const ElementText row = read_element(rows.elements[i]);
    ASSERT_EQ(row.error(), nullptr) << i;
    ASSERT_EQ(row.kind, 4) << i;
    const std::string row_text(row.value);
    const ArrayPieces cells = split_array_text(row_text);
    ASSERT_EQ(cells.elements.size(), 2000u) << i;
    for (const int j : {0, 1, 1999}) {
      const ElementText cell = read_element(cells.elements[j]);
      ASSERT_EQ(cell.error(), nullptr) << i << "," << j;
      EXPECT_EQ(cell.kind, 0);
      EXPECT_EQ(cell.value, std::to_string(i * 2000 + j)) << i << "," << j;
    }
  }
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(ScriptTest, ClosingTheBrowserEndsAnUnansweredHostCall) {
  TestClient client;
  int calls = 0;
  // The handler takes the call but never answers, leaving the page's script blocked in `never()`.
  client.on_message = [&](cef_browser_t*, cef_process_message_t* message) {
    FunctionSt record{};
    cefvemo_function_id(message, &record);
    if (record.id == -1) return 0;
    ++calls;
    return 1;  // taken, never answered
  };
  cef_browser_t* browser = open(client, "");
  cefvemo_function(browser, "never", 1);
  load_text(browser, client, "<html></html>");
  // Execute rather than eval, so the test thread does not itself wait on the blocked script.
  cefvemo_execute(browser, "try { never(); } catch (e) { window.ended = e.message; }");
  ASSERT_TRUE(zvtest::pump_until([&] { return calls == 1; }));
  // The renderer is blocked in the call; closing must still finish.
  EXPECT_TRUE(close_and_release(client, browser));
}

// Finds the line starting with `field:` in /proc/<pid>/status and parses the number after it, so
// "VmRSS:   1234 kB" gives 1234; gives -1 when the file or the field is missing.
long status_field(int pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Counts the entries of /proc/<pid>/fd, "." and ".." included; that offset cancels because counts
// are only compared; gives 0 when the directory cannot be opened.
int open_descriptors(int pid) {
  int n = 0;
  if (DIR* d = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str())) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

TEST_F(ScriptTest, AHundredNavigationsLeaveTheRendererFlat) {
  TestClient client;
  HostFunctions host(client);
  cef_browser_t* browser = open(client, "");
  cefvemo_function(browser, "ping", 1);
  // All measurements use this one pid, read before any document is loaded.
  const int pid = cefwork_test_renderer_pid(browser);
  // Each document fills an array and calls `ping` once, so every navigation makes a context, some
  // garbage and one host call.
  auto navigate = [&](int i) {
    load_text(
        browser, client,
        "<script>var data = new Array(1000).fill('" + std::to_string(i) + "'); ping(1);</script>");
  };
  auto objects = [&] {
    std::pair<int, int> o{-1, -1};
    EXPECT_EQ(cefwork_test_renderer_objects(browser, &o.first, &o.second), 1);
    return o;
  };
  // Twenty documents first, so that growth while the process settles stays out of the baseline.
  for (int i = 0; i < 20; ++i) navigate(i);
  const long rss_before = status_field(pid, "VmRSS");
  const int fds_before = open_descriptors(pid);
  const auto objects_before = objects();
  for (int i = 20; i < 120; ++i) navigate(i);
  const long rss_after = status_field(pid, "VmRSS");
  const auto objects_after = objects();
  EXPECT_EQ(open_descriptors(pid), fds_before);
  EXPECT_EQ(objects_after, objects_before) << "script contexts and values left behind";
  EXPECT_LE(objects_after.first, 2) << "the live document's context, and at most one more";
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's quarantine keeps freed memory
  // The script engine's own heap grows a little while it settles; a leak of
  // whole documents would show far above this.
  EXPECT_LT(rss_after - rss_before, 16 * 1024) << "kB grown over 100 navigations";
  std::printf("renderer: %ld kB resident after 20 documents, %ld kB after 120\n", rss_before,
              rss_after);
#else
  (void)rss_before, (void)rss_after;
#endif
  // One `ping` per document: 20 before the baseline plus 100 after.
  EXPECT_EQ(host.calls.size(), 120u);
  EXPECT_TRUE(close_and_release(client, browser));
}

}  // namespace

namespace {

// A browser process that opens a page with a renderer, reports the
// renderer's pid through `fd` and vanishes without shutting anything down.
[[noreturn]] void browser_process_that_vanishes(int fd) {
  // Runs in the forked child, which builds its own engine and browser from scratch.
  zvtest::TestApp app;
  zvtest::ParentWindow parent;
  TestClient client;
  cefvemo_init(&app.cef, zvtest::engine_dir().c_str(), ZV_SUBP_VERSION, 0);
  cef_browser_t* browser = cefvemo_create_browser(&parent, "", &client.cef, 10, 10, 1, 0);
  cefvemo_load_text(browser, "<html></html>");
  // Waiting for the first load end makes sure a renderer exists before its pid is read.
  zvtest::pump_until([&] { return client.load_ends > 0; });
  const int pid = cefwork_test_renderer_pid(browser);
  (void)!write(fd, &pid, sizeof pid);
  // `_Exit` skips destructors and exit handlers, so neither the browser nor the engine is shut
  // down.
  std::_Exit(0);
}

TEST(RendererLifetime, RenderersEndWithTheirBrowserProcess) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child never returns from this call.
  if (child == 0) browser_process_that_vanishes(fds[1]);
  // The write end is closed here so the read below gets end of file, not a hang, if the child dies
  // without writing.
  close(fds[1]);
  int renderer = -1;
  ASSERT_EQ(read(fds[0], &renderer, sizeof renderer), static_cast<ssize_t>(sizeof renderer));
  close(fds[0]);
  // Reaping the child leaves the renderer without its parent, which is the case being tested.
  waitpid(child, nullptr, 0);
  ASSERT_GT(renderer, 0);
  bool ended = false;
  // Polls up to 10000 times with 1 ms sleeps, about ten seconds at least.
  for (int i = 0; i < 10000 && !ended; ++i) {
    // The renderer is the vanished process's child; once it ends it is a
    // zombie or gone.
    std::ifstream stat("/proc/" + std::to_string(renderer) + "/stat");
    std::string line;
    // A missing stat file means the process is gone; otherwise the state letter follows the
    // closing parenthesis of the name, and "Z" marks a zombie.
    ended = !std::getline(stat, line) || line.find(") Z") != std::string::npos;
    if (!ended) usleep(1000);
  }
  EXPECT_TRUE(ended);
}

}  // namespace
