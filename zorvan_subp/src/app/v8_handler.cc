#include "app/v8_handler.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/marshal/v8_marshal.h"
#include "app/render_process_handler.h"
#include "socket/socket_client.h"
#include "socket/wait_return.h"
#include "utils/cef_string.h"
#include "utils/fatal.h"
#include "utils/text.h"

namespace {

// An evaluation request that arrived while the call waits: "<port>,<script>".
// Requests without a comma or a valid port cannot come from the host and
// are ignored; the wait goes on. The answer carries the request's secret.
void serve_eval_request(cef_frame_t* frame, std::string_view request, const ChannelSecret& secret) {
  const size_t comma = request.find(',');
  if (comma == std::string_view::npos || !frame) return;
  const std::string_view port_text = request.substr(0, comma);
  uint16_t port = 0;
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (error != std::errc() || end != port_text.data() + port_text.size()) return;
  const CefRef<cef_browser_t> browser = CefRef<cef_browser_t>::adopt(frame->get_browser(frame));
  const utils::CefString script = utils::cef_string(request.substr(comma + 1));
  eval_script(browser.get(), script.get(), port, secret);
}

// The function's id from its own name, the decimal text register_function
// gave it.
bool function_id(const cef_string_t* name, int32_t& id) {
  const std::string text = utils::to_utf8(name);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size();
}

void set_exception(cef_string_t* exception, std::string_view text) {
  if (!exception) return;
  utils::CefString message = utils::cef_string(text);
  cef_string_utf16_clear(exception);
  *exception = message.release();  // CEF owns the exception text from here
}

int CEF_CALLBACK execute(cef_v8handler_t* self, const cef_string_t* name, cef_v8value_t* object,
                         size_t argc, cef_v8value_t* const* argv, cef_v8value_t** retval,
                         cef_string_t* exception) {
  // The receiver and every argument come with a reference of their own.
  const CefRef<cef_v8value_t> receiver = CefRef<cef_v8value_t>::adopt(object);
  std::vector<CefRef<cef_v8value_t>> args;
  for (size_t i = 0; i < argc; ++i) args.push_back(CefRef<cef_v8value_t>::adopt(argv[i]));

  V8Handler* handler = V8Handler::of(self);
  // Held for the whole call: the context may be released while it waits.
  const CefRef<cef_frame_t> frame = CefRef<cef_frame_t>::retain(handler->frame.get());
  if (!frame) {  // the context that installed the function is gone
    set_exception(exception, "socket server panic");
    return 1;
  }
  const utils::CefString message_name = utils::cef_string("function_call");
  const CefRef<cef_process_message_t> message =
      CefRef<cef_process_message_t>::adopt(cef_process_message_create(message_name.get()));
  const CefRef<cef_list_value_t> list =
      CefRef<cef_list_value_t>::adopt(message->get_argument_list(message.get()));

  int32_t id = 0;
  if (!function_id(name, id)) {
    utils::fatal("failed to parse i32");
    return 1;
  }
  if (list->set_int(list.get(), 1, id) != 1) {
    utils::fatal_not_equal("set_int", 0, 1);
    return 1;
  }
  for (size_t i = 0; i < argc; ++i) {
    const ReturnText arg = v8value_to_return(args[i].get());
    const utils::CefString text = utils::cef_string(arg.text);
    const int kind_set = list->set_int(list.get(), 2 + 2 * i, arg.kind.byte());
    const int text_set = list->set_string(list.get(), 3 + 2 * i, text.get());
    if (kind_set != 1 || text_set != 1) {
      utils::fatal_not_equal("set_int/set_string", 0, 1);
      return 1;
    }
    args[i].reset();
  }

  WaitActions actions;
  cef_frame_t* f = frame.get();
  actions.eval_request = [f](std::string_view text, const ChannelSecret& secret) {
    serve_eval_request(f, utils::str_from_c(std::string(text).c_str()).view(), secret);
  };
  // No answer can come once the browser has closed (or its process has
  // gone): the page's call then throws instead of waiting for ever.
  actions.abandoned = [f] { return f->is_valid && f->is_valid(f) == 0; };
  // Everything this wait expects (the host's answer, its Eval requests)
  // comes on the wait's own listener and wakes the poll at once, so it
  // spins only briefly, to take a quick answer without a wake-up: a
  // renderer spinning longer takes a core that the browser process's
  // threads need to take the call and answer it. Host calls measured on two
  // cores, C++ host / Java host, in microseconds: no spin 152 / 212, this
  // spin 131 / 227, 0.3 ms 129 / 293, 2 ms 140 / 550.
  WaitLimits limits;
  limits.spin = std::chrono::microseconds(100);
  const WaitOutcome outcome =
      wait_return(MessageAnnouncement{message.get(), f, PID_BROWSER}, actions, limits);
  if (!outcome.answer) {
    set_exception(exception, "socket server panic");
    return 1;
  }
  // The host's text may carry the JVM's modified UTF-8.
  const utils::Text text = utils::str_from_c(outcome.answer->str_value.c_str());
  MadeValue made = return_to_v8value(outcome.answer->kind, text.view());
  if (made.value && retval) {
    *retval = made.value.release();
  } else {
    set_exception(exception, made.error);
  }
  return 1;
}

}  // namespace

V8Handler::V8Handler() { cef.execute = &execute; }

V8Handler* V8Handler::create(cef_frame_t* frame) {
  auto* handler = new V8Handler();
  handler->frame = CefRef<cef_frame_t>::retain(frame);
  Base::add_ref(&handler->cef);  // the browser state's reference
  return handler;
}
