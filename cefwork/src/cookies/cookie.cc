#include "cookies/cookie.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <charconv>
#include <chrono>

#include "lower_case.h"

namespace cefwork {
namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";
// A Set-Cookie header longer than a full name and value with a few
// attributes of the longest kind is refused before it is read.
constexpr size_t kMaxSetCookie = kMaxNameAndValue + 4 * kMaxAttribute;

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool padded(std::string_view s) { return !s.empty() && (s.front() == ' ' || s.back() == ' '); }

// The directory of the URL's path: up to, not including, its last '/'.
std::string default_path(std::string_view url_path) {
  const size_t slash = url_path.rfind('/');
  if (url_path.empty() || url_path[0] != '/' || slash == 0) return "/";
  return std::string(url_path.substr(0, slash));
}

struct UrlHandle {
  CURLU* url = curl_url();
  ~UrlHandle() { curl_url_cleanup(url); }
  std::string part(CURLUPart which) const {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return {};
    std::string out(text);
    curl_free(text);
    return out;
  }
};

}  // namespace

int64_t unix_now_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool safe_cookie_text(std::string_view text) {
  for (unsigned char c : text)
    if (control(c) || c == ';') return false;
  return true;
}

bool acceptable_set_cookie(std::string_view header) {
  if (header.size() > kMaxSetCookie) return false;
  for (unsigned char c : header)
    if (control(c) && c != '\t') return false;
  return true;
}

std::string with_lower_case_domain(std::string_view header) {
  std::string out(header);
  // Attributes follow the first ';'; each is a name, maybe '=' and a value.
  for (size_t at = out.find(';'); at != std::string::npos; at = out.find(';', at + 1)) {
    size_t name = out.find_first_not_of(" \t", at + 1);
    if (name == std::string::npos) break;
    const size_t end = std::min(out.find(';', name), out.size());
    const size_t eq = out.find('=', name);
    if (eq >= end) continue;
    const size_t name_end = out.find_last_not_of(" \t", eq - 1) + 1;
    if (name_end > name && lower(std::string_view(out).substr(name, name_end - name)) == "domain") {
      for (size_t i = eq + 1; i < end; ++i)
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
  }
  return out;
}

std::optional<StoredCookie> StoredCookie::from_netscape_line(std::string_view line) {
  StoredCookie c;
  if (line.substr(0, kHttpOnlyPrefix.size()) == kHttpOnlyPrefix) {
    c.httponly = true;
    line.remove_prefix(kHttpOnlyPrefix.size());
  } else if (line.empty() || line[0] == '#') {
    return std::nullopt;
  }
  // Six tab-ended fields; the rest of the line is the value.
  std::string_view fields[6];
  for (auto& field : fields) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      if (&field != &fields[5]) return std::nullopt;
      field = line;  // a name with no value after it
      line = {};
      break;
    }
    field = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  std::string_view domain = fields[0];
  if (!domain.empty() && domain[0] == '.') domain.remove_prefix(1);
  c.domain = lower(domain);
  c.host_only = fields[1] != "TRUE";
  c.path = fields[2];
  c.secure = fields[3] == "TRUE";
  int64_t seconds = 0;
  const auto [end, error] =
      std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), seconds);
  if (error != std::errc() || end != fields[4].data() + fields[4].size() || seconds < 0)
    return std::nullopt;
  // Beyond the year 9999 is as good as never; the jar keeps no later dates.
  c.expires = seconds > 253402300799 ? 253402300799000000 : seconds * 1000000;
  c.name = fields[5];
  c.value = line;
  if (c.domain.empty() || c.path.empty() || c.path[0] != '/') return std::nullopt;
  return c;
}

std::optional<CookieUrl> CookieUrl::parse(std::string_view text) {
  UrlHandle handle;
  if (!handle.url ||
      curl_url_set(handle.url, CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  CookieUrl url;
  url.scheme = lower(handle.part(CURLUPART_SCHEME));
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  url.host = lower(handle.part(CURLUPART_HOST));
  if (url.host.size() > 2 && url.host.front() == '[' && url.host.back() == ']') {
    url.host = url.host.substr(1, url.host.size() - 2);
    url.is_ip = true;
  } else {
    in_addr v4{};
    url.is_ip = inet_pton(AF_INET, url.host.c_str(), &v4) == 1;
  }
  if (url.host.empty() || !safe_cookie_text(url.host)) return std::nullopt;
  url.path = handle.part(CURLUPART_PATH);
  if (url.path.empty()) url.path = "/";
  return url;
}

std::optional<StoredCookie> host_cookie(StoredCookie asked, const CookieUrl& url) {
  // A cookie without a name is sent as its value alone: it needs a value,
  // and one without '=' lest it come back as a name and a value.
  const bool nameless_ok =
      !asked.name.empty() || (!asked.value.empty() && asked.value.find('=') == std::string::npos);
  if (!nameless_ok || asked.name.find('=') != std::string::npos || !safe_cookie_text(asked.name) ||
      !safe_cookie_text(asked.value) || padded(asked.name) || padded(asked.value) ||
      asked.name.size() + asked.value.size() > kMaxNameAndValue)
    return std::nullopt;

  std::string_view domain = asked.domain;
  if (!domain.empty() && domain[0] == '.') domain.remove_prefix(1);
  if (asked.domain.empty()) {
    asked.domain = url.host;
    asked.host_only = true;
  } else {
    const std::string d = lower(domain);
    if (d.empty() || d.size() > kMaxAttribute || !safe_cookie_text(d) ||
        d.find(' ') != std::string::npos)
      return std::nullopt;
    if (d == url.host) {
      asked.host_only = url.is_ip;  // an address names one host only
    } else if (url.is_ip || !ends_with(url.host, "." + d) || d.find('.') == std::string::npos) {
      // Not the URL's host nor a parent domain of it; a single label
      // ("com", "localhost") would cover other sites.
      return std::nullopt;
    } else {
      asked.host_only = false;
    }
    asked.domain = d;
  }

  if (asked.path.empty()) {
    asked.path = default_path(url.path);
  } else if (asked.path[0] != '/' || !safe_cookie_text(asked.path) ||
             asked.path.find(' ') != std::string::npos) {
    return std::nullopt;
  }
  if (asked.path.size() > kMaxAttribute) return std::nullopt;
  if (asked.secure && !url.secure()) return std::nullopt;
  return asked;
}

}  // namespace cefwork
