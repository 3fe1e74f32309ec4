/*
 * Wraps a libsoup SoupCookieJar and keeps, beside it, an entry for each cookie keyed by domain,
 * path and name, holding its creation time, last use, expiry and site. Every addition goes through
 * add(), which clears kept_ and kept_site_ and then hands the cookie to libsoup. libsoup's
 * "changed" signal comes back synchronously into changed(), which records or forgets entries and
 * counts cookies per site; add() then calls trim() when a new cookie has arrived. restore() sets
 * restoring_ for the length of one add, so that changed() takes the saved times instead of the
 * current time. use() and all() read cookies back as StoredCookie values, in Cookie-header order.
 */
#include "cookies/cookie_jar.h"

#include <algorithm>
#include <climits>

namespace cefwork {
namespace {

// Because the numbers match, SameSite and SoupSameSitePolicy are cast directly into each other in
// soup_cookie and stored.
static_assert(static_cast<int>(SameSite::kNone) == SOUP_SAME_SITE_POLICY_NONE &&
              static_cast<int>(SameSite::kLax) == SOUP_SAME_SITE_POLICY_LAX &&
              static_cast<int>(SameSite::kStrict) == SOUP_SAME_SITE_POLICY_STRICT);

// The last second GLib dates reach (the end of the year 9999).
constexpr int64_t kLastSecond = 253402300799;
constexpr int64_t kMicros = 1000000;

// Domain, path and name: what makes two cookies one. None of them holds a
// NUL, which separates them.
std::string key_of(std::string_view domain, std::string_view path, std::string_view name) {
  // For example, ".example.com", "/" and "id" give ".example.com\0/\0id". The domain keeps its
  // leading dot, so a host-only cookie and a domain cookie with the same name get different keys.
  std::string key;
  key.reserve(domain.size() + path.size() + name.size() + 2);
  key.append(domain).append(1, '\0').append(path).append(1, '\0').append(name);
  return key;
}
std::string key_of(SoupCookie* c) {
  return key_of(soup_cookie_get_domain(c), soup_cookie_get_path(c), soup_cookie_get_name(c));
}

int64_t expires_of(SoupCookie* c) {
  GDateTime* expires = soup_cookie_get_expires(c);
  if (!expires) return 0;
  // Whole seconds are scaled to microseconds and the sub-second part is added; for example,
  // 1700000000 s and 500000 µs give 1700000000500000.
  const int64_t us = g_date_time_to_unix(expires) * kMicros + g_date_time_get_microsecond(expires);
  return std::max<int64_t>(us, 1);  // 0 would read as a session cookie
}

// The registrable domain (the site) a cookie's domain belongs to, or the
// domain itself for an address or a name without one.
std::string site_of(std::string_view jar_domain) {
  // The leading dot is removed before libsoup is asked for the base domain. For an address, or a
  // name without a base domain, libsoup returns null and the domain itself is used as the site.
  if (!jar_domain.empty() && jar_domain[0] == '.') jar_domain.remove_prefix(1);
  const std::string domain(jar_domain);
  const char* base = soup_tld_get_base_domain(domain.c_str(), nullptr);
  return base ? std::string(base) : domain;
}

UriOwner uri_of(const CookieUrl& url) {
  // Builds a GUri from the parts CookieUrl already holds; port -1 means none is given.
  return UriOwner(g_uri_build(static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), url.scheme.c_str(),
                              nullptr, url.host.c_str(), -1, url.path.c_str(), nullptr, nullptr));
}

SoupCookieOwner soup_cookie(const StoredCookie& c) {
  // A max-age of -1 leaves the cookie without an expiry, and one is set below only for a cookie
  // that is not a session cookie.
  SoupCookieOwner cookie(
      soup_cookie_new(c.name.c_str(), c.value.c_str(), c.jar_domain().c_str(), c.path.c_str(), -1));
  soup_cookie_set_secure(cookie.get(), c.secure);
  soup_cookie_set_http_only(cookie.get(), c.httponly);
  soup_cookie_set_same_site_policy(cookie.get(), static_cast<SoupSameSitePolicy>(c.same_site));
  if (c.expires != 0) {
    // The expiry is split into whole seconds, clamped to the range GLib dates can hold, plus the
    // remaining microseconds. At the last second, the remainder is dropped so the date stays in
    // range.
    const int64_t seconds = std::clamp<int64_t>(c.expires / kMicros, 1, kLastSecond);
    DateTimeOwner whole(g_date_time_new_from_unix_utc(seconds));
    DateTimeOwner exact(
        g_date_time_add(whole.get(), seconds < kLastSecond ? c.expires % kMicros : 0));
    soup_cookie_set_expires(cookie.get(), exact.get());
  }
  return cookie;
}

// As browsers order the cookies of a Cookie header: longer paths first,
// then older first.
bool sent_before(const StoredCookie& a, const StoredCookie& b) {
  if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();
  return a.creation < b.creation;
}

}  // namespace

