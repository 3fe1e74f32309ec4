/*
 * Sets up the thread-end report that lets thunks cache their environment, and gets the environment
 * for a thunk call when none is cached. remember_thread_envs runs once on the binding thread, and
 * forget_env clears a thread's cached environment as that thread ends. ThreadEnv::obtain asks the
 * JVM first, caching the answer only once the reports are on, and otherwise attaches the thread
 * for the one call.
 */
#include "callback/thread_env.h"

#include <jvmti.h>

namespace callback {

std::atomic<bool> remembering_envs{false};

namespace {

std::atomic<bool> asked{false};

// Runs on the ending (detaching) thread itself.
void JNICALL forget_env(jvmtiEnv*, JNIEnv*, jthread) {
  if (ThreadRecord* record = kept_record()) record->env = nullptr;
}

}  // namespace

void remember_thread_envs(JavaVM* vm) {
  // The exchange makes every later call return at once, even when this first attempt failed.
  if (asked.exchange(true)) return;
  jvmtiEnv* jvmti = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK || !jvmti) return;
  jvmtiEventCallbacks callbacks{};
  callbacks.ThreadEnd = &forget_env;
  if (jvmti->SetEventCallbacks(&callbacks, sizeof callbacks) != JVMTI_ERROR_NONE ||
      jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_THREAD_END, nullptr) !=
          JVMTI_ERROR_NONE) {
    jvmti->DisposeEnvironment();
    return;
  }
  remembering_envs.store(true, std::memory_order_release);
}

void ThreadEnv::obtain(ThreadRecord& record, jint jni_version) {
  const bool remember = remembering_envs.load(std::memory_order_acquire);
  if (vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4) == JNI_OK && env_) {
    if (remember) record.env = env_;
    return;
  }
  env_ = nullptr;
  if (jni_version >= JNI_VERSION_1_4 &&
      vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK)
    env_ = nullptr;
  if (!env_ && vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK)
    env_ = nullptr;
  // An environment got by attaching is not cached, and ThreadEnv's destructor detaches it again.
  attached_ = env_ != nullptr;
}

}  // namespace callback
