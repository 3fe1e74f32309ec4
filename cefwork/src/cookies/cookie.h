// Cookies as the engine hands them around (to visitors, to the cookie file),
// the URLs they are matched against, and the rules for a cookie that the
// host sets through the cookie manager. Matching, storage and the parsing of
// Set-Cookie headers are the cookie jar's (cookie_jar.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cefwork {

// A cookie's SameSite attribute; the numbers are those of the cookie file.
enum class SameSite : int { kNone = 0, kLax = 1, kStrict = 2 };

struct StoredCookie {
  std::string name;  // may be empty: a cookie sent as its value alone
  std::string value;
  std::string domain;  // lower case, without a leading dot
  std::string path;
  bool host_only = true;  // false: the domain and its subdomains
  bool secure = false;
  bool httponly = false;
  SameSite same_site = SameSite::kNone;
  // Microseconds since the epoch; `expires` 0 for a session cookie.
  int64_t expires = 0;
  int64_t creation = 0;
  int64_t last_access = 0;

  bool expired(int64_t now) const { return expires != 0 && expires <= now; }
  // The domain as the jar keys it: with a leading dot for a domain cookie.
  std::string jar_domain() const { return host_only ? domain : "." + domain; }
  // Reads one line of libcurl's Netscape cookie-file format, in which the
  // engine kept its cookies before (expiry in whole seconds, no times).
  static std::optional<StoredCookie> from_netscape_line(std::string_view line);
};

struct CookieUrl {
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case; an IPv6 address without its brackets
  std::string path;    // "/" when the URL has none
  bool is_ip = false;

  // Where Secure cookies may be set and are sent.
  bool secure() const { return scheme == "https"; }
  // An http or https URL as libcurl reads it (the transfers' own reading,
  // so that cookies go to the host libcurl connects to); nothing otherwise.
  static std::optional<CookieUrl> parse(std::string_view url);
};

// A cookie the host asks for (name, value, domain and path as given, the
// flags; expiry and times aside), checked and completed for `url`: an empty
// domain gives a host-only cookie, a domain (with or without its leading
// dot) must cover the host and gives a domain cookie, an empty path gives the
// URL's default path. Nothing when the cookie cannot be set for the URL. The
// jar refuses a public suffix as a domain itself.
std::optional<StoredCookie> host_cookie(StoredCookie asked, const CookieUrl& url);

// Whether a Set-Cookie header from a response may go to the jar at all: not
// too long, no control characters but tabs (the jar would cut the value at
// one silently).
bool acceptable_set_cookie(std::string_view header);

// The Set-Cookie header with the value of its Domain attribute in lower
// case: domains compare without regard to case, which the jar does not do.
std::string with_lower_case_domain(std::string_view header);

// Text safe to send in a Cookie header and to keep: no control characters
// (tabs included) and no ';'.
bool safe_cookie_text(std::string_view text);

// Browsers keep cookies whose name and value fit in 4096 bytes, and
// attributes up to 1024 bytes.
inline constexpr size_t kMaxNameAndValue = 4096;
inline constexpr size_t kMaxAttribute = 1024;

// Microseconds since the epoch, by the wall clock.
int64_t unix_now_us();

}  // namespace cefwork