CookieJar::CookieJar() : jar_(soup_cookie_jar_new()) {
  // libsoup calls back with this pointer, and the destructor disconnects it so that no signal
  // reaches a destroyed jar.
  g_signal_connect(jar_.get(), "changed", G_CALLBACK(&CookieJar::on_changed), this);
}

CookieJar::~CookieJar() { g_signal_handlers_disconnect_by_data(jar_.get(), this); }

void CookieJar::on_changed(SoupCookieJar*, SoupCookie* old_cookie, SoupCookie* new_cookie,
                           gpointer self) {
  static_cast<CookieJar*>(self)->changed(old_cookie, new_cookie);
}

int64_t CookieJar::next_creation() {
  // Creation times are unique, so that they order cookies set at once.
  last_creation_ = std::max(unix_now_us(), last_creation_ + 1);
  return last_creation_;
}

void CookieJar::changed(SoupCookie* old_cookie, SoupCookie* new_cookie) {
  // A removal has no new cookie; an addition has no old one, a replacement
  // both.
  if (!new_cookie) {
    // This covers removals of every kind, including those that remove_key triggers. The entry and
    // its site count go with the cookie.
    forget(key_of(old_cookie));
    return;
  }
  // add() reads kept_ to learn whether the jar took the cookie during its call.
  kept_ = true;
  const std::string key = key_of(new_cookie);
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    // The same cookie again (name, domain and path): it keeps its creation
    // time, as RFC 6265 has it, and is used now.
    Entry& entry = found->second;
    if (restoring_) {
      entry.creation = restoring_->creation;
      entry.last_access = restoring_->last_access;
    } else {
      // Taking the larger value keeps last access from falling before creation if the wall clock
      // has been set back.
      entry.last_access = std::max(unix_now_us(), entry.creation);
    }
    entry.expires = expires_of(new_cookie);
    return;
  }
  Entry entry;
  if (restoring_) {
    entry.creation = restoring_->creation;
    entry.last_access = restoring_->last_access;
  } else {
    entry.creation = entry.last_access = next_creation();
  }
  entry.expires = expires_of(new_cookie);
  entry.site = site_of(soup_cookie_get_domain(new_cookie));
  // Only a new key sets kept_site_, so replacing an existing cookie never triggers trim().
  kept_site_ = entry.site;
  ++per_site_[entry.site];
  entries_.emplace(key, std::move(entry));
}

void CookieJar::forget(const std::string& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  const auto site = per_site_.find(found->second.site);
  // A site is erased from per_site_ when its count reaches zero, so per_site_ holds only sites
  // that still have cookies.
  if (site != per_site_.end() && --site->second == 0) per_site_.erase(site);
  entries_.erase(found);
}

