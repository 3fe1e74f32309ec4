// Navigation and page content through the real bridge and engine, against
// an HTTP server on loopback: requests with bodies and headers, history,
// reload, stop, load errors, URLs and page source.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "support/engine_fixture.h"
#include "support/http_server.h"
#include "utils/cef_string.h"

namespace {

using zvtest::EngineTest;
using zvtest::HttpServer;
using zvtest::TestClient;

// Each test gets its own loopback server with three fixed pages. /echo has an empty body, so only
// the request it records matters.
class NavigationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.page("/a", "<html><head><title>Page A</title></head><body><p>a</p></body></html>");
    server.page("/b", "<html><head><title>Page B</title></head><body><p>b</p></body></html>");
    server.page("/echo", "<html><head><title>Echo</title></head><body></body></html>");
  }

  // Starts a navigation and waits for its load to end.
  void load_and_wait(cef_browser_t* browser, TestClient& client, const std::string& url,
                     const void* post = nullptr, uint64_t post_length = 0,
                     const char* headers = nullptr, uint64_t count = 0) {
    // Counting ended and failed loads before the call lets the wait tell this navigation's end
    // from earlier ones. Requiring loading to be false as well waits until the page has settled.
    const int before = client.load_ends + client.load_errors;
    cefvemo_load_url(browser, url.c_str(), post, post_length, headers, count);
    // pump_until can return false, and the assertion then fails the test with the URL.
    ASSERT_TRUE(zvtest::pump_until([&] {
      return client.load_ends + client.load_errors > before && !client.loading;
    })) << url;
  }

  HttpServer server;
};

TEST_F(NavigationTest, LoadUrlWithoutBodyOrHeadersIsAPlainGet) {
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  load_and_wait(browser, client, server.url("/b"));
  // open's initial load of /a is the first recorded request, so the navigation is the second.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].path, "/b");
  EXPECT_EQ(requests[1].body, "");
  // No Content-Length header at all shows that no body was attached. The zero-length body case
  // below sends "0" instead.
  EXPECT_TRUE(requests[1].header_values("Content-Length").empty());
  EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/b"));
  EXPECT_EQ(client.title, "Page B");
  EXPECT_EQ(client.address, server.url("/b"));
  EXPECT_TRUE(close_and_release(client, browser));
}

// Headers arrive as one string of "name: value" segments separated by "::", and count limits how
// many are used. The last used segment takes the remaining text unsplit. Names and values are
// trimmed of blanks and tabs, and repeated names keep each value. A count beyond the segments uses
// what exists, and a segment without a colon is dropped. An empty expected list means the header
// must not arrive.
TEST_F(NavigationTest, BodiesAndHeaderStringsArriveAsGiven) {
  using Headers = std::vector<std::pair<std::string, std::vector<std::string>>>;
  struct Case {
    const char* name;
    const char* body;  // null: no post data
    size_t body_length;
    const char* headers;
    uint64_t count;
    Headers expected;  // header name and every value it must arrive with
  } cases[] = {
      {"body only", "a=1&b=two", 9, nullptr, 0, {}},
      {"binary body", "x\0y\xFFz", 5, nullptr, 0, {}},
      {"zero-length body", "", 0, nullptr, 0, {{"Content-Length", {"0"}}}},
      {"count 0 sends no header", nullptr, 0, "X-Zero: 1", 0, {{"X-Zero", {}}}},
      {"inner colons stay in the value",
       nullptr,
       0,
       "X-One: 1::X-Two: a:b:c",
       2,
       {{"X-One", {"1"}}, {"X-Two", {"a:b:c"}}}},
      {"the last segment takes the rest",
       nullptr,
       0,
       "X-A: 1::X-B: 2::X-C: 3",
       2,
       {{"X-A", {"1"}}, {"X-B", {"2::X-C: 3"}}, {"X-C", {}}}},
      {"blanks are trimmed", "p", 1, "  X-Pad \t:   v w  ", 1, {{"X-Pad", {"v w"}}}},
      {"duplicates are kept", nullptr, 0, "X-D: 1::X-D: 2", 2, {{"X-D", {"1", "2"}}}},
      {"a count beyond the segments", nullptr, 0, "X-A: 1", 5, {{"X-A", {"1"}}}},
      {"a segment without a colon is skipped",
       nullptr,
       0,
       "novalue::X-B: 2",
       2,
       {{"X-B", {"2"}}, {"novalue", {}}}},
  };
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  // One browser serves all cases, so each case counts the server's requests first and expects
  // exactly one more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = server.requests().size();
    load_and_wait(browser, client, server.url("/echo"), c.body, c.body_length, c.headers, c.count);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), before + 1);
    const zvtest::ReceivedRequest& r = requests.back();
    // Any non-null body, even of length zero, makes a POST. The body is compared with its length
    // because the binary case holds a zero byte.
    EXPECT_EQ(r.method, c.body ? "POST" : "GET");
    EXPECT_EQ(r.body, std::string(c.body ? c.body : "", c.body_length));
    for (const auto& [name, values] : c.expected) EXPECT_EQ(r.header_values(name), values) << name;
  }
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(NavigationTest, HeadersThatWouldBreakTheirLineFailTheLoadBeforeAnyRequest) {
  // CR or LF in a value, or a name that is no HTTP token: on the wire each
  // would end the header line and start another of the page's choosing.
  const char* cases[] = {
      "X-A: v\r\nX-Injected: yes",
      "X-A: v\nX-Injected: yes",
      "X-A: v\rX-Injected: yes",
      "X-A\r\nX-Injected: yes: v",
      "X A: v",
  };
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  for (const char* headers : cases) {
    SCOPED_TRACE(headers);
    const size_t before = server.requests().size();
    const int errors = client.load_errors;
    // load_and_wait still returns here because it counts load errors as well as load ends.
    load_and_wait(browser, client, server.url("/echo"), nullptr, 0, headers, 1);
    EXPECT_EQ(client.load_errors, errors + 1);
    EXPECT_EQ(client.last_error, -4);
    // The load fails with error -4 and the server's count is unchanged, so these headers are
    // refused before anything is sent.
    EXPECT_EQ(server.requests().size(), before) << "a request went out";
  }
  EXPECT_TRUE(close_and_release(client, browser));
}

