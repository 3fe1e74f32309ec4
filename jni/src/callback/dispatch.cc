// dispatch_callback: from a thunk into the Java method bound to its slot.
//
// The thread may be any thread CEF runs on: the environment is obtained, or
// the thread attached for this one call and detached before the thunk
// returns. The call holds its slot (see callback_state.h) from before it
// reads the binding until the Java method has returned, so an unbind or reset
// on another thread, or in the handler itself, neither deletes what the call
// uses nor hands it a later binding of the slot; the call never waits for
// anything but the JVM.
//
// Nothing here clears or describes a Java exception. One already pending on
// entry means Java must not run: the thunk returns the slot's fallback. One
// thrown by the handler stays pending and the thunk returns the fallback; so
// does every later thunk on that thread until Java code has handled it (the
// JVM raises it in the Java caller once the native call during which the
// callbacks ran returns).
#include <algorithm>

#include "callback/callback_state.h"
#include "callback/packed_call.h"
#include "callback/process_fence.h"
#include "callback/thread_env.h"
#include "callback/thread_record.h"
#include "callback/thunk_table.h"
#include "jni_scoped.h"

namespace callback {
namespace {

// The arguments as one new long[], made by Java code when the slot has a
// handle for it (see packed_call.h) and otherwise here. When the array cannot
// be made the JVM's exception is pending and the call is skipped, returning 0
// like a call that threw. Filling an array of exactly `arity` elements cannot
// fail. Kept out of line: its array would widen every call's stack frame.
[[gnu::noinline]] jlong call_packed(JNIEnv* env, const CallbackSlot& slot, jvalue* args) {
  if (slot.packed_handle) return call_packed_handle(env, slot.packed_handle, slot.arity, args);
  jni::LocalRef<jlongArray> array(env, env->NewLongArray(slot.arity));
  if (!array) return 0;
  if (slot.arity > 0) {
    jlong values[kMaxArity];
    std::transform(args + 1, args + 1 + slot.arity, values, [](const jvalue& v) { return v.j; });
    env->SetLongArrayRegion(array.get(), 0, slot.arity, values);
  }
  const jvalue packed{.l = array.get()};
  if (slot.static_call)
    return env->CallStaticLongMethodA(static_cast<jclass>(slot.receiver), slot.method, &packed);
  return env->CallLongMethodA(slot.receiver, slot.method, &packed);
}

// Calls the slot's method; args[0] is spare, the arguments follow.
jlong call_java(JNIEnv* env, const CallbackSlot& slot, jvalue* args) {
  if (slot.packed_args) return call_packed(env, slot, args);
  if (slot.static_call)
    return env->CallStaticLongMethodA(static_cast<jclass>(slot.receiver), slot.method, args + 1);
  return env->CallLongMethodA(slot.receiver, slot.method, args + 1);
}

// A count in the calling thread's own record, raised for the lifetime of the
// object. Only this thread writes the word, so a plain load and store do.
template <typename T>
class OwnCount {
 public:
  explicit OwnCount(std::atomic<T>& word)
      : word_(word), before_(word.load(std::memory_order_relaxed)) {
    word_.store(before_ + 1, std::memory_order_relaxed);
  }
  // Release: what the call did with the binding comes before the binding
  // thread sees the hold gone.
  ~OwnCount() { word_.store(before_, std::memory_order_release); }
  OwnCount(const OwnCount&) = delete;
  OwnCount& operator=(const OwnCount&) = delete;

 private:
  std::atomic<T>& word_;
  const T before_;
};

// The first call of a binding marks it called, unless its release has
// closed it first. True when the call may use the binding; the bound flag
// is read again, as the release may have come between.
[[gnu::noinline]] bool first_call(CallbackSlot& slot) {
  std::uint8_t state = kFresh;
  if (!slot.calls.compare_exchange_strong(state, kCalled) && state != kCalled) return false;
  return slot.bound.load(std::memory_order_acquire);
}

}  // namespace

// args[0] is spare, the thunk's arguments follow. The slot's fields are read
// only while the call holds it, when the binding thread leaves them alone.
std::int64_t dispatch_callback(int slot_index, int arity, jvalue* args) {
  CallbackState& state = callback_state;
  if (state.enabled.load(std::memory_order_relaxed) == 0) return 0;
  const CallRecord record;
  if (!record.get()) return 0;
  ThreadRecord& own = *record.get();

  const OwnCount hold(own.holds[slot_index]);
  thunk_side_fence();
  CallbackSlot& slot = state.slots[slot_index];
  if (!slot.bound.load(std::memory_order_acquire)) return 0;
  // Acquire: a binding that another call marked is read as that call read it.
  if (slot.calls.load(std::memory_order_acquire) != kCalled && !first_call(slot)) return 0;
  // The address of an earlier binding of this slot with another arity: there
  // is no method that these arguments fit.
  if (slot.arity != arity) return 0;

  ThreadEnv thread(own, state.vm.load(std::memory_order_relaxed),
                   state.jni_version.load(std::memory_order_relaxed));
  JNIEnv* env = thread.env();
  if (!env || env->ExceptionCheck()) return slot.fallback;

  jlong result;
  {
    const OwnCount entry(own.entries);
    result = call_java(env, slot, args);
  }
  return env->ExceptionCheck() ? slot.fallback : result;
}

}  // namespace callback
