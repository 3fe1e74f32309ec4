// Cookies through the real bridge and engine: cookies the host sets are sent
// by page loads on a loopback server and visited, cookies the server sets
// are visited with their flags, visits stop, delete and release their
// visitor, expiry and deletion, and persistence across engine processes in
// a cache folder. Host names under ".localhost" reach 127.0.0.1 too, which
// lets one loopback server stand for several sites.
// The exact cookie structure the exports write is read by a recording
// manager put in place of the engine's.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cefwork/test_hooks.h"
#include "support/engine_fixture.h"
#include "support/http_server.h"
#include "utils/cef_string.h"

namespace {

namespace fs = std::filesystem;
using zvtest::EngineTest;
using zvtest::HttpServer;
using zvtest::TestClient;
using Names = std::set<std::string>;

// Exercises the bridge's cookie exports, both against a running engine and against a recording
// manager. CookieTest starts the engine on a cache folder named after the process id, and serves
// /login, /set and every other path from one loopback server. Its load() reports the Cookie header
// that a page load sent, while visit() and every_cookie() read what the store holds through
// CookieVisitor. A restart means closing the browser, then shutdown, then start() on the same
// folder. CookieExports instead puts RecordingManager in place of the engine's manager and checks
// what each export hands it.
const std::string kCafe = "caf\xC3\xA9";                     // café
const std::string kNaive = "na\xC3\xAFve \xF0\x9F\x98\x80";  // naïve 😀

// Whole seconds, because duration_cast truncates: a clock at 1700000000.7 gives 1700000000.
double now() {
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// Now to the microsecond, as the engine's cookie times are kept.
double precise_now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads every byte; a file that cannot be opened gives an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string take(cef_string_userfree_utf8_t s) {
  // Copies the text, then frees the engine's copy; a null result or a null str gives an empty
  // string.
  std::string text = s && s->str ? std::string(s->str, s->length) : std::string();
  cefvemo_cef_string_free(s);
  return text;
}

// A snapshot of one visited cookie, taken during the visit, because the cookie's strings are not
// kept after it.
struct Visited {
  std::string name, value, domain, path;
  int secure = 0, httponly = 0, has_expires = 0;
  cef_time_t expires{};
  double creation = 0, last_access = 0;  // seconds since the epoch
  int count = 0, total = 0;
};

// A visitor as the Java host writes one: the name through
// cefvemo_cookie_to_java given the cookie pointer, the value through
// cefvemo_cookie_value.
struct CookieVisitor : zvtest::TestObject<cef_cookie_visitor_t> {
  std::vector<Visited> seen;
  // 0 never stops a visit, because at least one cookie has been recorded by the time the
  // comparison runs.
  int stop_at = 0;  // visit number (1-based) that returns 0
  Names remove;     // names whose deletion the visitor asks for

  CookieVisitor() {
    cef.visit = [](cef_cookie_visitor_t* self, const cef_cookie_t* c, int count, int total,
                   int* delete_cookie) {
      auto* v = static_cast<CookieVisitor*>(of(self));
      Visited r;
      r.name = take(cefvemo_cookie_to_java(reinterpret_cast<const cef_string_t*>(c)));
      r.value = take(cefvemo_cookie_value(c));
      r.domain = utils::to_utf8(&c->domain);
      r.path = utils::to_utf8(&c->path);
      r.secure = c->secure;
      r.httponly = c->httponly;
      r.has_expires = c->has_expires;
      r.expires = c->expires;
      // Converts the engine's calendar times into seconds so they can be compared as numbers.
      cef_time_to_doublet(&c->creation, &r.creation);
      cef_time_to_doublet(&c->last_access, &r.last_access);
      r.count = count;
      r.total = total;
      v->seen.push_back(r);
      // Asks for the current cookie's deletion; the visit still goes on unless this visit also
      // stops it.
      if (v->remove.count(r.name)) *delete_cookie = 1;
      // With stop_at 2, the first visit returns 1 and the second returns 0, ending the visit after
      // two cookies.
      return static_cast<int>(v->seen.size()) == v->stop_at ? 0 : 1;
    };
  }
  // A nameless cookie appears as "=value", as the "=v" checks below expect.
  Names pairs() const {
    Names out;
    for (const Visited& r : seen) out.insert(r.name + "=" + r.value);
    return out;
  }
  // Matches on name alone and returns the first match in visit order, even when the same name
  // exists on several paths.
  const Visited* find(const std::string& name) const {
    for (const Visited& r : seen)
      if (r.name == name) return &r;
    return nullptr;
  }
};

class CookieTest : public EngineTest {
 protected:
  void SetUp() override {
    // One folder per process id, emptied first so that nothing left by an earlier run is read.
    cache = fs::temp_directory_path() / ("zv-cookies-" + std::to_string(getpid()));
    fs::remove_all(cache);
    start(cache.string());
    // What follows the prefix is the server's port, which url() puts between any host name and a
    // path.
    port = server.url("").substr(std::string("http://127.0.0.1:").size());
    server.server().Get("/login",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          server.record(request);
                          response.set_header("Set-Cookie", "sid=abc; Path=/; HttpOnly");
                          response.set_header("Set-Cookie", "pref=x; Max-Age=3600; Path=/");
                          // Max-Age=0 removes any cookie of that name, domain and path already
                          // kept, as ServerCookiesAreKeptWithTheirFlags checks.
                          response.set_header("Set-Cookie", "gone=1; Max-Age=0; Path=/");
                          response.set_content("<title>in</title>", "text/html");
                        });
    // Sends the Set-Cookie header given as the parameter "c", and
    // redirects to the parameter "to" when there is one.
    server.server().Get("/set",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          server.record(request);
                          // The parameter's text becomes the whole header, attributes included.
                          response.set_header("Set-Cookie", request.get_param_value("c"));
                          if (request.has_param("to"))
                            response.set_redirect(request.get_param_value("to"));
                          else
                            response.set_content("<title>set</title>", "text/html");
                        });
    // Registered after /login and /set, which httplib tries first, so this handler catches only
    // the remaining paths.
    server.server().Get(R"(/.*)",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          server.record(request);
                          response.set_content("<title>page</title>", "text/html");
                        });
  }
  void TearDown() override {
    // A browser left open by a test is closed before the base fixture's teardown.
    if (browser) close_and_release(client, browser);
    EngineTest::TearDown();
    fs::remove_all(cache);
  }

  void start(const std::string& folder) {
    // An empty folder gives "cache_path=", the case WithoutCacheFolderNothingIsKept relies on.
    const std::string options = std::string(ZV_SUBP_VERSION) + ";cache_path=" + folder;
    cefvemo_init(&app.cef, zvtest::engine_dir().c_str(), options.c_str(), 0);
    zvtest::pump(1);
  }

  std::string url(const std::string& host, const std::string& path) const {
    return "http://" + host + ":" + port + path;
  }

  // Loads `address` and returns the cookies its request carried.
  Names load(const std::string& address) {
    // The browser is opened on an empty address the first time it is needed and reused after that.
    if (!browser) browser = open(client, "");
    // Counts are taken before the load, so both the wait and the one-request check concern only
    // this load.
    const int before = client.load_ends + client.load_errors;
    const size_t requests = server.requests().size();
    cefvemo_load_url(browser, address.c_str(), nullptr, 0, nullptr, 0);
    EXPECT_TRUE(zvtest::pump_until([&] {
      return client.load_ends + client.load_errors > before && !client.loading;
    })) << address;
    const auto all = server.requests();
    // A redirect or a load that made no request fails here, because every address must give
    // exactly one request.
    if (all.size() != requests + 1) {
      ADD_FAILURE() << "one request expected for " << address;
      return {};
    }
    Names sent;
    // Each header is split on ';' and leading spaces are removed: "a=1; b=2" gives {"a=1", "b=2"}.
    for (const std::string& header : all.back().header_values("Cookie")) {
      std::stringstream parts(header);
      for (std::string part; std::getline(parts, part, ';');)
        sent.insert(part.substr(part.find_first_not_of(' ')));
    }
    return sent;
  }

  // Visits the cookies of `address`: none before the call returns, the
  // visitor released once when the visit is over.
  void visit(const std::string& address, CookieVisitor& visitor) {
    // 1 means the visit was started; 0 means no visit will take place.
    ASSERT_EQ(cefvemo_get_cookie(address.c_str(), &visitor.cef), 1) << address;
    EXPECT_TRUE(visitor.seen.empty()) << "visits come later, in message-loop work";
    ASSERT_TRUE(zvtest::pump_until([&] { return visitor.refs == 0; })) << address;
    // Two more rounds give a second release time to happen, which the check below would then
    // catch.
    zvtest::pump(2);
    EXPECT_EQ(visitor.refs, 0) << "released once";
  }
  Names visited(const std::string& address) {
    CookieVisitor visitor;
    visit(address, visitor);
    return visitor.pairs();
  }

  // Every cookie, through the manager's visit_all_cookies (which, unlike a
  // visit for a URL, is no use of the cookies), by name, domain and path.
  std::map<std::string, Visited> every_cookie() {
    CookieVisitor visitor;
    // The manager comes with a reference of its own, released once the visit is started.
    cef_cookie_manager_t* manager = cef_cookie_manager_get_global_manager(nullptr);
    EXPECT_NE(manager, nullptr);
    if (!manager) return {};
    // The visitor's one reference goes with it, as cefvemo_get_cookie passes it.
    EXPECT_EQ(manager->visit_all_cookies(manager, &visitor.cef), 1);
    manager->base.release(&manager->base);
    EXPECT_TRUE(zvtest::pump_until([&] { return visitor.refs == 0; }));
    std::map<std::string, Visited> all;
    for (const Visited& v : visitor.seen) all[v.name + "@" + v.domain + v.path] = v;
    return all;
  }

  int set(const std::string& address, const std::string& name, const std::string& value,
          const char* domain = nullptr, const char* path = nullptr, int secure = 0,
          int httponly = 0, double expires = -1.0) {
    // An expiry of -1.0 asks for a session cookie, while 0.0 is an expiry at the epoch, as
    // SetCookieWritesTheCookieMembers shows through has_expires 0 and 1.
    return cefvemo_set_cookie(address.c_str(), name.c_str(), value.c_str(), domain, path, secure,
                              httponly, expires);
  }

  fs::path cache;
  HttpServer server;
  std::string port;
  TestClient client;
  cef_browser_t* browser = nullptr;
};