// Redirects as browsers follow them: a 301 or 302 turns a POST, and a 303
// turns any method, into a GET without a body; a 307 or 308 repeats the
// request as it was.
TEST_F(NavigationTest, RedirectsKeepOrDropTheMethodAndBodyAsBrowsersDo) {
  // The handler redirects to the "to" parameter with the status in "status". Only the request
  // after the redirect is recorded, so each case adds one.
  const auto redirect = [](const httplib::Request& request, httplib::Response& response) {
    response.set_redirect(request.get_param_value("to"),
                          std::stoi(request.get_param_value("status")));
  };
  server.server().Get("/moved", redirect);
  server.server().Post("/moved", redirect);
  struct Case {
    int status;
    const char* body;  // null: a GET
    const char* method_after;
    const char* body_after;
  } cases[] = {
      {301, "a=1", "GET", ""},     {302, "a=1", "GET", ""},     {303, "a=1", "GET", ""},
      {307, "a=1", "POST", "a=1"}, {308, "a=1", "POST", "a=1"}, {302, nullptr, "GET", ""},
  };
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const size_t before = server.requests().size();
    const std::string start = server.url("/moved?status=" + std::to_string(c.status) + "&to=/echo");
    // A null body sends a plain GET to /moved, which the last case checks with 302.
    load_and_wait(browser, client, start, c.body, c.body ? std::strlen(c.body) : 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), before + 1) << "the redirect itself is not recorded";
    EXPECT_EQ(requests.back().path, "/echo");
    EXPECT_EQ(requests.back().method, c.method_after);
    EXPECT_EQ(requests.back().body, c.body_after);
    EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/echo"));
    EXPECT_EQ(client.title, "Echo");
  }
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(NavigationTest, BackForwardAndReloadActOnTheHistory) {
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  // open loads /a and this loads /b, so the history holds two entries. The last event's numbers go
  // from 0 1 0 to 0 0 1 after going back, and are 0 1 0 again after the reload.
  load_and_wait(browser, client, server.url("/b"));
  EXPECT_EQ(client.events.back(), "loading 0 1 0");

  // ends is taken once, and each later wait expects one more ended load than the step before.
  const int ends = client.load_ends;
  cefvemo_go_back(browser);
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > ends && !client.loading; }));
  EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/a"));
  EXPECT_EQ(client.title, "Page A");
  EXPECT_EQ(client.events.back(), "loading 0 0 1");

  cefvemo_go_forward(browser);
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > ends + 1 && !client.loading; }));
  EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/b"));

  cefvemo_reload(browser);
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > ends + 2 && !client.loading; }));
  EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/b"));
  EXPECT_EQ(client.events.back(), "loading 0 1 0");

  std::vector<std::string> paths;
  for (const auto& r : server.requests()) paths.push_back(r.path);
  // Back, forward and reload each send a new request, so two pages give five recorded requests.
  EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/b", "/a", "/b", "/b"}));

  // At the ends of the history nothing happens.
  cefvemo_go_forward(browser);
  // A few units of work give any load started by go_forward a chance to send its request before
  // the count is checked.
  zvtest::pump(5);
  EXPECT_EQ(server.requests().size(), 5u);
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(NavigationTest, StopAbortsTheLoadInProgress) {
  std::mutex m;
  std::condition_variable cv;
  bool release_slow = false;
  std::atomic<bool> slow_started{false};
  // The handler runs on a server thread and blocks until release_slow is set or 30 seconds pass.
  // That keeps the load in progress when stop is called, and slow_started tells the test the
  // request has arrived.
  server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
    slow_started = true;
    std::unique_lock lock(m);
    cv.wait_for(lock, std::chrono::seconds(30), [&] { return release_slow; });
    response.set_content("<title>late</title>", "text/html");
  });
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  cefvemo_load_url(browser, server.url("/slow").c_str(), nullptr, 0, nullptr, 0);
  ASSERT_TRUE(zvtest::pump_until([&] { return slow_started.load(); }));
  cefvemo_stop(browser);
  // Stop ends the load as a load error, -3 reported with net::ERR_ABORTED, and the page keeps /a.
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_errors == 1 && !client.loading; }));
  EXPECT_EQ(client.last_error, -3);
  EXPECT_TRUE(client.saw("load_error -3 net::ERR_ABORTED"));
  EXPECT_EQ(take(cefvemo_get_url(browser)), server.url("/a")) << "the page stays";
  {
    // Releasing the handler after the stop lets its late response arrive. After 20 units of work
    // the title must still not be "late".
    std::lock_guard lock(m);
    release_slow = true;
  }
  cv.notify_all();
  zvtest::pump(20);
  EXPECT_NE(client.title, "late");
  EXPECT_TRUE(close_and_release(client, browser));
}

