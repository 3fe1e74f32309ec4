/*
 * Writes timestamped log lines to a file chosen by log_open, dropping any below a minimum
 * severity. Every function locks one mutex that guards both the file handle and the threshold, so
 * lines from several threads don't interleave, and each line is flushed at once. Before log_open
 * opens a file, or after log_close, log and log_enabled do nothing and report false.
 */
#include "log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace cefwork {
namespace {

std::mutex log_mutex;
std::FILE* log_file = nullptr;
int min_severity = LOGSEVERITY_INFO;

const char* severity_name(cef_log_severity_t severity) {
  switch (severity) {
    case LOGSEVERITY_VERBOSE:
      return "VERBOSE";
    case LOGSEVERITY_INFO:
      return "INFO";
    case LOGSEVERITY_WARNING:
      return "WARNING";
    case LOGSEVERITY_ERROR:
      return "ERROR";
    case LOGSEVERITY_FATAL:
      return "FATAL";
    default:
      // Severities outside the known ones are labelled INFO.
      return "INFO";
  }
}

}  // namespace

void log_open(std::string_view path, cef_log_severity_t severity) {
  std::lock_guard lock(log_mutex);
  if (log_file) std::fclose(log_file);
  log_file = nullptr;
  // LOGSEVERITY_DEFAULT stands for INFO; the threshold is set even when no file ends up open.
  min_severity = severity == LOGSEVERITY_DEFAULT ? LOGSEVERITY_INFO : severity;
  // With an empty path or DISABLE no file is opened, so log_enabled reports false for every
  // severity; a failed fopen leaves the same state.
  if (path.empty() || severity == LOGSEVERITY_DISABLE) return;
  log_file = std::fopen(std::string(path).c_str(), "a");
}

void log_close() {
  std::lock_guard lock(log_mutex);
  if (log_file) std::fclose(log_file);
  log_file = nullptr;
}

bool log_enabled(cef_log_severity_t severity) {
  std::lock_guard lock(log_mutex);
  return log_file && severity >= min_severity;
}

void log(cef_log_severity_t severity, std::string_view message) {
  std::lock_guard lock(log_mutex);
  if (!log_file || severity < min_severity) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // The millisecond part within the current second, 0 to 999, printed as three digits.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  // localtime_r writes into the local tm, so this needs no shared static buffer.
  localtime_r(&t, &tm);
  std::fprintf(log_file, "[%02d%02d/%02d%02d%02d.%03d:%s:cefwork] %.*s\n", tm.tm_mon + 1,
               tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms.count()),
               severity_name(severity), static_cast<int>(message.size()), message.data());
  std::fflush(log_file);
}

}  // namespace cefwork
