// The kept cookies in the cache folder: an SQLite database, "cookies.sqlite",
// one row per cookie with its flags and its expiry, creation and last-access
// times. It is written whole: a new file that only this user can read,
// renamed over the old one, so that a crash leaves one or the other.
//
// Before, the engine kept its cookies in libcurl's Netscape "cookies.txt".
// A folder with that file and no database is read from it (the cookies
// taking the time of reading as their creation and last access); the old
// file goes once the database has been written.
#pragma once

#include <string>
#include <vector>

#include "cookies/cookie.h"

namespace cefwork {

// The cookies kept in `folder`, oldest first; none when there is no file or
// it cannot be read (the next write replaces it).
std::vector<StoredCookie> read_cookie_file(const std::string& folder);
// Replaces the file in `folder` with `cookies` (no cookies: no file). False
// when it could not be written; the old file is then left as it was.
bool write_cookie_file(const std::string& folder, const std::vector<StoredCookie>& cookies);

// The database file, and the older cookie file, in `folder`.
std::string cookie_file_in(const std::string& folder);
std::string legacy_cookie_file_in(const std::string& folder);

}  // namespace cefwork
