// Natives of org.tessal.vemo.internal.PumpSignal. None uses its class
// parameter.
#include <jni.h>

#include <chrono>

#include "org_tessal_vemo_internal_PumpSignal.h"
#include "pump/pump_signal.h"

extern "C" {

// Exposes the process's one pump signal to Java: requestFunction gives the address of the engine's
// schedule callback as a jlong, await takes nanoseconds as its limit, and wake ends the current or
// next await.
JNIEXPORT jlong JNICALL Java_org_tessal_vemo_internal_PumpSignal_requestFunction(JNIEnv*, jclass) {
  return reinterpret_cast<jlong>(&pump::on_schedule_message_pump_work);
}

JNIEXPORT jboolean JNICALL Java_org_tessal_vemo_internal_PumpSignal_await(JNIEnv*, jclass,
                                                                          jlong nanos) {
  return pump::pump_signal().await(std::chrono::nanoseconds(nanos)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_tessal_vemo_internal_PumpSignal_wake(JNIEnv*, jclass) {
  pump::pump_signal().wake();
}

}  // extern "C"
