/*
 * Keeps one entry per browser in RenderProcessHandler::browsers, keyed by browser id, holding the
 * main frame's V8Handler and the function names announced for that browser. A "function" message
 * from the browser process stores a name under an id and installs it on window at once when a
 * handler exists. Otherwise on_context_created installs every stored name when the main frame's
 * context appears. Releasing the context drops the handler and its frame, and destroying the
 * browser erases the entry. An "eval" message runs script in the main frame and sends the
 * converted result, or an error, to the requested port through socket_client.
 */
#include "app/render_process_handler.h"

#include <string>

#include "app/marshal/v8_marshal.h"
#include "app/placeholder_url.h"
#include "socket/message_secret.h"
#include "socket/socket_client.h"
#include "utils/fatal.h"

namespace {

// The key of RenderProcessHandler::browsers; every callback finds its entry through it.
int32_t browser_id(cef_browser_t* browser) { return browser->get_identifier(browser); }

// An exact UTF-16 comparison with the converted literal; a name that only starts with the literal
// does not match.
bool is_named(const cef_string_t* name, const char* text) {
  const utils::CefString other = utils::cef_string(text);
  return cef_string_utf16_cmp(name, other.get()) == 0;
}

// Installs every registered function of `state` in `context`, in ascending
// id order.
void install_all(BrowserState& state, cef_v8context_t* context) {
  if (!context->enter(context)) return;  // nothing can be installed: skip
  const CefRef<cef_v8value_t> window = CefRef<cef_v8value_t>::adopt(context->get_global(context));
  auto* handler = V8Handler::of(state.handler.get());
  if (window) {
    for (const auto& [id, name] : state.functions)
      register_function(id, name.get(), window.get(), handler);
  }
  // Reached only when enter succeeded, so enter and exit stay paired; this holds even when
  // get_global gave no window and nothing was installed.
  context->exit(context);
}

void CEF_CALLBACK on_context_created(cef_render_process_handler_t* self, cef_browser_t* browser,
                                     cef_frame_t* frame, cef_v8context_t* context) {
  // Each callback adopts the references CEF passes with its arguments, so they are released
  // whenever the callback returns.
  const CefRef<cef_browser_t> b = CefRef<cef_browser_t>::adopt(browser);
  const CefRef<cef_frame_t> f = CefRef<cef_frame_t>::adopt(frame);
  const CefRef<cef_v8context_t> c = CefRef<cef_v8context_t>::adopt(context);
  if (f->is_main(f.get()) != 1) return;  // only main frames are tracked
  auto& browsers = RenderProcessHandler::of(self)->browsers;
  const int32_t id = browser_id(b.get());
  // create returns the handler with one reference, the browser state's; adopt takes that reference
  // over, and the move below hands it to the entry.
  auto handler = CefRef<cef_v8handler_t>::adopt(&V8Handler::create(f.get())->cef);
  auto it = browsers.find(id);
  // Only on_function_message adds names, and it always makes the entry, so a missing entry means
  // no names are stored and nothing needs installing.
  if (it == browsers.end()) {
    browsers[id].handler = std::move(handler);
    return;
  }
  // Assigning drops the entry's reference to any earlier handler; function values made from that
  // earlier handler keep their own references.
  it->second.handler = std::move(handler);
  install_all(it->second, c.get());
}

void CEF_CALLBACK on_context_released(cef_render_process_handler_t* self, cef_browser_t* browser,
                                      cef_frame_t* frame, cef_v8context_t* context) {
  const CefRef<cef_browser_t> b = CefRef<cef_browser_t>::adopt(browser);
  const CefRef<cef_frame_t> f = CefRef<cef_frame_t>::adopt(frame);
  const CefRef<cef_v8context_t> c = CefRef<cef_v8context_t>::adopt(context);
  // Only main frames ever get a handler, so releases of other frames' contexts have nothing to
  // undo.
  if (f->is_main(f.get()) != 1) return;
  auto& browsers = RenderProcessHandler::of(self)->browsers;
  auto it = browsers.find(browser_id(b.get()));
  if (it == browsers.end() || !it->second.handler) return;
  // With the frame gone, a later call through a function value still bound to this handler finds
  // no frame in execute and throws instead of waiting.
  V8Handler::of(it->second.handler.get())->frame.reset();
  it->second.handler.reset();  // the entry's reference; function values may hold more
}

void CEF_CALLBACK on_browser_destroyed(cef_render_process_handler_t* self, cef_browser_t* browser) {
  const CefRef<cef_browser_t> b = CefRef<cef_browser_t>::adopt(browser);
  RenderProcessHandler::of(self)->browsers.erase(browser_id(b.get()));  // frees every name
}

// "function": remember the name under the id and install it at once when
// the main frame's context is live.
void on_function_message(RenderProcessHandler& rph, cef_browser_t* browser,
                         cef_list_value_t* args) {
  // Argument 0 is the function id and argument 1 is the window property name to install it under.
  const int32_t id = args->get_int(args, 0);
  utils::UserFree16 name(args->get_string(args, 1));
  // operator[] makes the entry when none exists yet, so a name that arrives before the main
  // frame's context is kept for install_all.
  BrowserState& state = rph.browsers[browser_id(browser)];
  // try_emplace leaves `name` untouched when the id is already present, so it can still be moved
  // in on the next line.
  auto [it, inserted] = state.functions.try_emplace(id, std::move(name));
  if (!inserted) it->second = std::move(name);  // the replaced name is freed
  // No handler means the main frame's context is not live; on_context_created installs the stored
  // name later.
  if (!state.handler) return;
  const CefRef<cef_frame_t> frame = CefRef<cef_frame_t>::adopt(browser->get_main_frame(browser));
  if (!frame) return;
  const CefRef<cef_v8context_t> context =
      CefRef<cef_v8context_t>::adopt(frame->get_v8context(frame.get()));
  // If enter fails, the function returns before exit, keeping the two calls paired.
  if (!context || !context->enter(context.get())) return;
  const CefRef<cef_v8value_t> window =
      CefRef<cef_v8value_t>::adopt(context->get_global(context.get()));
  if (window)
    register_function(id, it->second.get(), window.get(), V8Handler::of(state.handler.get()));
  context->exit(context.get());
}

int CEF_CALLBACK on_process_message_received(cef_render_process_handler_t* self,
                                             cef_browser_t* browser, cef_frame_t* frame,
                                             cef_process_id_t source,
                                             cef_process_message_t* message) {
  const CefRef<cef_browser_t> b = CefRef<cef_browser_t>::adopt(browser);
  const CefRef<cef_frame_t> f = CefRef<cef_frame_t>::adopt(frame);
  const CefRef<cef_process_message_t> m = CefRef<cef_process_message_t>::adopt(message);
  // Messages from any other process, and invalid ones, are left unhandled by returning 0.
  if (source != PID_BROWSER || !m || m->is_valid(m.get()) == 0) return 0;
  const utils::UserFree16 name(m->get_name(m.get()));
  if (is_named(name.get(), "eval")) {
    const CefRef<cef_list_value_t> args =
        CefRef<cef_list_value_t>::adopt(m->get_argument_list(m.get()));
    // The argument layout is 0 the answer port, 1 unused, 2 the script, then the secret read by
    // announced_secret.
    const int32_t port = args->get_int(args.get(), 0);
    args->get_int(args.get(), 1);  // sent as 0, not used
    const utils::UserFree16 script(args->get_string(args.get(), 2));
    // The waiting side's secret follows the arguments. Without one the
    // answer cannot be believed; it is sent all the same (all zeros).
    const ChannelSecret secret = announced_secret(args.get()).value_or(ChannelSecret{});
    // A null script is evaluated as an empty string, so the waiting side still receives an answer.
    const cef_string_t empty{};
    eval_script(b.get(), script ? script.get() : &empty, port, secret);
    return 1;
  }
  if (is_named(name.get(), "function")) {
    const CefRef<cef_list_value_t> args =
        CefRef<cef_list_value_t>::adopt(m->get_argument_list(m.get()));
    on_function_message(*RenderProcessHandler::of(self), b.get(), args.get());
    return 1;
  }
  return 0;
}

}  // namespace

