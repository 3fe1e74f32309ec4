/*
 * Implements the renderer-side CEF browser and its single main frame as C function tables filled
 * with lambdas, each finding its C++ object from the self pointer. The browser creates and owns
 * the frame. The frame reaches back through a raw browser pointer, which the browser's destructor
 * nulls, so frame calls made after that answer as invalid, empty or null. Script runs in the
 * browser's current JavaScript context, and process messages go to the browser process over the
 * renderer's channel.
 */
#include "renderer/renderer_browser.h"

#include "ipc/messages.h"
#include "ipc/process_message_codec.h"
#include "renderer/console.h"
#include "renderer/renderer_process.h"
#include "string_util.h"

namespace cefwork {
namespace {

RendererBrowser* browser_of(cef_browser_t* self) { return RendererBrowser::from(self); }

}  // namespace

RendererBrowser::RendererBrowser(int browser_id, RendererProcess* renderer)
    : id(browser_id), process(renderer) {
  // adopt takes the one reference the new frame starts with, so the browser's frame field owns it.
  frame = Ref<cef_frame_t>::adopt(&(new RendererFrame(this))->cef);
  cef.get_host = [](cef_browser_t*) -> cef_browser_host_t* {
    return nullptr;
  };  // browser process only
  cef.can_go_back = [](cef_browser_t*) { return 0; };
  cef.can_go_forward = [](cef_browser_t*) { return 0; };
  cef.is_loading = [](cef_browser_t*) { return 0; };
  cef.get_identifier = [](cef_browser_t* self) { return browser_of(self)->id; };
  cef.is_same = [](cef_browser_t* self, cef_browser_t* that) {
    // The argument carries a reference for the callee; adopting it releases that reference when
    // the lambda returns, whatever the result.
    const Ref<cef_browser_t> other = Ref<cef_browser_t>::adopt(that);
    return other.get() == self ? 1 : 0;
  };
  cef.is_popup = [](cef_browser_t*) { return 0; };
  // A document counts only while it has a JavaScript context, so a committed document without
  // script reports none.
  cef.has_document = [](cef_browser_t* self) { return browser_of(self)->context ? 1 : 0; };
  cef.get_main_frame = [](cef_browser_t* self) { return browser_of(self)->frame.share(); };
  cef.get_focused_frame = [](cef_browser_t* self) { return browser_of(self)->frame.share(); };
  // Only the main frame exists, so main and focused frame are the same object and the count is
  // fixed at one.
  cef.get_frame_count = [](cef_browser_t*) -> size_t { return 1; };
}

RendererBrowser::~RendererBrowser() {
  // Frames shared out may outlive the browser; clearing the back pointer makes their callbacks see
  // no browser instead of a freed one.
  if (frame) RendererFrame::from(frame.get())->browser = nullptr;
}

RendererFrame::RendererFrame(RendererBrowser* owner) : browser(owner) {
  cef.is_valid = [](cef_frame_t* self) {
    const RendererBrowser* b = from(self)->browser;
    // Valid only while the browser exists and close_browser has not marked it destroyed.
    return b && !b->destroyed ? 1 : 0;
  };
  cef.is_main = [](cef_frame_t*) { return 1; };
  cef.is_focused = [](cef_frame_t*) { return 1; };
  cef.get_name = [](cef_frame_t*) { return userfree(std::u16string_view()); };
  cef.get_identifier = [](cef_frame_t* self) -> int64_t {
    const RendererBrowser* b = from(self)->browser;
    // The browser id sits in the high 32 bits: browser 3 gives 3 << 32 = 12884901888, and a
    // detached frame gives -1.
    return b ? static_cast<int64_t>(b->id) << 32 : -1;
  };
  cef.get_parent = [](cef_frame_t*) -> cef_frame_t* { return nullptr; };
  cef.get_url = [](cef_frame_t* self) {
    const RendererBrowser* b = from(self)->browser;
    return userfree(std::string_view(b ? b->url : std::string()));
  };
  cef.get_browser = [](cef_frame_t* self) -> cef_browser_t* {
    RendererBrowser* b = from(self)->browser;
    return b ? b->share() : nullptr;
  };
  cef.get_v8context = [](cef_frame_t* self) -> cef_v8context_t* {
    RendererBrowser* b = from(self)->browser;
    return b ? b->context.share() : nullptr;
  };
  cef.execute_java_script = [](cef_frame_t* self, const cef_string_t* code,
                               const cef_string_t* script_url, int start_line) {
    RendererBrowser* b = from(self)->browser;
    cef_v8context_t* context = b ? b->context.get() : nullptr;
    // No browser, or no JavaScript context (a document without script, or one already released),
    // makes this a no-op.
    if (!context) return;
    cef_v8value_t* value = nullptr;
    cef_v8exception_t* exception = nullptr;
    context->eval(context, code, script_url, start_line, &value, &exception);
    // Nobody catches what the frame's own script throws: it is uncaught.
    report_uncaught_exception(context, exception);
    cefwork::release(value);
    cefwork::release(exception);
  };
  cef.send_process_message = [](cef_frame_t* self, cef_process_id_t target,
                                cef_process_message_t* message) {
    // Adopting first means the message reference is dropped on every return path, including the
    // early ones.
    const Ref<cef_process_message_t> owned = Ref<cef_process_message_t>::adopt(message);
    RendererBrowser* b = from(self)->browser;
    if (!b || !owned || target != PID_BROWSER) return;
    ipc::Writer w;
    // The payload is the browser id followed by the encoded message.
    w.i32(b->id);
    ipc::write_process_message(w, owned.get());
    b->process->send(ipc::kProcessMessage, w.data());
  };
}

}  // namespace cefwork