TEST_F(NavigationTest, UnreachableHostReportsANetError) {
  TestClient client;
  // Port 1 on loopback: nothing listens there.
  cef_browser_t* browser = open(client, "http://127.0.0.1:1/");
  // open returns with the failed load already counted, so the error can be checked at once.
  EXPECT_EQ(client.load_errors, 1);
  EXPECT_EQ(client.last_error, -102);
  EXPECT_TRUE(client.saw("load_error -102 net::ERR_CONNECTION_REFUSED"));
  EXPECT_TRUE(close_and_release(client, browser));
}

struct SourceVisitor : zvtest::TestObject<cef_string_visitor_t> {
  std::string text;
  int visits = 0;
  SourceVisitor() {
    // The visit callback keeps the delivered text as UTF-8 and counts its calls, so tests can see
    // whether and how often the source arrived.
    cef.visit = [](cef_string_visitor_t* self, const cef_string_t* string) {
      auto* v = static_cast<SourceVisitor*>(of(self));
      v->text = utils::to_utf8(string);
      v->visits++;
    };
  }
};

TEST_F(NavigationTest, GetTextDeliversTheHtmlSourceLater) {
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  SourceVisitor visitor;
  cefvemo_get_text(browser, &visitor.cef);
  // cefvemo_get_text returns before the visitor is called, so the count is zero here and the test
  // pumps until it is one.
  EXPECT_EQ(visitor.visits, 0) << "the source arrives on a later unit of work";
  ASSERT_TRUE(zvtest::pump_until([&] { return visitor.visits == 1; }));
  EXPECT_EQ(visitor.text, "<html><head><title>Page A</title></head><body><p>a</p></body></html>");
  EXPECT_TRUE(close_and_release(client, browser));

  SourceVisitor wrong;
  wrong.cef.base.size = 47;
  // A visitor whose size field reads 47 is refused with a fatal stop comparing 47 with 48.
  // EXPECT_DEATH therefore runs the call in a child process.
  EXPECT_DEATH(cefvemo_get_text(browser, &wrong.cef), "left: 47\n right: 48");
}

