// Console messages of a browser's page, as the renderer reports them.
#pragma once

#include <string>

#include "cef/cef_capi.h"

namespace cefwork {

class BrowserCore;

// Hands a console message to the display handler's on_console_message;
// unless the handler returns 1, the engine writes it to its log, as CEF
// does. A level other than the ones page script can give reads as INFO.
void deliver_console_message(const BrowserCore& core, int level, const std::u16string& text,
                             const std::u16string& source, int line);

}  // namespace cefwork
