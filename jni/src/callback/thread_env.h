// The JNI environment of the thread a thunk runs on.
//
// Asking the JVM for it (GetEnv) costs about a tenth of a whole thunk call,
// so each attached thread's environment is remembered in its thread record
// after the first ask. A remembered environment is only good while its thread
// stays attached: whoever attached a thread may detach it between two calls
// and attach it again later under a new environment. So environments are
// remembered only once the JVM has agreed to report every thread's end
// (the JVM TI event ThreadEnd, which a detaching thread posts on itself), and
// that report clears the thread's record. Without that agreement every call
// asks the JVM.
//
// A thread the JVM does not know is attached for the one call (as a daemon
// thread when the JVM offers JNI 1.4 or later) and detached again when the
// holder ends, so it leaves as it came; its environment is not remembered.
#pragma once

#include <jni.h>

#include <atomic>

#include "callback/thread_record.h"

namespace callback {

// Called by the binding thread before its first binding, so before a thunk
// can reach a Java method: asks the JVM to report thread ends, and lets
// thunks remember environments if it agrees. Later calls do nothing.
void remember_thread_envs(JavaVM* vm);

// Set once the JVM reports thread ends; never cleared, as the JVM TI
// environment lives as long as the JVM.
extern std::atomic<bool> remembering_envs;

class ThreadEnv {
 public:
  ThreadEnv(ThreadRecord& record, JavaVM* vm, jint jni_version) : vm_(vm) {
    if (remembering_envs.load(std::memory_order_acquire) && (env_ = record.env)) return;
    obtain(record, jni_version);
  }
  ~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;

  // Null when no environment could be had.
  JNIEnv* env() const { return env_; }

 private:
  void obtain(ThreadRecord& record, jint jni_version);

  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

}  // namespace callback
