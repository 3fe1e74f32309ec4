// The console of a page. console.log, info, warn, error and debug send
// their text, with the script URL and line they were called from, to the
// browser process, which hands it to the display handler; an uncaught
// exception of the page's own script (inline, or run by the frame's
// execute_java_script) goes the same way at level ERROR.
#pragma once

#include <JavaScriptCore/JavaScript.h>

#include "cef/cef_capi.h"

namespace cefwork {

// Makes `console` in `context`, a document's context of the renderer.
void install_console(JSGlobalContextRef context);

// Sends `exception`, thrown by script that `context` ran for the page
// itself, as the console message a browser shows for it.
void report_uncaught_exception(cef_v8context_t* context, cef_v8exception_t* exception);

}  // namespace cefwork
