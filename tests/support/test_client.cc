/*
 * Builds a fake CEF client whose handler tables record callbacks into one TestClient. It keeps
 * ordered events, load and error counts, address, title, console messages and renderer
 * terminations. Each handler reaches its TestClient through a back-pointer that the TestClient
 * constructor sets. Every callback releases the browser and frame references it is handed. The
 * client's getters return the handler tables embedded in TestClient and count a reference on each
 * call.
 */
#include "support/test_client.h"

#include <algorithm>

#include "utils/cef_string.h"

namespace zvtest {
namespace {

// The C handler pointer is turned back into its wrapper through Handler::of, then the client
// back-pointer is followed. This only works once TestClient's constructor has set that pointer.
template <class Handler>
TestClient& owner(void* self) {
  return *static_cast<Handler*>(Handler::of(self))->client;
}

// Handlers release the browser and frame references CEF hands them.
struct Held {
  void* a;
  // b stays null for callbacks that get only a browser. Both pointers are released when the holder
  // leaves scope, whatever path the callback takes.
  void* b = nullptr;
  ~Held() {
    release(a);
    release(b);
  }
};

// A handler table of the client, with the reference a getter hands out.
template <auto Member>
auto* CEF_CALLBACK give(cef_client_t* self) {
  // Member is a pointer to a handler member, so ->* selects that handler inside the client. refs++
  // counts the reference the caller now holds.
  auto& handler = static_cast<TestClient*>(TestClient::of(self))->*Member;
  handler.refs++;
  return &handler.cef;
}

}  // namespace

TestLifeSpan::TestLifeSpan() {
  cef.on_after_created = [](cef_life_span_handler_t* self, cef_browser_t* browser) {
    Held held{browser};
    owner<TestLifeSpan>(self).events.push_back("after_created");
  };
  cef.do_close = [](cef_life_span_handler_t* self, cef_browser_t* browser) {
    Held held{browser};
    owner<TestLifeSpan>(self).events.push_back("do_close");
    // Returning 0 lets CEF continue with its normal close.
    return 0;
  };
  cef.on_before_close = [](cef_life_span_handler_t* self, cef_browser_t* browser) {
    Held held{browser};
    TestClient& c = owner<TestLifeSpan>(self);
    c.events.push_back("before_close");
    // close_and_release waits on this flag.
    c.closed = true;
  };
}

TestLoad::TestLoad() {
  cef.on_loading_state_change = [](cef_load_handler_t* self, cef_browser_t* browser, int loading,
                                   int back, int forward) {
    Held held{browser};
    TestClient& c = owner<TestLoad>(self);
    c.loading = loading;
    c.events.push_back("loading " + std::to_string(loading) + " " + std::to_string(back) + " " +
                       std::to_string(forward));
  };
  cef.on_load_start = [](cef_load_handler_t* self, cef_browser_t* browser, cef_frame_t* frame,
                         cef_transition_type_t) {
    Held held{browser, frame};
    owner<TestLoad>(self).events.push_back("load_start");
  };
  cef.on_load_end = [](cef_load_handler_t* self, cef_browser_t* browser, cef_frame_t* frame,
                       int status) {
    Held held{browser, frame};
    TestClient& c = owner<TestLoad>(self);
    // EngineTest::open waits for load_ends plus load_errors to become nonzero.
    c.load_ends++;
    c.events.push_back("load_end " + std::to_string(status));
  };
  cef.on_load_error = [](cef_load_handler_t* self, cef_browser_t* browser, cef_frame_t* frame,
                         cef_errorcode_t error, const cef_string_t* text, const cef_string_t*) {
    Held held{browser, frame};
    TestClient& c = owner<TestLoad>(self);
    c.load_errors++;
    c.last_error = error;
    c.events.push_back("load_error " + std::to_string(error) + " " + utils::to_utf8(text));
  };
}

TestDisplay::TestDisplay() {
  cef.on_address_change = [](cef_display_handler_t* self, cef_browser_t* browser,
                             cef_frame_t* frame, const cef_string_t* url) {
    Held held{browser, frame};
    TestClient& c = owner<TestDisplay>(self);
    c.address = utils::to_utf8(url);
    c.events.push_back("address " + c.address);
  };
  cef.on_title_change = [](cef_display_handler_t* self, cef_browser_t* browser,
                           const cef_string_t* title) {
    Held held{browser};
    TestClient& c = owner<TestDisplay>(self);
    c.title = utils::to_utf8(title);
    c.events.push_back("title " + c.title);
  };
  cef.on_console_message = [](cef_display_handler_t* self, cef_browser_t* browser,
                              cef_log_severity_t level, const cef_string_t* message,
                              const cef_string_t* source, int line) {
    Held held{browser};
    TestClient& c = owner<TestDisplay>(self);
    c.console.push_back({level, utils::to_utf8(message), utils::to_utf8(source), line});
    // With no console_result set, 0 is returned, so CEF still outputs the message. A nonzero
    // result from console_result suppresses that output.
    return c.console_result ? c.console_result(c.console.back()) : 0;
  };
}

TestFocus::TestFocus() {
  cef.on_got_focus = [](cef_focus_handler_t* self, cef_browser_t* browser) {
    Held held{browser};
    owner<TestFocus>(self).events.push_back("got_focus");
  };
}

TestRequest::TestRequest() {
  cef.on_render_process_terminated = [](cef_request_handler_t* self, cef_browser_t* browser,
                                        cef_termination_status_t status) {
    Held held{browser};
    TestClient& c = owner<TestRequest>(self);
    c.renderer_terminations++;
    c.last_termination = status;
    c.events.push_back("renderer_terminated");
  };
}

TestClient::TestClient() {
  // Every callback goes through these back-pointers, so they are set before any getter can hand a
  // table out.
  life_span.client = load.client = display.client = focus.client = request.client = this;
  cef.get_request_handler = &give<&TestClient::request>;
  cef.on_process_message_received = [](cef_client_t* self, cef_browser_t* browser,
                                       cef_frame_t* frame, cef_process_id_t,
                                       cef_process_message_t* message) {
    Held held{browser, frame};
    // The message is released when the callback returns, so on_message must take its own reference
    // to keep it.
    Held message_held{message};
    auto& c = *static_cast<TestClient*>(of(self));
    return c.on_message ? c.on_message(browser, message) : 0;
  };
  cef.get_life_span_handler = &give<&TestClient::life_span>;
  cef.get_load_handler = &give<&TestClient::load>;
  cef.get_display_handler = &give<&TestClient::display>;
  cef.get_focus_handler = &give<&TestClient::focus>;
}

bool TestClient::saw(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// zv_native_window{} zeroes every field not set below. size records the struct's size.
ParentWindow::ParentWindow() : zv_native_window{} {
  size = sizeof(zv_native_window);
  width = 1024;
  height = 768;
  visible = 1;
  // The call is forwarded to zv_native_window_apply, and the second window argument is ignored.
  set_window_pos = [](zv_native_window* self, zv_native_window*, int x, int y, int w, int h,
                      uint32_t flags) { return zv_native_window_apply(self, x, y, w, h, flags); };
}

}  // namespace zvtest