bool CookieJar::add(SoupCookie* cookie, GUri* uri) {
  // Both flags are reset before the call because changed() sets them while it runs.
  kept_ = false;
  kept_site_.clear();
  soup_cookie_jar_add_cookie_full(jar_.get(), cookie, uri, nullptr);  // takes the cookie
  const bool kept = kept_;
  if (!kept_site_.empty()) trim();
  return kept;
}

bool CookieJar::set(const StoredCookie& cookie, const CookieUrl& url) {
  const UriOwner uri = uri_of(url);
  // The cookie is released because add() hands its ownership to libsoup.
  return add(soup_cookie(cookie).release(), uri.get());
}

void CookieJar::set_from_response(const CookieUrl& url, std::string_view header) {
  if (!acceptable_set_cookie(header)) return;
  const UriOwner uri = uri_of(url);
  // The domain is put in lower case before parsing, because the jar compares domains with case
  // mattering.
  SoupCookieOwner cookie(soup_cookie_parse(with_lower_case_domain(header).c_str(), uri.get()));
  if (!cookie) return;
  const std::string_view name = soup_cookie_get_name(cookie.get());
  const std::string_view value = soup_cookie_get_value(cookie.get());
  // The length limits apply to the parsed name, value and path, so the length of the other
  // attributes does not count here. A cookie with both an empty name and an empty value is
  // dropped.
  if (name.size() + value.size() > kMaxNameAndValue ||
      std::string_view(soup_cookie_get_path(cookie.get())).size() > kMaxAttribute ||
      (name.empty() && value.empty()))
    return;
  add(cookie.release(), uri.get());
}

void CookieJar::restore(const StoredCookie& cookie) {
  // A saved cookie is skipped when any of its parts holds a control character or ';', when it has
  // no domain, or when it has neither name nor value.
  if (!safe_cookie_text(cookie.name) || !safe_cookie_text(cookie.value) ||
      !safe_cookie_text(cookie.domain) || !safe_cookie_text(cookie.path) || cookie.domain.empty() ||
      (cookie.name.empty() && cookie.value.empty()))
    return;
  restoring_ = Entry{cookie.creation, cookie.last_access, cookie.expires, {}};
  // Without a URI there is no URL to check the cookie against; its own domain and path stand as
  // stored.
  add(soup_cookie(cookie).release(), nullptr);
  restoring_.reset();
  // New cookies set afterwards are timed after every restored one.
  last_creation_ = std::max(last_creation_, cookie.creation);
}

void CookieJar::remove(const StoredCookie& cookie) {
  remove_key(key_of(cookie.jar_domain(), cookie.path, cookie.name));
}

void CookieJar::remove_key(const std::string& key) {
  // The jar removes a cookie when one of the same domain, path and name
  // comes that has already expired (max-age 0).
  const size_t first = key.find('\0');
  // The key is split back at its two NULs into domain, path and name.
  const size_t second = key.find('\0', first + 1);
  const std::string domain = key.substr(0, first);
  const std::string path = key.substr(first + 1, second - first - 1);
  const std::string name = key.substr(second + 1);
  // When libsoup removes the old cookie, it signals a change with no new cookie, and changed()
  // then forgets the entry.
  soup_cookie_jar_add_cookie(jar_.get(),
                             soup_cookie_new(name.c_str(), "", domain.c_str(), path.c_str(), 0));
}

CookieJar::Entry* CookieJar::entry_of(SoupCookie* c) {
  const auto found = entries_.find(key_of(c));
  return found == entries_.end() ? nullptr : &found->second;
}

StoredCookie CookieJar::stored(SoupCookie* c, const Entry* entry) {
  StoredCookie s;
  s.name = soup_cookie_get_name(c);
  s.value = soup_cookie_get_value(c);
  std::string_view domain = soup_cookie_get_domain(c);
  // A leading dot marks a domain cookie; it is removed to match the form of StoredCookie.
  s.host_only = domain.empty() || domain[0] != '.';
  if (!s.host_only) domain.remove_prefix(1);
  s.domain = domain;
  s.path = soup_cookie_get_path(c);
  s.secure = soup_cookie_get_secure(c);
  s.httponly = soup_cookie_get_http_only(c);
  s.same_site = static_cast<SameSite>(soup_cookie_get_same_site_policy(c));
  s.expires = expires_of(c);
  // A cookie with no entry keeps creation and last access at 0.
  if (entry) {
    s.creation = entry->creation;
    s.last_access = entry->last_access;
  }
  return s;
}

