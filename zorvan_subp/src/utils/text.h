// UTF-8 text taken from C strings.
//
// C strings come from the JNI bridge, which takes them from the JVM in its
// modified UTF-8: U+0000 arrives as C0 80 and a supplementary character as
// two 3-byte sequences, one per UTF-16 surrogate. Valid UTF-8 is borrowed as
// it is; anything else is owned as encode_utf8(decode_utf16(bytes)), the
// code units the bytes stand for encoded anew, so nothing a Java string holds
// is lost on its way to CEF.
#pragma once

#include <string>
#include <string_view>

namespace utils {

bool is_valid_utf8(std::string_view bytes);

// The UTF-16 code units that `bytes` stand for, read from the first byte on:
// - a sequence of standard UTF-8 gives its character (a supplementary one as
//   a surrogate pair);
// - C0 80 gives U+0000;
// - a surrogate's 3-byte form (ED A0..BF 80..BF) gives that surrogate, so two
//   such forms in a row give a pair and a lone one stays itself;
// - any other byte gives U+FFFD, and reading goes on at the next byte.
// What encode_utf8 or the JVM's modified UTF-8 writes therefore reads back as
// exactly the code units written.
std::u16string decode_utf16(std::string_view bytes);

// UTF-8 for UTF-16 code units; a lone surrogate keeps its 3-byte form.
std::string encode_utf8(std::u16string_view units);

// Text that is either borrowed from the caller's bytes or owned.
class Text {
 public:
  Text() = default;
  static Text borrow(std::string_view bytes);
  static Text own(std::string bytes);

  Text(Text&& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  std::string_view view() const { return owned_active_ ? std::string_view(owned_) : borrowed_; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return view().empty(); }

 private:
  std::string owned_;
  std::string_view borrowed_;
  bool owned_active_ = false;
};

// The text of a C string without its terminating NUL; empty for null.
Text str_from_c(const char* c_string);

}  // namespace utils
