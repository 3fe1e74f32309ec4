// Process-wide state of the callback thunks: the slot table that binds each
// thunk column to a Java method, the cached Java VM and JNI version and the
// enabled flag. What each thread holds and how many of its calls are inside
// Java is in its own record (thread_record.h).
//
// Ownership: a bound slot owns one JNI global reference to its owner object,
// one to its receiver and, in the packed form, one to its method handle.
// Unbinding the owner, or a reset, takes the slot out of use at once and
// deletes those references as soon as no thunk call can still be using them.
//
// Threads: the binding fields are written only by the CallbackExt natives,
// which the Java host calls from one thread; thunks read them from any thread.
// A thunk call counts a hold of its slot in its thread's record, then reads
// the slot's bound flag, and reads the binding only if the flag was set; the
// hold lasts until the Java method has returned. The binding thread clears
// the bound flags of the slots it releases, runs the process-wide barrier
// (process_fence.h), and then reads every record's holds: a call that it
// does not see holding the slot cannot have seen the flag set. While any
// hold is out the binding thread neither deletes the references nor lets a
// new bind overwrite the fields. Thunks never wait: a slot still held stays
// retiring, and the binding thread frees it on a later bind, unbind or reset
// once the holds are back.
//
// The barrier interrupts every other running thread of the process, which
// costs them more than a thunk call. So it is run only for bindings that a
// call has reached: the first call of a binding marks it called, and the
// binding thread closes a binding it releases unless it is marked. Both
// marks are taken with one compare-and-swap of the slot's call state, so
// exactly one of them wins; a call that finds its binding closed returns 0
// without reading it, and a closed binding is freed at once.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>

namespace callback {

inline constexpr int kSlotCount = 128;
inline constexpr int kMaxArity = 12;

// Call states of a binding.
enum CallState : std::uint8_t {
  kFresh,   // bound, no call has reached it yet
  kCalled,  // a call has reached it: its release runs the barrier
  kClosed,  // released before any call reached it
};

// One cache line per slot, so that binding one slot does not slow down the
// thunk calls of its neighbours.
struct alignas(64) CallbackSlot {
  // Set from the end of bind until the slot is released; thunks read it.
  std::atomic<bool> bound;
  // A CallState: kFresh from bind; set once by the first call or the
  // release, whichever comes first.
  std::atomic<std::uint8_t> calls;
  // Binding-thread state: taken out of use, its references not yet deleted
  // because a call still held it.
  bool retiring;
  bool static_call;
  bool packed_args;
  std::int32_t arity;
  // Binding-thread state: non-null from bind until the references are
  // deleted.
  jobject owner;  // global reference
  jmethodID method;
  jobject receiver;       // global reference: the instance, or the class of a static method
  jobject packed_handle;  // global reference, or null: see packed_call.h
  std::int64_t fallback;
};

struct CallbackState {
  CallbackSlot slots[kSlotCount];
  std::atomic<JavaVM*> vm{nullptr};
  std::atomic<jint> jni_version{0};
  std::atomic<std::int32_t> enabled{1};
};

// All zero when the library is loaded, except the enabled flag.
extern constinit CallbackState callback_state;

}  // namespace callback
