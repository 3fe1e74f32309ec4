// Diagnostic output on POSIX: no debugger channel; O_APPEND writes.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "utils/platform/diagnostic_output.h"

namespace utils::platform {

// POSIX offers no debugger channel, so the text is dropped.
void write_to_debugger(const std::string&) {}

// Appends the whole text, creating the file with mode 0644 if needed. A short write continues from
// where it stopped and EINTR retries. Any other error, or a write of zero bytes, ends the loop and
// returns false.
bool append_to_file(const std::string& path, std::string_view text) {
  const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) return false;
  bool ok = true;
  while (ok && !text.empty()) {
    const ssize_t written = ::write(file, text.data(), text.size());
    if (written > 0)
      text.remove_prefix(static_cast<size_t>(written));
    else
      ok = written < 0 && errno == EINTR;
  }
  ::close(file);
  return ok;
}

}  // namespace utils::platform