TEST_F(NavigationTest, DocumentsFromTextDataFilesAndAboutBlank) {
  const auto file =
      std::filesystem::temp_directory_path() / ("zv-page-" + std::to_string(getpid()) + ".html");
  std::ofstream(file) << "<title>From a file</title>";
  struct Case {
    std::string url;
    std::string title;
  } cases[] = {
      {"data:text/html,<title>Data%20page</title>", "Data page"},
      {"data:text/html;base64,PHRpdGxlPkI2NDwvdGl0bGU+", "B64"},
      {"file://" + file.string(), "From a file"},
      {"about:blank", "about:blank"},
  };
  TestClient client;
  cef_browser_t* browser = open(client, server.url("/a"));
  for (const Case& c : cases) {
    load_and_wait(browser, client, c.url);
    EXPECT_EQ(client.title, c.title) << c.url;
    // cefvemo_get_url reports each data, file and about URL exactly as it was given.
    EXPECT_EQ(take(cefvemo_get_url(browser)), c.url);
  }
  std::filesystem::remove(file);

  const int ends = client.load_ends;
  // Loaded text is shown at a fixed address. get_text later returns the same source, non-ASCII
  // title bytes included.
  cefvemo_load_text(browser, "<html><title>Text \xE2\x9C\x93</title><body>t</body></html>");
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > ends && !client.loading; }));
  EXPECT_EQ(client.title, "Text \xE2\x9C\x93");
  EXPECT_EQ(take(cefvemo_get_url(browser)), "http://zorvan/");
  SourceVisitor visitor;
  cefvemo_get_text(browser, &visitor.cef);
  ASSERT_TRUE(zvtest::pump_until([&] { return visitor.visits == 1; }));
  EXPECT_EQ(visitor.text, "<html><title>Text \xE2\x9C\x93</title><body>t</body></html>");
  EXPECT_TRUE(close_and_release(client, browser));
}

// A browser table without a main frame, as no real engine hands out.
struct FramelessBrowser : zvtest::TestObject<cef_browser_t> {
  FramelessBrowser() {
    // Only get_main_frame is set, and it returns null, so each export below meets a browser with
    // no frame.
    cef.get_main_frame = [](cef_browser_t*) -> cef_frame_t* { return nullptr; };
  }
};

TEST(Navigation, ABrowserWithoutMainFrameIsLeftAlone) {
  FramelessBrowser browser;
  // Even without a frame, get_url returns an allocated empty string, which is freed like any
  // other.
  cef_string_userfree_utf8_t url = cefvemo_get_url(&browser.cef);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->length, 0u);
  cefvemo_cef_string_free(url);
  cefvemo_load_url(&browser.cef, "http://127.0.0.1:1/", "x", 1, "A: b", 1);
  cefvemo_load_text(&browser.cef, "text");
  SourceVisitor visitor;
  cefvemo_get_text(&browser.cef, &visitor.cef);
  EXPECT_EQ(visitor.visits, 0);
  // After every call refs is still 1, so none of the exports left the browser's reference count
  // changed.
  EXPECT_EQ(browser.refs, 1);
}

// Each conversion returns a string that cefvemo_cef_string_free releases. Null and empty inputs
// give an empty string rather than null, and freeing null is accepted.
TEST(HostStrings, EveryTextExportReturnsAFreeableString) {
  const utils::CefString text = utils::cef_string("caf\xC3\xA9 \xF0\x9F\x98\x80");
  cef_string_userfree_utf8_t s = cefvemo_cefstring_to_java(text.get());
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->str, "caf\xC3\xA9 \xF0\x9F\x98\x80");
  cefvemo_cef_string_free(s);

  const cef_string_t empty{};
  for (const cef_string_t* input : {static_cast<const cef_string_t*>(nullptr), &empty}) {
    s = cefvemo_cefstring_to_java(input);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->length, 0u);
    cefvemo_cef_string_free(s);
  }
  cefvemo_cef_string_free(nullptr);

  // A new request has no URL, so its text is empty. After set_url it is that URL, and the request
  // is released at the end.
  cef_request_t* request = cef_request_create();
  s = cefvemo_request_to_java(request);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, 0u) << "a request without URL";
  cefvemo_cef_string_free(s);
  const utils::CefString url = utils::cef_string("http://127.0.0.1/x?y=1");
  request->set_url(request, url.get());
  s = cefvemo_request_to_java(request);
  EXPECT_STREQ(s->str, "http://127.0.0.1/x?y=1");
  cefvemo_cef_string_free(s);
  zvtest::release(request);
}

}  // namespace
