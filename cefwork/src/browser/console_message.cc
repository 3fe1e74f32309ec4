/*
 * Maps the renderer's console level onto a CEF log severity, offers the message to the display
 * handler's on_console_message, and writes it to the engine log only when the handler did not
 * return 1.
 */
#include "browser/console_message.h"

#include "browser/handlers.h"
#include "log.h"
#include "string_util.h"

namespace cefwork {

void deliver_console_message(const BrowserCore& core, int level, const std::u16string& text,
                             const std::u16string& source, int line) {
  if (core.closed) return;
  // A level outside the four the switch names, say 7, falls to the default case and stays INFO.
  cef_log_severity_t severity = LOGSEVERITY_INFO;
  switch (level) {
    case LOGSEVERITY_DEBUG:
    case LOGSEVERITY_INFO:
    case LOGSEVERITY_WARNING:
    case LOGSEVERITY_ERROR:
      severity = static_cast<cef_log_severity_t>(level);
      break;
    default:
      break;
  }
  cef_string_t message{}, url{};
  assign(&message, text);
  assign(&url, source);
  const int shown =
      notify(core, &cef_client_t::get_display_handler, &cef_display_handler_t::on_console_message,
             severity, static_cast<const cef_string_t*>(&message),
             static_cast<const cef_string_t*>(&url), line);
  cef_string_utf16_clear(&message);
  cef_string_utf16_clear(&url);
  if (shown == 1) return;
  const std::string where = std::to_string(line);
  log(severity, "CONSOLE(" + where + ") \"" + utf16_to_utf8(text) +
                    "\", source: " + utf16_to_utf8(source) + " (" + where + ")");
}

}  // namespace cefwork
