#include "cookies/cookie_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "log.h"

namespace cefwork {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "cookies.sqlite";
constexpr const char* kLegacyFileName = "cookies.txt";
// The database's user_version: the layout of its one table.
constexpr int kFormat = 1;
// Column order here, in kInsert and in kSelect must agree, because read_database and fill address
// the columns by position 0 to 10.
constexpr const char* kCreateTable =
    "CREATE TABLE cookies (name TEXT NOT NULL, value TEXT NOT NULL, domain TEXT NOT NULL, "
    "host_only INTEGER NOT NULL, path TEXT NOT NULL, secure INTEGER NOT NULL, "
    "httponly INTEGER NOT NULL, same_site INTEGER NOT NULL, expires INTEGER NOT NULL, "
    "creation INTEGER NOT NULL, last_access INTEGER NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO cookies (name, value, domain, host_only, path, secure, httponly, same_site, "
    "expires, creation, last_access) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kSelect =
    "SELECT name, value, domain, host_only, path, secure, httponly, same_site, expires, "
    "creation, last_access FROM cookies ORDER BY creation";

struct DatabaseClose {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

Database open_database(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  // Not SQLITE_OPEN_NOFOLLOW: it refuses a symbolic link anywhere in the
  // path, a cache folder's parents included. The file written is made here
  // beforehand, refusing a link in its own place.
  const int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // sqlite3_open_v2 can return a handle even when it fails, so it is owned before the result is
  // checked and is closed on either path.
  Database owner(db);  // a handle to close comes even when the open fails
  if (result != SQLITE_OK) return nullptr;
  return owner;
}

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return Statement(statement);
}

bool run(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A NULL column gives an empty string, and the length comes from sqlite3_column_bytes rather than
// a search for the terminator.
std::string text_at(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

std::vector<StoredCookie> read_database(const std::string& path) {
  const Database db = open_database(path, SQLITE_OPEN_READONLY);
  if (!db) return {};
  // Any user_version other than kFormat yields no cookies, including 0 from a file this code did
  // not make.
  const Statement version = prepare(db.get(), "PRAGMA user_version");
  if (!version || sqlite3_step(version.get()) != SQLITE_ROW ||
      sqlite3_column_int(version.get(), 0) != kFormat) {
    log(LOGSEVERITY_WARNING, "cookie file " + path + " is not one this engine reads; replaced");
    return {};
  }
  const Statement rows = prepare(db.get(), kSelect);
  if (!rows) return {};
  std::vector<StoredCookie> cookies;
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    StoredCookie c;
    c.name = text_at(row, 0);
    c.value = text_at(row, 1);
    c.domain = text_at(row, 2);
    c.host_only = sqlite3_column_int(row, 3) != 0;
    c.path = text_at(row, 4);
    c.secure = sqlite3_column_int(row, 5) != 0;
    c.httponly = sqlite3_column_int(row, 6) != 0;
    // An out-of-range number is clamped to a valid enumerator before the cast; for example, 7
    // reads as kStrict and -3 as kNone.
    c.same_site = static_cast<SameSite>(std::clamp(sqlite3_column_int(row, 7), 0, 2));
    // A negative expiry becomes 0, which reads as a session cookie.
    c.expires = std::max<sqlite3_int64>(sqlite3_column_int64(row, 8), 0);
    c.creation = sqlite3_column_int64(row, 9);
    c.last_access = sqlite3_column_int64(row, 10);
    cookies.push_back(std::move(c));
  }
  return cookies;
}

std::vector<StoredCookie> read_legacy(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<StoredCookie> cookies;
  for (std::string line; std::getline(in, line);) {
    // Removes the carriage return from files with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::optional<StoredCookie> cookie = StoredCookie::from_netscape_line(line))
      cookies.push_back(std::move(*cookie));
  }
  // No times were kept: created and used just before now, in file order.
  const int64_t now = unix_now_us();
  // With three cookies read at time N, they get N-3, N-2 and N-1, so sorting by creation keeps
  // their file order.
  for (size_t i = 0; i < cookies.size(); ++i)
    cookies[i].creation = cookies[i].last_access = now - static_cast<int64_t>(cookies.size() - i);
  return cookies;
}

bool fill(const std::string& path, const std::vector<StoredCookie>& cookies) {
  // The database is opened without SQLITE_OPEN_CREATE, so the file must already exist;
  // write_cookie_file creates it empty beforehand.
  const Database db = open_database(path, SQLITE_OPEN_READWRITE);
  // The file is new and takes the old one's place only once complete, so it
  // needs no journal.
  if (!db || !run(db.get(), "PRAGMA journal_mode=OFF") || !run(db.get(), kCreateTable) ||
      !run(db.get(), ("PRAGMA user_version=" + std::to_string(kFormat)).c_str()) ||
      !run(db.get(), "BEGIN"))
    return false;
  const Statement insert = prepare(db.get(), kInsert);
  if (!insert) return false;
  sqlite3_stmt* row = insert.get();
  for (const StoredCookie& c : cookies) {
    // The statement is reset before each row is bound again. The strings are bound as
    // SQLITE_STATIC because each cookie outlives its step.
    sqlite3_reset(row);
    int column = 0;
    const auto text = [&](const std::string& s) {
      sqlite3_bind_text(row, ++column, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    };
    const auto number = [&](int64_t n) { sqlite3_bind_int64(row, ++column, n); };
    text(c.name);
    text(c.value);
    text(c.domain);
    number(c.host_only);
    text(c.path);
    number(c.secure);
    number(c.httponly);
    number(static_cast<int>(c.same_site));
    number(c.expires);
    number(c.creation);
    number(c.last_access);
    // Returning before COMMIT leaves the transaction uncommitted when the handle closes, and the
    // caller then deletes the temporary file.
    if (sqlite3_step(row) != SQLITE_DONE) return false;
  }
  return run(db.get(), "COMMIT");
}

bool sync(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link placed where the temporary file should be.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

std::string cookie_file_in(const std::string& folder) {
  return (fs::path(folder) / kFileName).string();
}

std::string legacy_cookie_file_in(const std::string& folder) {
  return (fs::path(folder) / kLegacyFileName).string();
}

std::vector<StoredCookie> read_cookie_file(const std::string& folder) {
  const std::string path = cookie_file_in(folder);
  std::error_code error;
  // When the database exists, it alone is read, even if it is unreadable and a legacy file is also
  // present.
  if (fs::exists(path, error)) return read_database(path);
  const std::string legacy = legacy_cookie_file_in(folder);
  return fs::exists(legacy, error) ? read_legacy(legacy) : std::vector<StoredCookie>();
}

bool write_cookie_file(const std::string& folder, const std::vector<StoredCookie>& cookies) {
  const std::string path = cookie_file_in(folder);
  std::error_code error;
  // An empty list means no file: the database is removed instead of written.
  if (!cookies.empty()) {
    fs::create_directories(folder, error);
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL together with O_NOFOLLOW makes a new regular file rather than reusing an existing one
    // or a link, and mode 0600 keeps it to this user.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    // The order is fill, then fsync, then rename. The data is on disk before the atomic rename
    // replaces the old file, so a crash leaves either the whole old file or the whole new one.
    if (!fill(temporary, cookies) || !sync(temporary) ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
      ::unlink(temporary.c_str());
      return false;
    }
  } else if (!fs::remove(path, error) && error) {
    return false;
  }
  // The legacy file is removed only after the database has been written or removed, and any error
  // doing so is ignored.
  fs::remove(legacy_cookie_file_in(folder), error);
  return true;
}

}  // namespace cefwork
