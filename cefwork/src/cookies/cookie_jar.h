// The engine's cookies in a libsoup cookie jar. The jar reads Set-Cookie
// headers, refuses a public suffix as a cookie's domain (through libpsl),
// matches domains, paths and Secure, drops expired cookies, and indexes its
// cookies by domain, so that finding one site's cookies costs what that site
// holds and not what the whole store holds.
//
// Beside the jar, kept here: each cookie's creation and last-access times
// (the jar has none), and the bounds that keep one site, and all sites
// together, from growing the store without end.
//
// Not thread-safe: the cookie store (cookie_store.h) locks around it. The
// jar is a GObject but needs no main loop: its "changed" signal, through
// which the times follow the jar, is emitted within the call that changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cookies/cookie.h"
#include "cookies/soup_owners.h"

namespace cefwork {

class CookieJar {
 public:
  // As many cookies per site as browsers keep (180, trimmed to 150 by
  // dropping the least recently used), and a bound for all sites together
  // well above what hosts set themselves.
  static constexpr size_t kMaxPerSite = 180;
  static constexpr size_t kPerSiteAfterTrim = 150;
  static constexpr size_t kMaxCookies = 20000;
  static constexpr size_t kAfterTrim = 18000;

  CookieJar();
  ~CookieJar();
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;

  // The host's cookie, checked by host_cookie() and not expired; created
  // now. True when the jar keeps it.
  bool set(const StoredCookie& cookie, const CookieUrl& url);
  // One Set-Cookie header of a response from `url`.
  void set_from_response(const CookieUrl& url, std::string_view header);
  // A cookie read back from the cookie file, with its own times.
  void restore(const StoredCookie& cookie);
  // Removes the cookie of the same name, domain and path, if any.
  void remove(const StoredCookie& cookie);

  // The cookies that go to `url` (the HTTP-only ones when asked), longer
  // paths first, then older first; their last access becomes now.
  std::vector<StoredCookie> use(const CookieUrl& url, bool include_httponly);
  // The same as the value of a request's Cookie header; empty for none.
  std::string header(const CookieUrl& url);
  // Every cookie that has not expired, in the same order; nothing is
  // touched.
  std::vector<StoredCookie> all();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int64_t creation = 0;
    int64_t last_access = 0;
    int64_t expires = 0;
    std::string site;  // what the per-site bound counts under
  };

  static void on_changed(SoupCookieJar*, SoupCookie* old_cookie, SoupCookie* new_cookie,
                         gpointer self);
  void changed(SoupCookie* old_cookie, SoupCookie* new_cookie);
  void forget(const std::string& key);
  // Adds through the jar; true when it kept the cookie.
  bool add(SoupCookie* cookie, GUri* uri);
  Entry* entry_of(SoupCookie* cookie);
  static StoredCookie stored(SoupCookie* cookie, const Entry* entry);
  int64_t next_creation();
  void trim();
  template <class Pick>
  void drop_least_used(size_t count, Pick pick);
  void remove_key(const std::string& key);

  SoupJarOwner jar_;
  std::unordered_map<std::string, Entry> entries_;  // by domain, path and name
  std::unordered_map<std::string, size_t> per_site_;
  int64_t last_creation_ = 0;
  // Set while a call into the jar runs: the times a restored cookie
  // brings, whether the jar kept the cookie, the site it was counted under.
  std::optional<Entry> restoring_;
  bool kept_ = false;
  std::string kept_site_;
};

}  // namespace cefwork
