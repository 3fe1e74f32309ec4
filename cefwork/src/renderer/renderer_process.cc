/*
 * Runs the renderer process. A reader thread on the channel posts each incoming message as a task,
 * and the main thread takes tasks from one locked queue and dispatches them by type to per-browser
 * handling. Tasks are page or control work: run_pending, reached from host-call waits, runs
 * control tasks only, while the main loop and dialog waits run both. Browsers are made by their
 * first message and kept by id; closed ids are remembered so work still queued for them is
 * dropped. Each committed document replaces the browser's context, notifies the app's
 * render-process handler and runs its inline scripts.
 */
#include "renderer/renderer_process.h"

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "browser/document.h"
#include "command_line.h"
#include "ipc/messages.h"
#include "ipc/process_message_codec.h"
#include "renderer/console.h"
#include "renderer/document_globals.h"
#include "renderer/inline_scripts.h"
#include "renderer/renderer_browser.h"
#include "string_util.h"
#include "v8/v8_context.h"
#include "v8/v8_value.h"

namespace cefwork {
namespace {

// Points at the process only while run's loop is running; null before and after.
RendererProcess* running = nullptr;

// Evaluates UTF-8 source, reports any exception as uncaught and drops both results, so the caller
// learns nothing.
void eval_quietly(cef_v8context_t* context, const std::string& code, const cef_string_t* url,
                  int line) {
  cef_string_t c{};
  assign(&c, utf8_to_utf16(code));
  cef_v8value_t* value = nullptr;
  cef_v8exception_t* exception = nullptr;
  context->eval(context, &c, url, line, &value, &exception);
  report_uncaught_exception(context, exception);
  cefwork::release(value);
  cefwork::release(exception);
  cef_string_utf16_clear(&c);
}

}  // namespace

RendererProcess* RendererProcess::current() { return running; }

RendererProcess::RendererProcess(cef_app_t* app, int fd) : app_(app) {
  if (app_ && app_->get_render_process_handler)
    handler_ = Ref<cef_render_process_handler_t>::adopt(app_->get_render_process_handler(app_));
  channel_ = std::make_unique<ipc::Channel>(
      fd,
      [this](uint32_t type, std::string payload) {
        // Closes and dialog replies are control work, so they still arrive while page work is held
        // back inside a host-call wait.
        const bool control = type == ipc::kCloseBrowser || type == ipc::kJsDialogReply;
        post(control ? TaskKind::kControl : TaskKind::kPage,
             [this, type, payload = std::move(payload)]() mutable {
               received(type, std::move(payload));
             });
      },
      [this] {
        // The browser process is gone or done with us. Inside a wait (a
        // page's host call, say) nothing can answer any more: end at once.
        post(TaskKind::kControl, [this] {
          // A positive depth means a task is waiting on the browser process, and ending the
          // process is the only way out of that wait; otherwise the loop stops once the queue
          // empties.
          if (work_depth_ > 0) std::_Exit(0);
          quit_ = true;
        });
      });
}

int RendererProcess::run(cef_app_t* app, const CommandLine& command_line) {
  // A renderer never outlives its browser process.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const std::string fd_text = utf16_to_utf8(command_line.switch_value(u"cefwork-channel-fd"));
  // Without the channel switch there is nothing to read from, so the renderer exits with code 1.
  if (fd_text.empty()) return 1;
  RendererProcess process(app, std::atoi(fd_text.c_str()));
  // The process object lives on this stack frame, so the pointer is set for the loop only.
  running = &process;
  const int code = process.loop();
  running = nullptr;
  return code;
}

int RendererProcess::loop() {
  if (cef_render_process_handler_t* h = handler_.get()) {
    if (h->on_render_thread_created) {
      cef_list_value_t* extra = cef_list_value_create();
      h->on_render_thread_created(h, extra);
    }
    if (h->on_web_kit_initialized) h->on_web_kit_initialized(h);
  }
  // run_next_task returns false once quit_ is set and nothing can be taken; this check also ends
  // the loop when a task sets quit_ with the queue already empty.
  while (run_next_task(true)) {
    if (quit_ && tasks_.empty()) break;
  }
  // Browsers still open at the end have their contexts released, so the handler gets
  // on_context_released for each.
  for (auto& [id, browser] : browsers_) release_context(*RendererBrowser::from(browser.get()));
  browsers_.clear();
  return 0;
}

void RendererProcess::post(TaskKind kind, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({kind, std::move(task)});
  }
  // Notifies after the lock is dropped so the woken thread can take it at once.
  wake_.notify_one();
}

std::optional<std::function<void()>> RendererProcess::take_task(bool page_work) {
  // Scans in arrival order; with page_work false, page tasks are skipped in place, so control
  // tasks may run ahead of older page tasks while keeping their own order. Caller holds mutex_.
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if (!page_work && it->kind == TaskKind::kPage) continue;
    std::function<void()> task = std::move(it->run);
    tasks_.erase(it);
    return task;
  }
  return std::nullopt;
}

