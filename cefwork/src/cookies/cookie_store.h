// The engine's one cookie store: a cookie jar (cookie_jar.h) behind one
// lock, shared by every transfer of every browser and by the cookie
// manager. Transfers run on load threads: each request takes its Cookie
// header from the store and hands it the response's Set-Cookie headers. The
// manager's calls come from the UI thread and CEF task runners.
//
// With a cache folder, the cookies to keep (the persistent ones, and the
// session ones when the settings ask to keep them) are written to the cookie
// file there (cookie_file.h) at shutdown, on flush and after a deletion, and
// read back at start.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cookies/cookie.h"
#include "cookies/cookie_jar.h"

namespace cefwork {

class CookieStore {
 public:
  static CookieStore& get();

  // Starts with the cookies kept in `folder` (none when it is empty).
  void open(const std::string& folder, bool keep_session_cookies);
  // Writes what is to be kept and empties the store.
  void close();

  // The value of a request's Cookie header for `url` (empty: none).
  std::string request_header(const CookieUrl& url);
  // One Set-Cookie header of the response from `url`.
  void take_response_cookie(const CookieUrl& url, std::string_view header);

  // The host's cookie, checked by host_cookie(): true when it is kept. An
  // expired one removes the cookie of the same name, domain and path.
  bool set(const StoredCookie& cookie, const CookieUrl& url);
  void remove(const StoredCookie& cookie);
  // Removes every cookie; the number there was.
  size_t clear();
  // Every cookie that has not expired.
  std::vector<StoredCookie> list();
  // The cookies that apply to `url`, as a request would have them: longer
  // paths first; reading them counts as their use.
  std::vector<StoredCookie> list(const CookieUrl& url, bool include_httponly);
  // Writes the cookie file; true when there is no folder or it was written.
  bool flush();

 private:
  // What a write of the cookie file takes, copied under the lock so that
  // transfers do not wait for the disk.
  struct Snapshot {
    std::string folder;
    std::vector<StoredCookie> cookies;
  };
  CookieStore();
  Snapshot snapshot_locked();
  static bool write(const Snapshot& snapshot);

  std::mutex write_mutex_;  // one writer of the cookie file at a time; taken before mutex_
  std::mutex mutex_;        // everything below
  std::unique_ptr<CookieJar> jar_;
  std::string folder_;
  bool keep_session_ = false;
};

}  // namespace cefwork
