/*
 * Extracts a page's title and its visible text from raw HTML by plain string scanning, without
 * building a tree. Both functions look for tags in a lower-cased copy, so matching ignores case,
 * and then cut the original text at the positions found there. The result has a fixed set of
 * character entities decoded and each run of whitespace reduced to one space.
 */
#include "browser/document.h"

#include <cctype>

#include "lower_case.h"

namespace cefwork {
namespace {

std::string decode_entities(const std::string& s) {
  // Only these seven entities are recognised; any other entity, numeric or named, is copied
  // unchanged. &nbsp; becomes a plain space, so collapse_blanks can merge it with its neighbours.
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
      {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool replaced = false;
    if (s[i] == '&') {
      for (const auto& [entity, text] : kEntities) {
        const size_t n = std::char_traits<char>::length(entity);
        // compare stops at the end of the string, so a truncated "&am" at the end does not match
        // and is copied literally.
        if (s.compare(i, n, entity) == 0) {
          out += text;
          i += n;
          replaced = true;
          break;
        }
      }
    }
    // The output is never rescanned, so "&amp;lt;" yields "&lt;" rather than "<".
    if (!replaced) out.push_back(s[i++]);
  }
  return out;
}

std::string collapse_blanks(const std::string& s) {
  std::string out;
  bool blank = false;
  for (unsigned char c : s) {
    if (std::isspace(c)) {
      // Whitespace only counts once something has been written, so leading and trailing blanks
      // vanish: "  a \n b  " becomes "a b".
      blank = !out.empty();
    } else {
      if (blank) out.push_back(' ');
      blank = false;
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace

std::string document_title(const std::string& html) {
  const std::string l = lower(html);
  const size_t open = l.find("<title");
  if (open == std::string::npos) return {};
  // The first '>' after "<title" ends the start tag, which skips any attributes.
  const size_t start = l.find('>', open);
  if (start == std::string::npos) return {};
  const size_t end = l.find("</title", start);
  if (end == std::string::npos) return {};
  // If the opening tag, its '>' or the closing tag is missing, the title is empty.
  return collapse_blanks(decode_entities(html.substr(start + 1, end - start - 1)));
}

std::string document_text(const std::string& html) {
  const std::string l = lower(html);
  std::string out;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      // Text outside tags is copied; each tag is replaced by a single space, so "a<br>b" gives "a
      // b".
      out.push_back(html[i++]);
      continue;
    }
    // Skip the contents of script, style and title elements.
    for (const char* tag : {"script", "style", "title"}) {
      const std::string open = std::string("<") + tag;
      if (l.compare(i, open.size(), open) == 0) {
        const size_t close = l.find(std::string("</") + tag, i);
        // This jumps to the closing tag, whose own '>' is consumed below; without a closing tag,
        // the rest of the document is dropped.
        i = close == std::string::npos ? html.size() : close;
        break;
      }
    }
    const size_t end = html.find('>', i);
    // An unterminated '<' drops everything after it.
    i = end == std::string::npos ? html.size() : end + 1;
    out.push_back(' ');
  }
  // Entities are decoded only after tags are removed, so "&lt;b&gt;" stays as the text "<b>".
  return collapse_blanks(decode_entities(out));
}

}  // namespace cefwork