// Only these four callbacks are set; each one finds this object again from `self` through
// RenderProcessHandler::of.
RenderProcessHandler::RenderProcessHandler() {
  cef.on_context_created = &on_context_created;
  cef.on_context_released = &on_context_released;
  cef.on_browser_destroyed = &on_browser_destroyed;
  cef.on_process_message_received = &on_process_message_received;
}

App::App() {
  // A lambda without captures converts to the C function pointer CEF calls. The reference added
  // first is the one the caller takes with the returned pointer.
  cef.get_render_process_handler = [](cef_app_t* self) {
    RenderProcessHandler& rph = App::of(self)->render_process_handler;
    Base::add_ref(&rph.cef);
    return &rph.cef;
  };
}

void register_function(int32_t id, const cef_string_t* name, cef_v8value_t* window,
                       V8Handler* handler) {
  // Nothing is installed when the name or handler is missing, or when window already has the
  // property, so a repeated announcement leaves the existing value in place.
  if (!name || !handler || window->has_value_bykey(window, name) == 1) return;
  // The function's own name is the decimal id; execute parses it back with function_id to learn
  // which host function ran. For example, id 7 installs a function named "7" under the property
  // `name`.
  const utils::CefString function_name = utils::cef_string(std::to_string(id));
  // The handler's reference passes to the new function value.
  const CefRef<cef_v8value_t> function = CefRef<cef_v8value_t>::adopt(
      cef_v8value_create_function(function_name.get(), pass_borrowed(&handler->cef)));
  if (!function) return;
  window->set_value_bykey(window, name, function.pass(), V8_PROPERTY_ATTRIBUTE_NONE);
}