void RendererProcess::run_pending() {
  ++work_depth_;
  // Keeps taking until no control task is left, including ones posted while earlier ones ran;
  // never blocks.
  for (;;) {
    std::optional<std::function<void()>> task;
    {
      std::lock_guard lock(mutex_);
      task = take_task(false);
    }
    if (!task) break;
    (*task)();
  }
  --work_depth_;
}

bool RendererProcess::send(uint32_t type, const std::string& payload) {
  return channel_ && channel_->send(type, payload);
}

RendererBrowser* RendererProcess::browser(int id) {
  auto it = browsers_.find(id);
  if (it != browsers_.end()) return RendererBrowser::from(it->second.get());
  // The first message for a browser makes it, whatever the message is.
  auto* created = new RendererBrowser(id, this);
  // The map holds the browser's initial reference; the handler gets a separate shared one.
  browsers_[id] = Ref<cef_browser_t>::adopt(&created->cef);
  if (cef_render_process_handler_t* h = handler_.get(); h && h->on_browser_created)
    h->on_browser_created(h, created->share(), nullptr);
  return created;
}

void RendererProcess::received(uint32_t type, std::string payload) {
  ipc::Reader r(payload);
  const int id = r.i32();
  // Every message starts with the browser id, so work for a closed browser is dropped before any
  // field is read.
  if (closed_.count(id)) return;  // work queued before the browser closed
  switch (type) {
    case ipc::kCommitDocument: {
      const uint32_t number = r.u32();
      std::string url = r.bytes();
      std::string source = r.bytes();
      const bool javascript = r.u32() != 0;
      if (!r.ok()) break;
      commit_document(id, std::move(url), std::move(source), javascript);
      ipc::Writer loaded;
      loaded.i32(id).u32(number);
      // Sent after commit_document returns, so the browser process learns that document `number`
      // is committed and its inline scripts have run.
      send(ipc::kDocumentLoaded, loaded.data());
      break;
    }
    case ipc::kExecuteScript: {
      std::u16string code = r.u16();
      std::u16string url = r.u16();
      const int line = r.i32();
      if (r.ok()) execute_script(id, std::move(code), std::move(url), line);
      break;
    }
    case ipc::kProcessMessage:
      if (cef_process_message_t* message = ipc::read_process_message(r))
        process_message(id, message);
      break;
    case ipc::kPing:
      // The ping is answered with its own payload, browser id included.
      send(ipc::kPong, payload);
      break;
    case ipc::kObjects: {
      ipc::Writer reply;
      reply.i32(id).i32(V8Context::live_count()).i32(V8Value::live_count());
      send(ipc::kObjectsReply, reply.data());
      break;
    }
    case ipc::kCloseBrowser:
      close_browser(id);
      break;
    case ipc::kEditCommand: {
      const uint32_t command = r.u32();
      if (r.ok()) edit_command(id, command);
      break;
    }
    case ipc::kJsDialogReply: {
      const uint32_t dialog = r.u32();
      DialogAnswer answer;
      answer.success = r.u32() != 0;
      r.u32();  // whether there was an input: none reads as empty
      answer.input = r.u16();
      auto it = dialogs_.find(dialog);
      // Only a dialog still waiting and not yet answered takes the reply: replies for unknown ids
      // and second replies are ignored.
      if (r.ok() && it != dialogs_.end() && !it->second) it->second = std::move(answer);
      break;
    }
    default:
      break;
  }
}

void RendererProcess::release_context(RendererBrowser& b) {
  if (!b.context) return;
  // Moving the context out first leaves b.context null while the handler runs, so has_document
  // reads 0 and commit loops see the document gone.
  Ref<cef_v8context_t> context = std::move(b.context);
  // The dispatcher was protected from collection; it is unprotected together with the context it
  // belongs to.
  if (b.document_events)
    JSValueUnprotect(V8Context::from(context.get())->js(),
                     std::exchange(b.document_events, nullptr));
  if (cef_render_process_handler_t* h = handler_.get(); h && h->on_context_released)
    h->on_context_released(h, b.share(), b.frame.share(), context.share());
  // Invalidation makes eval and enter on this context fail, while references others still hold
  // keep the object itself alive.
  V8Context::from(context.get())->invalidate();
}

