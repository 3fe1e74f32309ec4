/*
 * Gives page script a console object whose methods join their arguments into one text, find the
 * calling script's URL and line, and send all three to the browser process as kConsoleMessage.
 * Uncaught exceptions from page script take the same path at ERROR, with the exception's own text,
 * URL and line. A message is sent only while its context is valid and has a browser, and a
 * renderer process exists; otherwise it is dropped without error.
 */
#include "renderer/console.h"

#include <string>

#include "ipc/messages.h"
#include "ipc/pickle.h"
#include "renderer/renderer_browser.h"
#include "renderer/renderer_process.h"
#include "string_util.h"
#include "v8/js_util.h"
#include "v8/v8_context.h"
#include "v8/v8_exception.h"

namespace cefwork {
namespace {

void send_console_message(V8Context* context, cef_log_severity_t level, const std::u16string& text,
                          const std::u16string& source, int line) {
  RendererProcess* process = RendererProcess::current();
  if (!context || !context->valid() || !context->browser() || !process) return;
  ipc::Writer w;
  // The field order matches the kConsoleMessage layout: browser id, severity, message, source URL,
  // line.
  w.i32(RendererBrowser::from(context->browser())->id).i32(level).u16(text).u16(source).i32(line);
  process->send(ipc::kConsoleMessage, w.data());
}

JSValueRef property(JSContextRef context, JSObjectRef object, const char* name) {
  js::String key(name);
  JSValueRef exception = nullptr;
  JSValueRef value = JSObjectGetProperty(context, object, key.get(), &exception);
  // A lookup that throws yields null instead of passing the exception on.
  return exception ? nullptr : value;
}

// One argument as a browser writes it into the message: its string
// conversion, "Symbol(description)" for a symbol (which has none).
std::u16string argument_text(JSContextRef context, JSValueRef value) {
  // Symbols take a separate path because JavaScript gives a symbol no implicit string conversion.
  if (JSValueGetType(context, value) != kJSTypeSymbol) return js::to_text(context, value);
  JSValueRef description =
      property(context, JSValueToObject(context, value, nullptr), "description");
  const bool described = description && JSValueIsString(context, description);
  // For example, Symbol("x") gives "Symbol(x)", and a symbol without a description gives
  // "Symbol()".
  return u"Symbol(" + (described ? js::to_text(context, description) : std::u16string()) + u")";
}

template <cef_log_severity_t Level>
JSValueRef console_method(JSContextRef context, JSObjectRef, JSObjectRef, size_t argc,
                          const JSValueRef argv[], JSValueRef*) {
  std::u16string text;
  for (size_t i = 0; i < argc; ++i) {
    // Arguments are joined with single spaces: console.log("a", 1) sends "a 1".
    if (i > 0) text += u' ';
    text += argument_text(context, argv[i]);
  }
  // An error made now carries the place of the innermost script frame, the
  // caller's: its URL and line.
  JSObjectRef here = JSObjectMakeError(context, 0, nullptr, nullptr);
  // A missing line property falls back to 0.
  const int line = static_cast<int>(js::number_property(context, here, "line", 0));
  JSValueRef url = here ? property(context, here, "sourceURL") : nullptr;
  const std::u16string source =
      url && JSValueIsString(context, url) ? js::to_text(context, url) : std::u16string();
  send_console_message(V8Context::of(context), Level, text, source, line);
  return JSValueMakeUndefined(context);
}

}  // namespace

void install_console(JSGlobalContextRef context) {
  // The levels a browser of this branch gives each method: log and info
  // are INFO, debug is the verbose level.
  const std::pair<const char*, JSObjectCallAsFunctionCallback> methods[] = {
      {"log", &console_method<LOGSEVERITY_INFO>},     {"info", &console_method<LOGSEVERITY_INFO>},
      {"warn", &console_method<LOGSEVERITY_WARNING>}, {"error", &console_method<LOGSEVERITY_ERROR>},
      {"debug", &console_method<LOGSEVERITY_DEBUG>},
  };
  JSObjectRef console = JSObjectMake(context, nullptr, nullptr);
  for (const auto& [name, callback] : methods) {
    js::String key(name);
    JSObjectSetProperty(context, console, key.get(),
                        JSObjectMakeFunctionWithCallback(context, key.get(), callback),
                        kJSPropertyAttributeNone, nullptr);
  }
  js::String key("console");
  // DontEnum keeps console out of enumeration of the global object.
  JSObjectSetProperty(context, JSContextGetGlobalObject(context), key.get(), console,
                      kJSPropertyAttributeDontEnum, nullptr);
}

void report_uncaught_exception(cef_v8context_t* context, cef_v8exception_t* exception) {
  if (!context || !exception) return;
  const V8Exception* thrown = V8Exception::from(exception);
  send_console_message(V8Context::from(context), LOGSEVERITY_ERROR, thrown->message(),
                       thrown->script_url(), thrown->line());
}

}  // namespace cefwork
