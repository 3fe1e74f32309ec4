// Natives of org.tessal.vemo.internal.CallbackExt. None uses its class or
// object parameter, so the Java host may declare them static or not.
#include <jni.h>

#include "callback/binding.h"
#include "callback/callback_state.h"
#include "callback/thread_record.h"

using callback::callback_state;

extern "C" {

// Returns the thunk address, or 0 when the arity is out of range, the method is missing or does
// not fit, no slot is free or a global reference fails.
JNIEXPORT jlong JNICALL Java_org_tessal_vemo_internal_CallbackExt_bind(
    JNIEnv* env, jobject, jobject owner, jobject receiver, jstring name, jstring signature,
    jint arity, jboolean static_call, jboolean packed_args, jlong fallback) {
  // Any nonzero jboolean counts as true.
  return callback::bind(
      env, {owner, receiver, name, signature, arity, static_call != 0, packed_args != 0, fallback});
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_CallbackExt_unbind(JNIEnv* env, jobject,
                                                                        jobject owner) {
  // Slots whose owner is not the same object are left bound; retired slots are freed either way.
  callback::unbind(env, owner);
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_CallbackExt_reset(JNIEnv* env, jobject) {
  callback::reset(env);
}

JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_internal_CallbackExt_getEnabled(JNIEnv*, jobject) {
  // setEnabled stores only a jboolean, so its low byte carries the whole flag.
  return static_cast<jboolean>(callback_state.enabled.load(std::memory_order_relaxed) & 0xFF);
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_CallbackExt_setEnabled(JNIEnv*, jobject,
                                                                            jboolean enabled) {
  // Thunks check this relaxed on entry: clearing it makes later calls return 0 without reaching
  // Java, while calls already past the check finish.
  callback_state.enabled.store(enabled, std::memory_order_relaxed);
}

JNIEXPORT jint JNICALL Java_org_tessal_vemo_internal_CallbackExt_getEntryCount(JNIEnv*, jobject) {
  return callback::entry_count();
}

}  // extern "C"
