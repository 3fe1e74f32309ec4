// ASCII lower case for protocol text (header names, schemes, hosts, markup):
// the same result whatever the C locale.
#pragma once

#include <string>
#include <string_view>

namespace cefwork {

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace cefwork