void eval_script(cef_browser_t* browser, const cef_string_t* script, int32_t port,
                 const ChannelSecret& secret) {
  const auto port16 = static_cast<uint16_t>(port);
  const CefRef<cef_frame_t> frame =
      browser ? CefRef<cef_frame_t>::adopt(browser->get_main_frame(browser))
              : CefRef<cef_frame_t>();
  const CefRef<cef_v8context_t> context =
      frame ? CefRef<cef_v8context_t>::adopt(frame->get_v8context(frame.get()))
            : CefRef<cef_v8context_t>();
  if (!context) {
    // Nothing to evaluate in; an empty error still ends the waiting side.
    socket_client(port16, std::string(), ReturnType::Error, secret);
    return;
  }
  const utils::CefString url = utils::cef_string(app::kPlaceholderUrl);
  cef_v8value_t* raw_value = nullptr;
  cef_v8exception_t* raw_exception = nullptr;
  const int ok = context->eval(context.get(), script, url.get(), 1, &raw_value, &raw_exception);
  const CefRef<cef_v8value_t> value = CefRef<cef_v8value_t>::adopt(raw_value);
  const CefRef<cef_v8exception_t> exception = CefRef<cef_v8exception_t>::adopt(raw_exception);
  // Only a successful eval that produced a value is converted; v8value_to_return gets the context
  // so it can enter it while walking arrays.
  if (ok && value) {
    ReturnText result = v8value_to_return(value.get(), context.get());
    socket_client(port16, std::move(result.text), result.kind, secret);
    return;
  }
  std::string message;
  // Without an exception object the message stays empty, and this Error answer still ends the
  // wait.
  if (exception) {
    const utils::UserFree16 text(exception->get_message(exception.get()));
    message = utils::to_utf8(text.get());
  }
  socket_client(port16, std::move(message), ReturnType::Error, secret);
}
