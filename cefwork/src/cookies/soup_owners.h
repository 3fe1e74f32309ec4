// Move-only owners of the libsoup and GLib things the cookie jar holds:
// the jar itself (a GObject), cookies, URIs, cookie lists and GLib texts.
#pragma once

#include <libsoup/soup.h>

#include <memory>

namespace cefwork {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct SoupCookieFree {
  void operator()(SoupCookie* cookie) const { soup_cookie_free(cookie); }
};
struct GUriUnref {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
struct SoupCookiesFree {
  void operator()(GSList* cookies) const { soup_cookies_free(cookies); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct GDateTimeUnref {
  void operator()(GDateTime* time) const { g_date_time_unref(time); }
};

using SoupJarOwner = std::unique_ptr<SoupCookieJar, GObjectUnref>;
using SoupCookieOwner = std::unique_ptr<SoupCookie, SoupCookieFree>;
using UriOwner = std::unique_ptr<GUri, GUriUnref>;
using CookieListOwner = std::unique_ptr<GSList, SoupCookiesFree>;
using GTextOwner = std::unique_ptr<char, GFree>;
using DateTimeOwner = std::unique_ptr<GDateTime, GDateTimeUnref>;

}  // namespace cefwork