std::vector<StoredCookie> CookieJar::use(const CookieUrl& url, bool include_httponly) {
  const UriOwner uri = uri_of(url);
  const CookieListOwner list(
      soup_cookie_jar_get_cookie_list(jar_.get(), uri.get(), include_httponly));
  const int64_t now = unix_now_us();
  std::vector<StoredCookie> cookies;
  for (GSList* item = list.get(); item; item = item->next) {
    auto* cookie = static_cast<SoupCookie*>(item->data);
    Entry* entry = entry_of(cookie);
    // Reading a cookie counts as using it, and drop_least_used orders cookies by this time.
    if (entry) entry->last_access = std::max(now, entry->creation);
    cookies.push_back(stored(cookie, entry));
  }
  std::sort(cookies.begin(), cookies.end(), sent_before);
  return cookies;
}

std::string CookieJar::header(const CookieUrl& url) {
  std::string text;
  // The cookies are joined with "; ", and a nameless cookie adds only its value; for example, a=1
  // and a nameless "x" give "a=1; x".
  for (const StoredCookie& c : use(url, true)) {
    if (!text.empty()) text += "; ";
    if (!c.name.empty()) text.append(c.name).append(1, '=');
    text += c.value;
  }
  return text;
}

std::vector<StoredCookie> CookieJar::all() {
  const CookieListOwner list(soup_cookie_jar_all_cookies(jar_.get()));
  const int64_t now = unix_now_us();
  std::vector<StoredCookie> cookies;
  cookies.reserve(entries_.size());
  for (GSList* item = list.get(); item; item = item->next) {
    auto* cookie = static_cast<SoupCookie*>(item->data);
    StoredCookie c = stored(cookie, entry_of(cookie));
    // Cookies past their expiry are not returned.
    if (!c.expired(now)) cookies.push_back(std::move(c));
  }
  std::sort(cookies.begin(), cookies.end(), sent_before);
  return cookies;
}

void CookieJar::trim() {
  const std::string site = kept_site_;
  const auto count = per_site_.find(site);
  // A site over kMaxPerSite is cut to kPerSiteAfterTrim cookies first, and then the whole jar is
  // cut to kAfterTrim when it holds more than kMaxCookies.
  if (count != per_site_.end() && count->second > kMaxPerSite)
    drop_least_used(count->second - kPerSiteAfterTrim,
                    [&](const Entry& e) { return e.site == site; });
  if (entries_.size() > kMaxCookies)
    drop_least_used(entries_.size() - kAfterTrim, [](const Entry&) { return true; });
}

template <class Pick>
void CookieJar::drop_least_used(size_t count, Pick pick) {
  // Expired cookies go first, then those used longest ago.
  const int64_t now = unix_now_us();
  // Keys are collected first because each removal comes back through changed() and erases from
  // entries_, which must not happen while entries_ is being iterated.
  std::vector<std::pair<int64_t, std::string>> candidates;
  for (const auto& [key, entry] : entries_) {
    if (!pick(entry)) continue;
    const bool expired = entry.expires != 0 && entry.expires <= now;
    // INT64_MIN sorts expired cookies ahead of any used one; ties are broken by key.
    candidates.emplace_back(expired ? INT64_MIN : entry.last_access, key);
  }
  // The count is bounded by the number of candidates, so partial_sort never runs past the end.
  count = std::min(count, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<ptrdiff_t>(count),
                    candidates.end());
  for (size_t i = 0; i < count; ++i) remove_key(candidates[i].second);
}

}  // namespace cefwork
