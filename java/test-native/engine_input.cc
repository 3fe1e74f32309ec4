// Test-only natives of org.tessal.vemo.browser.EngineInput: what a user
// gives a browser of the work-alike engine (a right click, a key press),
// through the engine's test hooks and the browser host, as the window
// system would. They run on the engine thread.
#include <jni.h>

#include "cef/cef_capi.h"
#include "cefwork/test_hooks_browser.h"

namespace {

// The open browser with an identifier, its reference released with the
// object.
class BrowserById {
 public:
  explicit BrowserById(jint id) : browser_(cefwork_test_browser(id)) {}
  ~BrowserById() {
    if (browser_) browser_->base.release(&browser_->base);
  }
  BrowserById(const BrowserById&) = delete;
  BrowserById& operator=(const BrowserById&) = delete;
  cef_browser_t* get() const { return browser_; }

 private:
  cef_browser_t* browser_;
};

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_browser_EngineInput_openContextMenu(JNIEnv*, jclass,
                                                                                    jint id, jint x,
                                                                                    jint y) {
  const BrowserById browser(id);
  if (!browser.get()) return JNI_FALSE;
  cefwork_test_context_menu(browser.get(), x, y);
  return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_org_tessal_vemo_browser_EngineInput_openContextMenus(JNIEnv*, jclass,
                                                                                 jint id) {
  const BrowserById browser(id);
  return browser.get() ? cefwork_test_open_context_menus(browser.get()) : -1;
}

JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_browser_EngineInput_sendKey(
    JNIEnv*, jclass, jint id, jint type, jint modifiers, jint windows_key_code,
    jint native_key_code, jchar character) {
  const BrowserById browser(id);
  if (!browser.get()) return JNI_FALSE;
  cef_browser_host_t* host = browser.get()->get_host(browser.get());
  if (!host) return JNI_FALSE;
  cef_key_event_t event{};
  event.type = static_cast<cef_key_event_type_t>(type);
  event.modifiers = static_cast<uint32_t>(modifiers);
  event.windows_key_code = windows_key_code;
  event.native_key_code = native_key_code;
  event.character = character;
  event.unmodified_character = character;
  host->send_key_event(host, &event);
  host->base.release(&host->base);
  return JNI_TRUE;
}

}  // extern "C"