TEST_F(CookieTest, HostCookiesAreSentWhereTheyMatchAndVisitedAlike) {
  const std::string site = "site.localhost";
  ASSERT_EQ(set(url(site, "/"), "host", "1"), 1);
  ASSERT_EQ(set(url(site, "/"), "dom", "2", "site.localhost", "/"), 1);
  ASSERT_EQ(set(url(site, "/docs/index"), "deep", "3"), 1);  // default path /docs
  // Secure and set over https: absent from every http load, and visited only for the https URL
  // checked below.
  ASSERT_EQ(set("https://site.localhost/", "sec", "4", nullptr, "/", 1), 1);
  ASSERT_EQ(set(url("127.0.0.1", "/"), "ip", "5"), 1);
  ASSERT_EQ(set(url(site, "/"), kCafe, kNaive), 1);
  // HTTP-only cookies are still visited, because the get export asks the manager to include them.
  ASSERT_EQ(set(url(site, "/"), "ho", "6", nullptr, "/", 0, 1, now() + 3600), 1);

  const Names top = {"host=1", "dom=2", kCafe + "=" + kNaive, "ho=6"};
  Names docs = top;
  docs.insert("deep=3");
  struct Case {
    std::string url;
    Names cookies;
  } cases[] = {
      {url(site, "/page"), top},
      {url(site, "/docs"), docs},
      {url(site, "/docs/x"), docs},
      {url(site, "/docsx"), top},
      {url("a.site.localhost", "/page"), {"dom=2"}},
      {url("other.localhost", "/page"), {}},
      {url("127.0.0.1", "/page"), {"ip=5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.url), c.cookies) << "sent to " << c.url;
    EXPECT_EQ(visited(c.url), c.cookies) << "visited for " << c.url;
  }
  Names secure = top;
  secure.insert("sec=4");
  EXPECT_EQ(visited("https://site.localhost/page"), secure);

  CookieVisitor visitor;
  visit(url(site, "/"), visitor);
  ASSERT_NE(visitor.find("dom"), nullptr);
  // A cookie set with a domain is reported with a leading dot, and a host-only cookie without one.
  EXPECT_EQ(visitor.find("dom")->domain, ".site.localhost");
  EXPECT_EQ(visitor.find("host")->domain, "site.localhost");
  EXPECT_EQ(visitor.find("ho")->httponly, 1);
  EXPECT_EQ(visitor.find(kCafe)->value, kNaive);
}

TEST_F(CookieTest, ServerCookiesAreKeptWithTheirFlags) {
  ASSERT_EQ(set(url("127.0.0.1", "/"), "gone", "old", nullptr, "/"), 1);
  // The login response adds sid and pref and, through its Max-Age=0 header, removes the "gone"
  // cookie set just above.
  load(url("127.0.0.1", "/login"));
  CookieVisitor visitor;
  visit(url("127.0.0.1", "/"), visitor);
  EXPECT_EQ(visitor.pairs(), (Names{"sid=abc", "pref=x"})) << "Max-Age=0 removed 'gone'";
  const Visited* sid = visitor.find("sid");
  const Visited* pref = visitor.find("pref");
  ASSERT_TRUE(sid && pref);
  EXPECT_EQ(sid->httponly, 1);
  EXPECT_EQ(sid->has_expires, 0);
  EXPECT_EQ(pref->httponly, 0);
  ASSERT_EQ(pref->has_expires, 1);
  double expires = 0;
  ASSERT_EQ(cef_time_to_doublet(&pref->expires, &expires), 1);
  // A loose bound, because the engine stamps the expiry when the response arrives, which may be
  // well after now() on a slow run.
  EXPECT_NEAR(expires, now() + 3600, 120);
  EXPECT_EQ(load(url("127.0.0.1", "/next")), (Names{"sid=abc", "pref=x"}));
}

TEST_F(CookieTest, VisitsCountStopDeleteAndReleaseTheirVisitor) {
  const std::string site = url("site.localhost", "/");
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(set(site, name, "v", nullptr, "/"), 1);
  ASSERT_EQ(set(site, "p", "v", nullptr, "/x"), 1);

  CookieVisitor longest;
  // From /x/y all four cookies match: p on /x, and a, b and c on /.
  visit(url("site.localhost", "/x/y"), longest);
  ASSERT_EQ(longest.seen.size(), 4u);
  EXPECT_EQ(longest.seen[0].name, "p") << "longer paths first";

  CookieVisitor stopping;
  // For "/", p is out of path, so the visit has 3 cookies; it deletes a, the first, and stops at
  // the second, so c is never reached.
  stopping.stop_at = 2;
  stopping.remove = {"a"};
  visit(site, stopping);
  ASSERT_EQ(stopping.seen.size(), 2u);
  EXPECT_EQ(stopping.seen[0].name, "a");
  // count starts at 0 and total is the number of matching cookies, so the second cookie of three
  // shows 1 of 3.
  EXPECT_EQ(stopping.seen[0].count, 0);
  EXPECT_EQ(stopping.seen[1].count, 1);
  EXPECT_EQ(stopping.seen[1].total, 3);
  // Only a went: b was visited without deletion, and c was not visited.
  EXPECT_EQ(visited(site), (Names{"b=v", "c=v"}));
  EXPECT_EQ(load(site), (Names{"b=v", "c=v"}));

  CookieVisitor none;
  visit(url("nobody.localhost", "/"), none);
  EXPECT_TRUE(none.seen.empty());

  // Each of these is refused at once with 0, and the visitor's reference is dropped before the
  // call returns.
  for (const char* bad : {"", "not a url", "ftp://site.localhost/", "http://", "file:///tmp/x"}) {
    CookieVisitor visitor;
    EXPECT_EQ(cefvemo_get_cookie(bad, &visitor.cef), 0) << bad;
    EXPECT_EQ(visitor.refs, 0) << "released at once: " << bad;
    EXPECT_EQ(set(bad, "n", "v"), 0) << bad;
  }
  EXPECT_EQ(cefvemo_get_cookie(site.c_str(), nullptr), 0);
}

TEST_F(CookieTest, ExpiryKeepsDatesEndsSessionsAndRemovesExpired) {
  const std::string site = url("site.localhost", "/");
  // Whole seconds, so the expiry can come back exactly equal in the check at the end.
  const double later = std::floor(now()) + 86400;
  ASSERT_EQ(set(site, "session", "s", nullptr, "/"), 1);
  ASSERT_EQ(set(site, "later", "l", nullptr, "/", 0, 0, later), 1);
  ASSERT_EQ(set(site, "epoch", "e", nullptr, "/"), 1);
  ASSERT_EQ(set(site, "past", "p", nullptr, "/"), 1);
  // This second "past" cookie lives on /other and survives the expired "past" below, because
  // deletion needs the name, domain and path to match.
  ASSERT_EQ(set(site, "past", "other path", nullptr, "/other"), 1);
  // Expired ones are accepted and remove the cookie of the same name,
  // domain and path.
  EXPECT_EQ(set(site, "epoch", "e", nullptr, "/", 0, 0, 0.0), 1);
  EXPECT_EQ(set(site, "past", "p", nullptr, "/", 0, 0, now() - 60), 1);
  // Expired on arrival with no cookie to replace, so nothing is stored, yet the result is still 1.
  EXPECT_EQ(set(site, "never", "n", nullptr, "/", 0, 0, now() - 60), 1);

  CookieVisitor visitor;
  // Visiting for /other shows the "/" cookies and the /other one together.
  visit(url("site.localhost", "/other"), visitor);
  EXPECT_EQ(visitor.pairs(), (Names{"session=s", "later=l", "past=other path"}));
  const Visited* session = visitor.find("session");
  const Visited* kept = visitor.find("later");
  ASSERT_TRUE(session && kept);
  EXPECT_EQ(session->has_expires, 0);
  // A session cookie's expiry is all zeros, which is why the year is 0.
  EXPECT_EQ(session->expires.year, 0);
  ASSERT_EQ(kept->has_expires, 1);
  double expires = 0;
  ASSERT_EQ(cef_time_to_doublet(&kept->expires, &expires), 1);
  EXPECT_EQ(expires, later);
  // A load of "/" does not send the cookie kept on /other.
  EXPECT_EQ(load(site), (Names{"session=s", "later=l"}));
}

TEST_F(CookieTest, DeleteRemovesEveryCookieAndItsFile) {
  const std::string site = url("127.0.0.1", "/");
  ASSERT_EQ(set(site, "session", "s"), 1);
  ASSERT_EQ(set(site, "kept", "k", nullptr, "/", 0, 1, now() + 3600), 1);
  load(url("127.0.0.1", "/login"));
  // The two set here plus sid and pref from the login; "gone" was removed.
  EXPECT_EQ(visited(site).size(), 4u);

  cefvemo_delete_cookies();
  EXPECT_TRUE(visited(site).empty());
  EXPECT_TRUE(load(site).empty());
  EXPECT_FALSE(fs::exists(cache / "cookies.sqlite")) << "deletion reached the disk";
  close_and_release(client, browser);
  browser = nullptr;
  // Restarting on the same folder shows that nothing was left to read back.
  cefvemo_shutdown();
  start(cache.string());
  EXPECT_TRUE(visited(site).empty());
}

TEST_F(CookieTest, HostCookieRules) {
  const std::string site = url("site.localhost", "/docs/page");
  struct Case {
    std::string url, name, value;
    const char* domain;
    const char* path;
    int secure;
    int result;
    std::string domain_seen, path_seen;  // when set
  } cases[] = {
      {site, "plain", "v", nullptr, nullptr, 0, 1, "site.localhost", "/docs"},
      {site, "dotted", "v", ".SITE.localhost", "/", 0, 1, ".site.localhost", "/"},
      {url("a.site.localhost", "/"), "parent", "v", "site.localhost", "/", 0, 1, ".site.localhost",
       "/"},
      {url("127.0.0.1", "/"), "address", "v", "127.0.0.1", "/", 0, 1, "127.0.0.1", "/"},
      {site, "sibling", "v", "other.localhost", "/", 0, 0, "", ""},
      {site, "child", "v", "a.site.localhost", "/", 0, 0, "", ""},
      {site, "label", "v", "localhost", "/", 0, 0, "", ""},
      {url("127.0.0.1", "/"), "suffix", "v", "0.0.1", "/", 0, 0, "", ""},
      {site, "insecure", "v", nullptr, "/", 1, 0, "", ""},
      {site, "relative", "v", nullptr, "docs", 0, 0, "", ""},
      {site, "", "v", nullptr, "/", 0, 1, "site.localhost", "/"},
      {site, "a=b", "v", nullptr, "/", 0, 0, "", ""},
      {site, "semi", "a;b", nullptr, "/", 0, 0, "", ""},
      {site, "tab", "a\tb", nullptr, "/", 0, 0, "", ""},
      {site, "line", "a\nb", nullptr, "/", 0, 0, "", ""},
      {site, "huge", std::string(5000, 'x'), nullptr, "/", 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set(c.url, c.name, c.value, c.domain, c.path, c.secure), c.result) << c.name;
    if (!c.result) continue;
    CookieVisitor visitor;
    visit(c.url, visitor);
    const Visited* v = visitor.find(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->domain, c.domain_seen) << c.name;
    EXPECT_EQ(v->path, c.path_seen) << c.name;
  }
  EXPECT_EQ(visited(url("site.localhost", "/docs/page")),
            (Names{"plain=v", "dotted=v", "parent=v", "=v"}));
  // Only the cookies set with a domain reach a sibling subdomain.
  EXPECT_EQ(visited(url("b.site.localhost", "/docs/page")), (Names{"dotted=v", "parent=v"}));
}

// Percent-encodes a query parameter.
std::string query_text(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Letters, digits, '-', '_' and '.' pass as they are; every other byte is encoded, so "a=b; P"
    // becomes "a%3Db%3B%20P".
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: the byte 0xC3 gives "%C3".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Whether the parts of a Cookie header hold one named `name` (a part
// without '=' is a cookie without a name).
bool sends(const Names& parts, const std::string& name) {
  for (const std::string& part : parts) {
    const size_t eq = part.find('=');
    // A part without '=' counts as a cookie with an empty name, so "server-bare" matches the name
    // "".
    if ((eq == std::string::npos ? std::string() : part.substr(0, eq)) == name) return true;
  }
  return false;
}

// Cookies set by the host or by a server's Set-Cookie header: which are
// kept, which URLs they are visited for and sent to and which not, their
// creation and last-access times, and all of it again after the engine
// restarts on the same cache folder. Hosts under ".localhost" are served on
// loopback; the others are only visited.
TEST_F(CookieTest, CookieCasesHoldAcrossARestart) {
  const std::string site = "site.localhost";
  struct Case {
    const char* what;
    std::string set_url;
    const char* header;       // the server's Set-Cookie at set_url; null: the host sets the cookie
    std::string name, value;  // set by the host, or kept from the header
    const char* domain;       // given by the host
    bool kept;
    std::vector<std::string> reaches, misses;
    int secure = 0;  // set by the host as Secure
  } cases[] = {
      {"names differ in case (host)",
       url(site, "/"),
       nullptr,
       "ID",
       "upper",
       nullptr,
       true,
       {url(site, "/")},
       {}},
      {"names differ in case (host)",
       url(site, "/"),
       nullptr,
       "id",
       "lower",
       nullptr,
       true,
       {url(site, "/")},
       {}},
      {"names differ in case (server)",
       url(site, "/"),
       "Srv=upper; Path=/",
       "Srv",
       "upper",
       nullptr,
       true,
       {url(site, "/")},
       {}},
      {"names differ in case (server)",
       url(site, "/"),
       "srv=lower; Path=/",
       "srv",
       "lower",
       nullptr,
       true,
       {url(site, "/")},
       {}},
      {"no name (host)",
       url("bare.localhost", "/"),
       nullptr,
       "",
       "host-bare",
       nullptr,
       true,
       {url("bare.localhost", "/")},
       {url("a.bare.localhost", "/")}},
      {"no name (server)",
       url("server-bare.localhost", "/"),
       "server-bare; Path=/",
       "",
       "server-bare",
       nullptr,
       true,
       {url("server-bare.localhost", "/")},
       {}},
      {"no name, '=' in the value",
       url(site, "/"),
       nullptr,
       "",
       "a=b",
       nullptr,
       false,
       {},
       {url(site, "/")}},
      {"public suffix co.uk",
       "http://shop.example.co.uk/",
       nullptr,
       "suffix",
       "1",
       "co.uk",
       false,
       {},
       {"http://shop.example.co.uk/", "http://other.co.uk/"}},
      {"public suffix com",
       "http://www.example.com/",
       nullptr,
       "tld",
       "1",
       "com",
       false,
       {},
       {"http://www.example.com/"}},
      {"registrable domain under co.uk",
       "http://shop.example.co.uk/",
       nullptr,
       "registrable",
       "1",
       "example.co.uk",
       true,
       {"http://www.example.co.uk/"},
       {"http://other.co.uk/"}},
      {"top-level domain (server)",
       url("a.site.localhost", "/"),
       "tld=1; Domain=localhost",
       "tld",
       "1",
       nullptr,
       false,
       {},
       {url("a.site.localhost", "/"), url("other.localhost", "/")}},
      {"host-only (server)",
       url("a.site.localhost", "/"),
       "only=1; Path=/",
       "only",
       "1",
       nullptr,
       true,
       {url("a.site.localhost", "/")},
       {url("b.a.site.localhost", "/"), url(site, "/")}},
      {"domain (server)",
       url("a.site.localhost", "/"),
       "wide=1; Domain=site.localhost; Path=/",
       "wide",
       "1",
       nullptr,
       true,
       {url(site, "/"), url("b.site.localhost", "/")},
       {url("other.localhost", "/")}},
      {"domain in capitals (server)",
       url("a.site.localhost", "/"),
       "caps=1; Path=/; DOMAIN = SITE.Localhost",
       "caps",
       "1",
       nullptr,
       true,
       {url("b.site.localhost", "/")},
       {url("other.localhost", "/")}},
      {"another site's domain (server)",
       url("a.site.localhost", "/"),
       "foreign=1; Domain=other.localhost; Path=/",
       "foreign",
       "1",
       nullptr,
       false,
       {},
       {url("other.localhost", "/")}},
      {"HTTP-only, SameSite (server)",
       url(site, "/"),
       "strict=1; Path=/; HttpOnly; SameSite=Strict",
       "strict",
       "1",
       nullptr,
       true,
       {url(site, "/")},
       {}},
      {"Secure (host)",
       "https://site.localhost/",
       nullptr,
       "safe",
       "1",
       nullptr,
       true,
       {"https://site.localhost/"},
       {url(site, "/")},
       1},
      {"control character (server)",
       url(site, "/"),
       "ctl=a\x01z; Path=/",
       "ctl",
       "a\x01z",
       nullptr,
       false,
       {},
       {url(site, "/")}},
  };
  const auto reachable = [](const std::string& u) {
    return u.find(".localhost:") != std::string::npos;
  };

  // Servers first, so that the host's cookies are not used by those loads.
  const double began = precise_now();
  for (const Case& c : cases) {
    // The header travels percent-encoded in the /set query and is sent back as the response's
    // Set-Cookie.
    if (c.header) load(c.set_url + "set?c=" + query_text(c.header));
  }
  // These times bound the creation of the cookies each group set.
  const double servers_done = precise_now();
  for (const Case& c : cases) {
    if (!c.header) {
      // The export should give 1 for exactly the cases whose cookie is expected to be kept.
      EXPECT_EQ(set(c.set_url, c.name, c.value, c.domain, "/", c.secure), c.kept ? 1 : 0) << c.what;
    }
  }
  const double set_done = precise_now();

  // Matched on name and value, because name alone is not enough: "ID" and "id" are separate
  // cookies, and "tld" appears in two cases.
  const auto find = [](const std::map<std::string, Visited>& all, const Case& c) {
    for (const auto& [key, v] : all)
      if (v.name == c.name && v.value == c.value) return &v;
    return static_cast<const Visited*>(nullptr);
  };
  std::map<std::string, Visited> before_use = every_cookie();
  for (const Case& c : cases) {
    const Visited* v = find(before_use, c);
    ASSERT_EQ(v != nullptr, c.kept) << c.what;
    if (!v) continue;
    EXPECT_EQ(v->secure, c.secure) << c.what;
    // Cookies set by the host pass httponly 0, so only a server header containing HttpOnly should
    // give 1.
    EXPECT_EQ(v->httponly, c.header && std::string(c.header).find("HttpOnly") != std::string::npos)
        << c.what;
    // Reported to the millisecond.
    EXPECT_GE(v->creation, std::floor(began * 1000) / 1000) << c.what;
    // The 0.001 leaves room for the reported time to round past the upper bound.
    EXPECT_LE(v->creation, (c.header ? servers_done : set_done) + 0.001) << c.what;
    EXPECT_GE(v->last_access, v->creation) << c.what;
    if (!c.header) {
      // A cookie set by the host has not been used by any load yet, so its last access is still
      // its creation.
      EXPECT_EQ(v->last_access, v->creation) << c.what << ": not used yet";
    }
  }

  // Sending cookies is using them; setting one again keeps its creation.
  const double use = precise_now();
  // This load uses the site's cookies, which moves their last access forward.
  const Names sent = load(url(site, "/"));
  // Setting ID to another value and back leaves the key and value as they were, and the check
  // below shows its creation unchanged too.
  EXPECT_EQ(set(url(site, "/"), "ID", "changed", nullptr, "/"), 1);
  EXPECT_EQ(set(url(site, "/"), "ID", "upper", nullptr, "/"), 1);
  const std::map<std::string, Visited> after_use = every_cookie();
  for (const auto& [key, v] : after_use) {
    // at() requires every cookie present now to have been present before.
    const Visited& earlier = before_use.at(key);
    EXPECT_EQ(v.creation, earlier.creation) << key;
    // Used means sent and belonging to the site itself; cookies that are host-only for a
    // subdomain, or that belong to other hosts, keep their last access.
    const bool used = sends(sent, v.name) && (v.domain == site || v.domain == "." + site);
    if (used) {
      EXPECT_GE(v.last_access, std::floor(use * 1000) / 1000) << key;
    } else {
      EXPECT_EQ(v.last_access, earlier.last_access) << key;
    }
  }
  EXPECT_TRUE(sends(sent, "ID") && sends(sent, "id") && sends(sent, "Srv") && sends(sent, "srv"));

  // Collects every URL of every case, visits each once and loads the ones that can be loaded, then
  // checks each case against its reaches and misses lists.
  const auto check_where_they_go = [&](const char* when) {
    std::set<std::string> urls;
    for (const Case& c : cases) {
      urls.insert(c.reaches.begin(), c.reaches.end());
      urls.insert(c.misses.begin(), c.misses.end());
    }
    std::map<std::string, std::vector<Visited>> seen;
    std::map<std::string, Names> sent_to;
    for (const std::string& u : urls) {
      CookieVisitor visitor;
      visit(u, visitor);
      seen[u] = visitor.seen;
      if (reachable(u)) sent_to[u] = load(u);
    }
    for (const Case& c : cases) {
      const auto named = [&](const std::string& u) {
        for (const Visited& v : seen[u])
          if (v.name == c.name) return &v;
        return static_cast<const Visited*>(nullptr);
      };
      for (const std::string& u : c.reaches) {
        const Visited* v = named(u);
        EXPECT_TRUE(v && v->value == c.value) << when << ", " << c.what << ": visited for " << u;
        if (reachable(u)) {
          // A nameless cookie is sent as its value alone, for example "host-bare", and any other
          // cookie as "name=value".
          EXPECT_EQ(sent_to[u].count(c.name.empty() ? c.value : c.name + "=" + c.value), 1u)
              << when << ", " << c.what << ": sent to " << u;
        }
      }
      for (const std::string& u : c.misses) {
        EXPECT_EQ(named(u), nullptr) << when << ", " << c.what << ": not visited for " << u;
        if (reachable(u)) {
          EXPECT_FALSE(sends(sent_to[u], c.name))
              << when << ", " << c.what << ": not sent to " << u;
        }
      }
    }
  };
  check_where_they_go("before the restart");

  // Everything, times included, as it was, for session cookies too (the
  // bridge asks to keep them).
  const std::map<std::string, Visited> before_restart = every_cookie();
  // The browser is closed before shutdown, and start() reopens the same folder.
  close_and_release(client, browser);
  browser = nullptr;
  cefvemo_shutdown();
  start(cache.string());
  const std::map<std::string, Visited> after_restart = every_cookie();
  // The count must match too, so that no cookie is dropped or added by the restart.
  ASSERT_EQ(after_restart.size(), before_restart.size());
  for (const auto& [key, v] : before_restart) {
    ASSERT_EQ(after_restart.count(key), 1u) << key;
    const Visited& back = after_restart.at(key);
    EXPECT_EQ(std::tie(back.value, back.httponly, back.secure, back.has_expires),
              std::tie(v.value, v.httponly, v.secure, v.has_expires))
        << key;
    // Times must come back exactly, not merely close.
    EXPECT_EQ(back.creation, v.creation) << key;
    EXPECT_EQ(back.last_access, v.last_access) << key;
  }
  check_where_they_go("after the restart");
}

// However many cookies come, a site keeps at most 180 and the store 20,000:
// past either bound the cookies used longest ago go, down to 150 and to
// 18,000.
TEST_F(CookieTest, TheStoreIsBoundedBySiteAndInAll) {
  // Names are the path without its slash plus an index: "/a" with 3 gives a0, a1 and a2, all on
  // path /a.
  const auto set_many = [&](const std::string& host, const std::string& path, int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(set(url(host, "/"), path.substr(1) + std::to_string(i), "v", nullptr, path.c_str()),
                1);
    }
  };
  const auto count = [&](const std::string& address) {
    CookieVisitor visitor;
    visit(address, visitor);
    return visitor.seen.size();
  };
  set_many("site.localhost", "/a", 90);
  set_many("site.localhost", "/b", 90);
  EXPECT_EQ(count(url("site.localhost", "/a")), 90u);  // the /a cookies are used now
  // The 181st cookie passes the site bound of 180, so 31 go to bring the site down to 150; they
  // are taken from /b, the least recently used, leaving 59 of 90.
  set_many("site.localhost", "/c", 1);
  EXPECT_EQ(count(url("site.localhost", "/a")), 90u);
  EXPECT_EQ(count(url("site.localhost", "/b")), 59u) << "the least recently used went";
  EXPECT_EQ(count(url("site.localhost", "/c")), 1u);

  cefvemo_delete_cookies();
  // 200 sites of 100 cookies each reach the bound of 20,000 exactly.
  for (int site = 0; site < 200; ++site)
    set_many("site" + std::to_string(site) + ".localhost", "/n", 100);
  EXPECT_EQ(every_cookie().size(), 20000u);
  // This visit marks site0's cookies as used, which keeps them out of the next eviction.
  EXPECT_EQ(count(url("site0.localhost", "/n")), 100u);  // used: kept
  // The 20,001st cookie brings the store down to 18,000, so 2,001 cookies go, starting with the
  // oldest sites after site0.
  set_many("last.localhost", "/n", 1);
  EXPECT_EQ(every_cookie().size(), 18000u);
  EXPECT_EQ(count(url("site0.localhost", "/n")), 100u);
  EXPECT_EQ(count(url("site1.localhost", "/n")), 0u) << "the least recently used went";
  EXPECT_EQ(count(url("last.localhost", "/n")), 1u);
}

// Cookies across a redirect: each request carries the cookies of its own
// URL, and the redirect's own cookie is kept for the URL that set it.
TEST_F(CookieTest, RedirectsSendAndKeepEachHopsOwnCookies) {
  ASSERT_EQ(set(url("first.localhost", "/"), "first", "1", nullptr, "/"), 1);
  ASSERT_EQ(set(url("second.localhost", "/"), "second", "2", nullptr, "/"), 1);
  if (!browser) browser = open(client, "");
  const size_t before = server.requests().size();
  // A request to first.localhost whose response sets hop and redirects to second.localhost/land.
  const std::string hop = url("first.localhost", "/set?c=") + query_text("hop=1; Path=/") +
                          "&to=" + query_text(url("second.localhost", "/land"));
  cefvemo_load_url(browser, hop.c_str(), nullptr, 0, nullptr, 0);
  ASSERT_TRUE(zvtest::pump_until([&] { return client.load_ends > 0 && !client.loading; }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), before + 2);
  EXPECT_EQ(requests[before].path, "/set");
  // Only first=1 is sent, because hop is set by this response and so cannot be sent with it.
  EXPECT_EQ(requests[before].header_values("Cookie"), std::vector<std::string>{"first=1"});
  EXPECT_EQ(requests[before + 1].path, "/land");
  EXPECT_EQ(requests[before + 1].header_values("Cookie"), std::vector<std::string>{"second=2"});
  // hop is kept for the host that set it and is not carried over to the redirect target.
  EXPECT_EQ(visited(url("first.localhost", "/")), (Names{"first=1", "hop=1"}));
  EXPECT_EQ(visited(url("second.localhost", "/")), (Names{"second=2"}));
}

// Cookie files left in the cache folder: libcurl's Netscape file that the
// engine kept before is read and then replaced by the database; a database
// that cannot be read is replaced. Neither stops the engine, and a flush
// puts the cookies on disk at once.
TEST_F(CookieTest, OlderAndBrokenCookieFilesAreReadOrReplaced) {
  const std::string later = std::to_string(static_cast<int64_t>(now()) + 3600);
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    Names kept;
  } cases[] = {
      {"libcurl's cookie file",
       "cookies.txt",
       "# Netscape HTTP Cookie File\n"
       "site.localhost\tFALSE\t/\tFALSE\t" +
           later + "\tkept\t" + kNaive +
           "\n"
           "#HttpOnly_.site.localhost\tTRUE\t/\tFALSE\t0\tsession\ts\r\n"
           "site.localhost\tFALSE\t/\tFALSE\t1\texpired\te\n"
           "site.localhost\tFALSE\t/\tFALSE\tsoon\tbroken\tb\n"
           "not a cookie line\n",
       {"kept=" + kNaive, "session=s"}},
      {"a database that is none", "cookies.sqlite", "SQLite format 3 and then nothing", {}},
      {"an empty database file", "cookies.sqlite", "", {}},
  };
  const std::string site = url("site.localhost", "/");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A clean engine on a folder that holds only the one file being tested.
    if (browser) close_and_release(client, browser);
    browser = nullptr;
    cefvemo_shutdown();
    fs::remove_all(cache);
    fs::create_directories(cache);
    std::ofstream(cache / c.file, std::ios::binary) << c.text;
    start(cache.string());
    EXPECT_EQ(visited(site), c.kept);
    EXPECT_EQ(load(site), c.kept);

    ASSERT_EQ(set(site, "fresh", "flushed", nullptr, "/"), 1);
    cef_cookie_manager_t* manager = cef_cookie_manager_get_global_manager(nullptr);
    ASSERT_NE(manager, nullptr);
    // Flushing with no callback must put the new cookie in the database file right away, before
    // any shutdown.
    EXPECT_EQ(manager->flush_store(manager, nullptr), 1);
    manager->base.release(&manager->base);
    EXPECT_NE(file_text(cache / "cookies.sqlite").find("flushed"), std::string::npos)
        << "on disk at the flush";
    // Once its cookies have been read, the older text file is removed.
    EXPECT_FALSE(fs::exists(cache / "cookies.txt"));

    close_and_release(client, browser);
    browser = nullptr;
    cefvemo_shutdown();
    // The restart shows that both the cookies read from the old file and the flushed one
    // persisted.
    start(cache.string());
    Names all = c.kept;
    all.insert("fresh=flushed");
    EXPECT_EQ(visited(site), all);
  }
}

// The first engine process on the cache folder: keeps cookies of every kind
// and ends with a shutdown. It is this test program started afresh (not a
// fork of a process that already ran an engine and its threads), running
// only this test, with the folder in its environment; its exit status tells
// whether all went well.
constexpr char kFirstProcessFolder[] = "ZV_COOKIE_FIRST_PROCESS_FOLDER";

TEST(CookieFirstProcess, KeepsCookies) {
  const char* folder = std::getenv(kFirstProcessFolder);
  // Only run_first_engine_process sets this variable, so a normal run skips the test.
  if (!folder) GTEST_SKIP() << "runs only as the first engine process of the persistence test";
  zvtest::TestApp app;
  const std::string options = std::string(ZV_SUBP_VERSION) + ";cache_path=" + folder;
  cefvemo_init(&app.cef, zvtest::engine_dir().c_str(), options.c_str(), 0);
  const std::string site = "http://site.localhost/";
  const double later = std::floor(now()) + 7200;
  EXPECT_EQ(cefvemo_set_cookie(site.c_str(), "kept", kNaive.c_str(), nullptr, "/", 0, 1, later), 1);
  EXPECT_EQ(cefvemo_set_cookie(site.c_str(), "domain", "d", "site.localhost", "/", 0, 0, later), 1);
  EXPECT_EQ(cefvemo_set_cookie(site.c_str(), "session", "s", nullptr, "/", 0, 0, -1.0), 1);
  // The shutdown ends the child's engine, so the store is complete on disk when the parent reads
  // it.
  cefvemo_shutdown();
}

// Runs the first engine process to its end; false if it failed or had not
// ended within two minutes (it is then killed).
bool run_first_engine_process(const fs::path& folder) {
  const std::string filter = "--gtest_filter=CookieFirstProcess.KeepsCookies";
  // Runs this very program again, found through the link the kernel keeps to it.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> env_text{std::string(kFirstProcessFolder) + "=" + folder.string()};
  // The folder variable comes first, followed by the whole environment of this process.
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::string arg0 = self, arg1 = filter;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t child = -1;
  // No file actions and no attributes, so the child inherits this process's descriptors; a spawn
  // that fails gives false.
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()) != 0) return false;
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (;;) {
    // Polls without blocking, every 20 ms, so the two-minute deadline can be enforced.
    const pid_t done = waitpid(child, &status, WNOHANG);
    // Only a normal exit with status 0, meaning the child's test passed, counts as success.
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Waits for the killed child so it does not remain as a zombie.
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_F(CookieTest, PersistentCookiesOutliveTheEngineProcess) {
  cefvemo_shutdown();  // this process starts again after the first one
  ASSERT_TRUE(run_first_engine_process(cache));

  const fs::path file = cache / "cookies.sqlite";
  // The bridge asks the engine to keep session cookies too
  // (persist_session_cookies = 1), so they are written as well.
  EXPECT_NE(file_text(file).find("session"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // Only the permission bits are compared: read and write for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the user reads the cookies";

  start(cache.string());
  CookieVisitor visitor;
  // A subdomain gets only the cookie that was set with a domain.
  visit(url("a.site.localhost", "/"), visitor);
  EXPECT_EQ(visitor.pairs(), (Names{"domain=d"}));
  CookieVisitor own;
  visit(url("site.localhost", "/"), own);
  EXPECT_EQ(own.pairs(), (Names{"kept=" + kNaive, "domain=d", "session=s"}));
  const Visited* kept = own.find("kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->httponly, 1);
  ASSERT_EQ(kept->has_expires, 1);
  double expires = 0;
  ASSERT_EQ(cef_time_to_doublet(&kept->expires, &expires), 1);
  EXPECT_NEAR(expires, now() + 7200, 120);
  EXPECT_EQ(load(url("site.localhost", "/")), (Names{"kept=" + kNaive, "domain=d", "session=s"}));
}

TEST_F(CookieTest, WithoutCacheFolderNothingIsKept) {
  cefvemo_shutdown();
  const fs::path default_cache = fs::path(zvtest::engine_dir()).parent_path() / "cache";
  // The folder beside the engine directory is compared before and after, so files already there
  // make no difference.
  const bool existed = fs::exists(default_cache / "cookies.sqlite");
  start("");
  ASSERT_EQ(set(url("site.localhost", "/"), "kept", "k", nullptr, "/", 0, 0, now() + 3600), 1);
  cefvemo_shutdown();
  start("");
  EXPECT_TRUE(visited(url("site.localhost", "/")).empty());
  EXPECT_EQ(fs::exists(default_cache / "cookies.sqlite"), existed);
  // Nor does an empty folder put the database in the working directory.
  EXPECT_FALSE(fs::exists("cookies.sqlite"));
}

TEST_F(CookieTest, ACacheFolderUnderASymbolicLinkKeepsItsCookies) {
  cefvemo_shutdown();
  fs::create_directories(cache / "real");
  // The cache folder path goes through a symbolic link, and the database must land in the real
  // directory behind it.
  fs::create_directory_symlink(cache / "real", cache / "link");
  const std::string folder = (cache / "link" / "cache").string();
  start(folder);
  ASSERT_EQ(set(url("site.localhost", "/"), "kept", "k", nullptr, "/", 0, 0, now() + 3600), 1);
  cefvemo_shutdown();
  EXPECT_TRUE(fs::exists(cache / "real" / "cache" / "cookies.sqlite"));
  start(folder);
  EXPECT_EQ(visited(url("site.localhost", "/")), (Names{"kept=k"}));
}

TEST(CefTime, RoundTripsInUtc) {
  struct Case {
    double seconds;
    cef_time_t time;  // year, month, day_of_week, day_of_month, h, m, s, ms
    double back;
  } cases[] = {
      {0.0, {1970, 1, 4, 1, 0, 0, 0, 0}, 0.0},
      {1700000000.25, {2023, 11, 2, 14, 22, 13, 20, 250}, 1700000000.25},
      {0.9996, {1970, 1, 4, 1, 0, 0, 1, 0}, 1.0},
      {-1.5, {1969, 12, 3, 31, 23, 59, 58, 500}, -1.5},
  };
  for (const Case& c : cases) {
    cef_time_t t{};
    ASSERT_EQ(cef_time_from_doublet(c.seconds, &t), 1) << c.seconds;
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day_of_week, t.day_of_month, t.hour, t.minute,
                                t.second, t.millisecond}),
              std::vector<int>({c.time.year, c.time.month, c.time.day_of_week, c.time.day_of_month,
                                c.time.hour, c.time.minute, c.time.second, c.time.millisecond}))
        << c.seconds;
    double back = 0;
    ASSERT_EQ(cef_time_to_doublet(&t, &back), 1);
    EXPECT_DOUBLE_EQ(back, c.back);
  }
}

// A cookie manager that records what the exports hand it.
struct RecordingManager : zvtest::TestObject<cef_cookie_manager_t> {
  std::string url;
  cef_cookie_t cookie{};  // string members copied into the texts below
  std::string name, value, domain, path;
  int include_http_only = -1;
  cef_cookie_visitor_t* visitor = nullptr;
  int result = 1;
  int deletes = 0;
  bool delete_had_arguments = false;

  RecordingManager() {
    cef.set_cookie = [](cef_cookie_manager_t* self, const cef_string_t* url, const cef_cookie_t* c,
                        cef_set_cookie_callback_t* callback) {
      auto* m = static_cast<RecordingManager*>(of(self));
      m->url = utils::to_utf8(url);
      m->cookie = *c;
      m->name = utils::to_utf8(&c->name);
      m->value = utils::to_utf8(&c->value);
      m->domain = utils::to_utf8(&c->domain);
      m->path = utils::to_utf8(&c->path);
      // Clears the copied string members, so the stored cookie holds no pointers into strings
      // owned by the export.
      m->cookie.name = m->cookie.value = m->cookie.domain = m->cookie.path = cef_string_t{};
      // The exports pass no completion callback.
      EXPECT_EQ(callback, nullptr);
      return m->result;
    };
    cef.visit_url_cookies = [](cef_cookie_manager_t* self, const cef_string_t* url,
                               int include_http_only, cef_cookie_visitor_t* visitor) {
      auto* m = static_cast<RecordingManager*>(of(self));
      m->url = utils::to_utf8(url);
      m->include_http_only = include_http_only;
      m->visitor = visitor;
      return m->result;
    };
    cef.delete_cookies = [](cef_cookie_manager_t* self, const cef_string_t* url,
                            const cef_string_t* name, cef_delete_cookies_callback_t* callback) {
      auto* m = static_cast<RecordingManager*>(of(self));
      m->deletes++;
      // Any non-null argument counts; the export is expected to delete every cookie with no
      // arguments.
      m->delete_had_arguments = url || name || callback;
      return 1;
    };
  }
};

class CookieExports : public testing::Test {
 protected:
  void SetUp() override { cefwork_test_replace_cookie_manager(&manager.cef); }
  void TearDown() override {
    cefwork_test_replace_cookie_manager(nullptr);
    // Only the fixture's own reference may remain, because each export must release the manager it
    // obtained.
    EXPECT_EQ(manager.refs, 1) << "every export released the manager it obtained";
  }
  RecordingManager manager;
};

std::vector<int> members(const cef_time_t& t) {
  return {t.year, t.month,  t.day_of_week, t.day_of_month,
          t.hour, t.minute, t.second,      t.millisecond};
}

TEST_F(CookieExports, SetCookieWritesTheCookieMembers) {
  struct Case {
    const char* domain;
    const char* path;
    int32_t secure, httponly;
    double expires;
    int has_expires;
    std::vector<int> time;
  } cases[] = {
      {nullptr, nullptr, 1, 0, -1.0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"example.test", "/p", 0, 1, 0.0, 1, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {"", "", 5, 7, 1700000000.25, 1, {2023, 11, 2, 14, 22, 13, 20, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expires);
    // Any value will do as the manager's result; the export is expected to return it unchanged.
    manager.result = c.has_expires;  // the manager's result is returned as it is
    EXPECT_EQ(cefvemo_set_cookie("http://example.test/", kCafe.c_str(), kNaive.c_str(), c.domain,
                                 c.path, c.secure, c.httponly, c.expires),
              c.has_expires);
    EXPECT_EQ(manager.url, "http://example.test/");
    EXPECT_EQ(manager.name, kCafe);
    EXPECT_EQ(manager.value, kNaive);
    EXPECT_EQ(manager.domain, c.domain ? c.domain : "");
    EXPECT_EQ(manager.path, c.path ? c.path : "");
    EXPECT_EQ(manager.cookie.secure, c.secure);
    EXPECT_EQ(manager.cookie.httponly, c.httponly);
    // An expiry of -1.0 gives has_expires 0 and all-zero times, while 0.0 gives the epoch with
    // has_expires 1.
    EXPECT_EQ(manager.cookie.has_expires, c.has_expires);
    EXPECT_EQ(members(manager.cookie.creation), c.time);
    EXPECT_EQ(members(manager.cookie.last_access), c.time);
    EXPECT_EQ(members(manager.cookie.expires), c.time);
  }
  manager.result = 0;
  // The manager is still called, with empty strings, because the URL recorded in the loop is
  // replaced by an empty one.
  EXPECT_EQ(cefvemo_set_cookie(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, -1.0), 0);
  EXPECT_EQ(manager.url + manager.name + manager.value, "");
}

TEST_F(CookieExports, GetAndDeleteHandTheManagerWhatItNeeds) {
  CookieVisitor visitor;
  for (int result : {1, 0}) {
    manager.result = result;
    EXPECT_EQ(cefvemo_get_cookie("http://example.test/a", &visitor.cef), result);
    EXPECT_EQ(manager.url, "http://example.test/a");
    EXPECT_EQ(manager.include_http_only, 1);
    EXPECT_EQ(manager.visitor, &visitor.cef);
    // The manager here neither keeps nor releases the visitor, so its single reference remains.
    EXPECT_EQ(visitor.refs, 1) << "passed as received";
  }
  cefvemo_delete_cookies();
  EXPECT_EQ(manager.deletes, 1);
  EXPECT_FALSE(manager.delete_had_arguments);

  cef_cookie_t cookie{};
  const utils::CefString name = utils::cef_string(kCafe);
  const utils::CefString value = utils::cef_string(kNaive);
  cookie.name = name.value();
  cookie.value = value.value();
  EXPECT_EQ(take(cefvemo_cookie_to_java(reinterpret_cast<const cef_string_t*>(&cookie))), kCafe);
  EXPECT_EQ(take(cefvemo_cookie_value(&cookie)), kNaive);
  // A null cookie gives an empty string rather than a null result.
  EXPECT_EQ(take(cefvemo_cookie_value(nullptr)), "");
}

TEST_F(CookieExports, MissingManagerMembersAreFatal) {
  manager.cef.set_cookie = nullptr;
  manager.cef.visit_url_cookies = nullptr;
  manager.cef.delete_cookies = nullptr;
  // A manager table with a null member ends the process with a message naming that member.
  EXPECT_DEATH(cefvemo_set_cookie("http://a/", "n", "v", nullptr, nullptr, 0, 0, -1.0),
               "null set_cookie");
  CookieVisitor visitor;
  EXPECT_DEATH(cefvemo_get_cookie("http://a/", &visitor.cef), "null visit_url_cookies");
  EXPECT_DEATH(cefvemo_delete_cookies(), "null delete_cookies");
}

TEST(CookieExportsWithoutManager, DoNothingAndGiveZero) {
  ASSERT_EQ(cef_cookie_manager_get_global_manager(nullptr), nullptr) << "no engine running";
  EXPECT_EQ(cefvemo_set_cookie("http://a.test/", "n", "v", nullptr, "/", 0, 0, -1.0), 0);
  CookieVisitor visitor;
  EXPECT_EQ(cefvemo_get_cookie("http://a.test/", &visitor.cef), 0);
  // With no manager, the visitor's reference is neither handed on nor released.
  EXPECT_EQ(visitor.refs, 1);
  cefvemo_delete_cookies();
}

}  // namespace
