// 10,000 cookies across 100 sites, set and then visited site by site.
//
//   exports   cefvemo_set_cookie for each cookie, then cefvemo_get_cookie
//             for each site with the visits run in message-loop work
//   store     the same cookies straight into a libsoup cookie jar of its
//             own (soup_cookie_new and soup_cookie_jar_add_cookie_full with
//             each site's URI parsed once), then one
//             soup_cookie_jar_get_cookie_list per site: the calls the
//             engine's store makes at the least
//
// Reported per cookie, with the ratio of the exports to the store.
//
// visit_scale_ratio: one site's 100 cookies visited through the exports in
// a store of 10,000 cookies over 100 sites, against the same visit in a
// store that holds those 100 cookies alone (medians of single visits,
// the two stores taken in turns). A store indexed by site gives about 1.

#include <benchmark/benchmark.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/test_app.h"
#include "support/test_object.h"
#include "zorvan_vemo.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSites = 100;
constexpr int kPerSite = 100;
constexpr int kCookies = kSites * kPerSite;

std::string site_host(int site) { return "site" + std::to_string(site) + ".test"; }
std::string site_url(int site) { return "http://" + site_host(site) + "/"; }
std::string name_of(int i) { return "cookie" + std::to_string(i); }
std::string value_of(int i) { return "value-" + std::to_string(i * 7919); }

double ns_per_cookie(Clock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count() / kCookies;
}

struct CountingVisitor : zvtest::TestObject<cef_cookie_visitor_t> {
  int visits = 0;
  CountingVisitor() {
    cef.visit = [](cef_cookie_visitor_t* self, const cef_cookie_t*, int, int, int*) {
      static_cast<CountingVisitor*>(of(self))->visits++;
      return 1;
    };
  }
};

struct Phases {
  Clock::duration set{}, visit{};
};

void set_site(int site) {
  const std::string url = site_url(site);
  for (int i = 0; i < kPerSite; ++i)
    cefvemo_set_cookie(url.c_str(), name_of(i).c_str(), value_of(i).c_str(), nullptr, "/", 0, 0,
                       -1.0);
}

// Visits the sites' cookies and runs message-loop work until every visit has
// ended; the number of cookies visited.
int visit_sites(const std::vector<int>& sites) {
  std::vector<CountingVisitor> visitors(sites.size());
  for (size_t i = 0; i < sites.size(); ++i)
    cefvemo_get_cookie(site_url(sites[i]).c_str(), &visitors[i].cef);
  bool done = false;
  while (!done) {
    cefvemo_do_message_loop_work();
    done = true;
    for (const auto& v : visitors) done = done && v.refs == 0;
  }
  int visits = 0;
  for (const auto& v : visitors) visits += v.visits;
  return visits;
}

Phases through_exports() {
  Phases p;
  cefvemo_delete_cookies();
  const auto t0 = Clock::now();
  for (int s = 0; s < kSites; ++s) set_site(s);
  const auto t1 = Clock::now();
  std::vector<int> sites(kSites);
  for (int s = 0; s < kSites; ++s) sites[s] = s;
  const int visits = visit_sites(sites);
  p.visit = Clock::now() - t1;
  p.set = t1 - t0;
  if (visits != kCookies) fprintf(stderr, "exports: %d visits, %d expected\n", visits, kCookies);
  return p;
}

Phases through_store() {
  std::vector<GUri*> uris;
  for (int s = 0; s < kSites; ++s)
    uris.push_back(
        g_uri_parse(site_url(s).c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), nullptr));
  std::vector<std::string> names, values;
  for (int i = 0; i < kPerSite; ++i) {
    names.push_back(name_of(i));
    values.push_back(value_of(i));
  }
  SoupCookieJar* jar = soup_cookie_jar_new();
  Phases p;
  const auto t0 = Clock::now();
  for (int s = 0; s < kSites; ++s) {
    const std::string host = site_host(s);
    for (int i = 0; i < kPerSite; ++i) {
      SoupCookie* cookie =
          soup_cookie_new(names[i].c_str(), values[i].c_str(), host.c_str(), "/", -1);
      soup_cookie_jar_add_cookie_full(jar, cookie, uris[s], nullptr);
    }
  }
  const auto t1 = Clock::now();
  size_t listed = 0;
  for (int s = 0; s < kSites; ++s) {
    GSList* list = soup_cookie_jar_get_cookie_list(jar, uris[s], TRUE);
    listed += g_slist_length(list);
    soup_cookies_free(list);
  }
  p.visit = Clock::now() - t1;
  p.set = t1 - t0;
  if (listed != kCookies) fprintf(stderr, "store: %zu listed, %d expected\n", listed, kCookies);
  g_object_unref(jar);
  for (GUri* uri : uris) g_uri_unref(uri);
  return p;
}

void BM_SetAndVisit10000(benchmark::State& state) {
  double set = 0, add = 0, visit = 0, list = 0;
  for (auto _ : state) {
    const Phases exports = through_exports();
    state.PauseTiming();
    const Phases store = through_store();
    state.ResumeTiming();
    set += ns_per_cookie(exports.set);
    visit += ns_per_cookie(exports.visit);
    add += ns_per_cookie(store.set);
    list += ns_per_cookie(store.visit);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["export_set_ns"] = set / n;
  state.counters["store_add_ns"] = add / n;
  state.counters["set_ratio"] = set / add;
  state.counters["export_visit_ns"] = visit / n;
  state.counters["store_list_ns"] = list / n;
  state.counters["visit_ratio"] = visit / list;
}

// Single visits of one site's cookies, each timed on its own.
std::vector<double> single_visits_us(const std::vector<int>& sites) {
  std::vector<double> times;
  for (int site : sites) {
    const auto t0 = Clock::now();
    const int visits = visit_sites({site});
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    if (visits != kPerSite) fprintf(stderr, "visit: %d cookies, %d expected\n", visits, kPerSite);
  }
  return times;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_VisitOneSite(benchmark::State& state) {
  std::vector<double> large, small;
  for (auto _ : state) {
    state.PauseTiming();
    cefvemo_delete_cookies();
    for (int s = 0; s < kSites; ++s) set_site(s);
    state.ResumeTiming();
    std::vector<int> every_site(kSites);
    for (int s = 0; s < kSites; ++s) every_site[s] = s;
    for (double t : single_visits_us(every_site)) large.push_back(t);

    state.PauseTiming();
    cefvemo_delete_cookies();
    set_site(0);
    state.ResumeTiming();
    for (double t : single_visits_us(std::vector<int>(kSites, 0))) small.push_back(t);
  }
  const double large_us = median(large), small_us = median(small);
  state.counters["visit_10000_us"] = large_us;
  state.counters["visit_100_us"] = small_us;
  state.counters["visit_scale_ratio"] = large_us / small_us;
}

BENCHMARK(BM_SetAndVisit10000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisitOneSite)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zvtest::TestApp app;
  // No cache folder: nothing is written to disk.
  const std::string options = std::string(ZV_SUBP_VERSION) + ";cache_path=";
  cefvemo_init(&app.cef, zvtest::engine_dir().c_str(), options.c_str(), 0);
  zvtest::pump(1);
  benchmark::RunSpecifiedBenchmarks();
  cefvemo_shutdown();
  benchmark::Shutdown();
  return 0;
}
