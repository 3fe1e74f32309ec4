/*
 * Each call takes mutex_ and then forwards to the jar, so the jar only ever runs under that lock.
 * open, close and clear do not empty the jar; they replace it with a new empty one. Writing the
 * cookie file happens in two steps. flush and close first copy what is to be kept into a Snapshot
 * while holding mutex_. They then write that copy with only write_mutex_ held, so transfers are
 * not held up by the disk and two writes still cannot overlap.
 */
#include "cookies/cookie_store.h"

#include "cookies/cookie_file.h"

namespace cefwork {

CookieStore& CookieStore::get() {
  static CookieStore* store = new CookieStore();  // lives as long as the process
  return *store;
}

CookieStore::CookieStore() : jar_(std::make_unique<CookieJar>()) {}

void CookieStore::open(const std::string& folder, bool keep_session_cookies) {
  std::lock_guard lock(mutex_);
  jar_ = std::make_unique<CookieJar>();
  folder_ = folder;
  keep_session_ = keep_session_cookies;
  if (folder_.empty()) return;
  const int64_t now = unix_now_us();
  for (const StoredCookie& cookie : read_cookie_file(folder_)) {
    // Expired cookies are skipped, and a session cookie (expires 0) is read back only when session
    // cookies are kept.
    if (cookie.expired(now) || (cookie.expires == 0 && !keep_session_)) continue;
    jar_->restore(cookie);
  }
}

void CookieStore::close() {
  // write_mutex_ is taken before mutex_, the same order flush uses, so the two paths cannot
  // deadlock against each other.
  std::lock_guard writing(write_mutex_);
  Snapshot last;
  {
    std::lock_guard lock(mutex_);
    last = snapshot_locked();
    jar_ = std::make_unique<CookieJar>();
    folder_.clear();
  }
  write(last);
}

std::string CookieStore::request_header(const CookieUrl& url) {
  std::lock_guard lock(mutex_);
  return jar_->header(url);
}

void CookieStore::take_response_cookie(const CookieUrl& url, std::string_view header) {
  std::lock_guard lock(mutex_);
  jar_->set_from_response(url, header);
}

bool CookieStore::set(const StoredCookie& cookie, const CookieUrl& url) {
  std::lock_guard lock(mutex_);
  // An expired cookie asks for a deletion: it removes the cookie with the same name, domain and
  // path and counts as accepted.
  if (cookie.expired(unix_now_us())) {
    jar_->remove(cookie);
    return true;
  }
  return jar_->set(cookie, url);
}

void CookieStore::remove(const StoredCookie& cookie) {
  std::lock_guard lock(mutex_);
  jar_->remove(cookie);
}

size_t CookieStore::clear() {
  std::lock_guard lock(mutex_);
  // The count is of unexpired cookies, since all() returns only those.
  const size_t count = jar_->all().size();
  jar_ = std::make_unique<CookieJar>();
  return count;
}

std::vector<StoredCookie> CookieStore::list() {
  std::lock_guard lock(mutex_);
  return jar_->all();
}

std::vector<StoredCookie> CookieStore::list(const CookieUrl& url, bool include_httponly) {
  std::lock_guard lock(mutex_);
  return jar_->use(url, include_httponly);
}

bool CookieStore::flush() {
  std::lock_guard writing(write_mutex_);
  Snapshot now;
  {
    std::lock_guard lock(mutex_);
    now = snapshot_locked();
  }
  return write(now);
}

CookieStore::Snapshot CookieStore::snapshot_locked() {
  Snapshot snapshot;
  snapshot.folder = folder_;
  if (folder_.empty()) return snapshot;
  snapshot.cookies = jar_->all();
  // Session cookies have expires 0; they reach the file only when the settings keep them.
  if (!keep_session_)
    std::erase_if(snapshot.cookies, [](const StoredCookie& c) { return c.expires == 0; });
  return snapshot;
}

bool CookieStore::write(const Snapshot& snapshot) {
  // No folder means nothing is kept, which counts as a successful write.
  return snapshot.folder.empty() || write_cookie_file(snapshot.folder, snapshot.cookies);
}

}  // namespace cefwork
