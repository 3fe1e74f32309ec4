// Natives of the dialog, context-menu and keyboard continuations.
#include "natives/native_values.h"
#include "org_tessal_vemo_internal_zorvan_lib_ZorvanLib.h"
#include "zorvan_vemo.h"

using natives::pointer;

extern "C" {

// Each of these natives casts its jlong handles back to engine pointers with pointer<T> and makes
// one engine call, passing int arguments and results through unchanged; none of them needs env.
JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1dialog_1close(
    JNIEnv*, jclass, jlong callback, jint success, jlong user_input) {
  // user_input is the address of an engine string, not a Java string, so no conversion takes place
  // here.
  cefvemo_dialog_close(pointer<cef_jsdialog_callback_t>(callback), success,
                       pointer<cef_string_t>(user_input));
}

JNIEXPORT void JNICALL
Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1context_1menu_1cancel(JNIEnv*, jclass,
                                                                                  jlong callback) {
  cefvemo_context_menu_cancel(pointer<cef_run_context_menu_callback_t>(callback));
}

JNIEXPORT jint JNICALL Java_org_tessal_vemo_internal_zorvan_lib_ZorvanLib_cefvemo_1handlekey(
    JNIEnv*, jclass, jlong browser, jlong key_event) {
  return cefvemo_handlekey(pointer<cef_browser_t>(browser), pointer<cef_key_event_t>(key_event));
}

}  // extern "C"