void RendererProcess::commit_document(int id, std::string url, std::string source,
                                      bool javascript) {
  RendererBrowser* b = browser(id);
  cef_render_process_handler_t* h = handler_.get();
  release_context(*b);
  b->url = std::move(url);
  // Documents without script keep no context; the old one is already released.
  if (!javascript) return;
  b->context = Ref<cef_v8context_t>::adopt(&V8Context::create(&b->cef, b->frame.get())->cef);
  // This local reference keeps the context alive even if a script replaces or releases b->context
  // during the loop below.
  const Ref<cef_v8context_t> context = b->context;
  // What the documents left behind is garbage now; collecting it here lets
  // their script objects go (and with them the handlers they hold) while a
  // renderer navigates all day.
  JSGarbageCollect(V8Context::from(context.get())->js());
  cef_string_t script_url{};
  assign(&script_url, utf8_to_utf16(b->url));
  // The document's own globals come before anything else sees the context.
  b->document_events = install_document_globals(V8Context::from(context.get())->js(), b->url,
                                                document_title(source));
  if (h && h->on_context_created)
    h->on_context_created(h, b->share(), b->frame.share(), context.share());
  // Inline scripts run in document order, each in the document's context.
  for (const InlineScript& script : inline_scripts(source)) {
    if (b->context.get() != context.get()) break;  // a script navigated away
    eval_quietly(context.get(), script.code, &script_url, script.line);
  }
  cef_string_utf16_clear(&script_url);
}

void RendererProcess::execute_script(int id, std::u16string code, std::u16string url, int line) {
  RendererBrowser* b = browser(id);
  if (!b) return;
  cef_string_t c{}, u{};
  assign(&c, code);
  assign(&u, url);
  // Goes through the frame, so a browser without a context runs nothing.
  b->frame->execute_java_script(b->frame.get(), &c, &u, line);
  cef_string_utf16_clear(&c);
  cef_string_utf16_clear(&u);
}

void RendererProcess::process_message(int id, cef_process_message_t* message) {
  RendererBrowser* b = browser(id);
  cef_render_process_handler_t* h = handler_.get();
  if (!b || !h || !h->on_process_message_received) {
    // The message arrives owned; with no handler to take it, it is released here.
    cefwork::release(message);
    return;
  }
  h->on_process_message_received(h, b->share(), b->frame.share(), PID_BROWSER, message);
}

void RendererProcess::edit_command(int id, uint32_t command) {
  // find rather than browser(), so an edit command never creates a browser.
  auto it = browsers_.find(id);
  if (it == browsers_.end()) return;
  RendererBrowser* b = RendererBrowser::from(it->second.get());
  if (b->context && b->document_events)
    fire_edit_command(V8Context::from(b->context.get())->js(), b->document_events,
                      static_cast<ipc::EditCommand>(command));
}

bool RendererProcess::run_next_task(bool page_work) {
  std::optional<std::function<void()>> task;
  {
    std::unique_lock lock(mutex_);
    // The predicate takes the task under the lock; post wakes it, and it gives up only when quit_
    // holds and nothing can be taken.
    wake_.wait(lock, [&] { return (task = take_task(page_work)) || quit_; });
    if (!task) return false;
  }
  (*task)();
  return true;
}

void RendererProcess::wait_until(const std::function<bool()>& done) {
  // Raising work_depth_ makes a lost connection exit the process at once rather than leave this
  // loop waiting.
  ++work_depth_;
  while (!done() && run_next_task(true)) continue;
  --work_depth_;
}

RendererProcess::DialogAnswer RendererProcess::run_js_dialog(V8Context& context,
                                                             cef_jsdialog_type_t type,
                                                             const std::u16string& message,
                                                             const std::u16string& default_text) {
  auto it = browsers_.find(RendererBrowser::from(context.browser())->id);
  if (it == browsers_.end()) return {};
  // Held for the wait, which may see the browser closed.
  const Ref<cef_browser_t> held = it->second;
  RendererBrowser* b = RendererBrowser::from(held.get());
  if (b->destroyed || b->context.get() != &context.cef) return {};  // a document left behind

  // Ids start at 1 and grow by one per dialog.
  const uint32_t id = ++next_dialog_;
  // Creates an empty slot; received fills it when the matching reply arrives.
  dialogs_[id];
  ipc::Writer w;
  w.i32(b->id).u32(id).i32(type).u16(message).u16(default_text).bytes(b->url);
  // If the send fails there is no wait and the slot stays empty, reading as dismissed.
  if (send(ipc::kJsDialog, w.data())) {
    wait_until([&] {
      return dialogs_[id].has_value() || b->destroyed || b->context.get() != &context.cef;
    });
  }
  // A slot left empty by a close or navigation gives the default answer: success false, empty
  // input.
  DialogAnswer answer = dialogs_[id].value_or(DialogAnswer{});
  dialogs_.erase(id);
  return answer;
}

void RendererProcess::close_browser(int id) {
  // Checked first because browser() would create a browser for an unknown id.
  if (!browsers_.count(id)) return;
  RendererBrowser* b = browser(id);
  release_context(*b);
  b->destroyed = true;
  if (cef_render_process_handler_t* h = handler_.get(); h && h->on_browser_destroyed)
    h->on_browser_destroyed(h, b->share());
  browsers_.erase(id);
  closed_.insert(id);
  // The renderer ends once its last browser closes.
  if (browsers_.empty()) quit_ = true;
}

}  // namespace cefwork
