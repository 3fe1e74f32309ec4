#include "callback/binding.h"

#include <bitset>
#include <string_view>

#include "callback/callback_state.h"
#include "callback/packed_call.h"
#include "callback/process_fence.h"
#include "callback/thread_env.h"
#include "callback/thread_record.h"
#include "callback/thunk_table.h"
#include "jni_scoped.h"

namespace callback {
namespace {

// True when a method of this descriptor can take what the thunk hands over:
// one long[] in the packed form; otherwise `arity` parameters, each a 64-bit
// slot read as an integer primitive. Anything else (an object or floating
// parameter, another count, a result other than long) would make the JVM read
// arguments the thunk never passed, or return a value of another type.
bool fits_thunk(std::string_view descriptor, int arity, bool packed_args) {
  if (packed_args) return descriptor == "([J)J";
  if (descriptor.size() != static_cast<std::size_t>(arity) + 3) return false;
  if (descriptor.front() != '(' || descriptor.substr(arity + 1) != ")J") return false;
  for (char type : descriptor.substr(1, arity))
    if (std::string_view("JIZBCS").find(type) == std::string_view::npos) return false;
  return true;
}

bool is_class(JNIEnv* env, jobject object) {
  jni::LocalRef<jclass> class_class(env, env->FindClass("java/lang/Class"));
  return class_class && env->IsInstanceOf(object, class_class.get());
}

// Looks the method up once, so that a thunk call resolves nothing.
jmethodID find_method(JNIEnv* env, const MethodRequest& request) {
  if (!request.receiver) return nullptr;
  jni::Utf8Chars name(env, request.name);
  jni::Utf8Chars signature(env, request.signature);
  if (!name.get() || !signature.get()) return nullptr;

  jmethodID method = nullptr;
  if (request.static_call) {
    // A static lookup on anything but a class object is undefined in JNI.
    if (!is_class(env, request.receiver)) return nullptr;
    method =
        env->GetStaticMethodID(static_cast<jclass>(request.receiver), name.get(), signature.get());
  } else {
    jni::LocalRef<jclass> type(env, env->GetObjectClass(request.receiver));
    method = env->GetMethodID(type.get(), name.get(), signature.get());
  }
  if (method && !fits_thunk(signature.get(), request.arity, request.packed_args)) return nullptr;
  return method;
}

bool is_bound(const CallbackSlot& slot) { return slot.owner && !slot.retiring; }

// The slots that some thunk call holds. Reads the records with acquire, so
// that a call seen to have ended has ended before the caller goes on.
std::bitset<kSlotCount> held_slots() {
  std::bitset<kSlotCount> held;
  for (ThreadRecord* r = thread_records.load(std::memory_order_acquire); r; r = r->next)
    for (int s = 0; s < kSlotCount; ++s)
      if (r->holds[s].load(std::memory_order_acquire) != 0) held.set(s);
  return held;
}

// Deletes the references of the retiring slots that no call can be using
// and frees them for bind; the others stay retiring. A closed binding was
// never reached by a call. A called one was taken out of use before a
// process-wide barrier (release_bound), so a call that is not seen holding
// its slot now cannot be using it.
void free_retired(JNIEnv* env) {
  bool any_called = false;
  for (const CallbackSlot& slot : callback_state.slots)
    any_called =
        any_called || (slot.retiring && slot.calls.load(std::memory_order_relaxed) == kCalled);
  const std::bitset<kSlotCount> held = any_called ? held_slots() : std::bitset<kSlotCount>();
  for (int s = 0; s < kSlotCount; ++s) {
    CallbackSlot& slot = callback_state.slots[s];
    if (!slot.retiring || held.test(s)) continue;
    env->DeleteGlobalRef(slot.owner);
    if (slot.receiver) env->DeleteGlobalRef(slot.receiver);
    if (slot.packed_handle) env->DeleteGlobalRef(slot.packed_handle);
    slot.retiring = false;
    slot.owner = nullptr;
    slot.method = nullptr;
    slot.receiver = nullptr;
    slot.packed_handle = nullptr;
  }
}

// Takes every bound slot that `release` picks out of use: thunk calls that
// start from now on find them unbound; those already holding them finish
// with the binding they hold. Then frees what no call holds.
template <typename Pick>
void release_bound(JNIEnv* env, Pick release) {
  bool any_called = false;
  for (CallbackSlot& slot : callback_state.slots) {
    if (!is_bound(slot) || !release(slot)) continue;
    slot.bound.store(false, std::memory_order_relaxed);
    slot.retiring = true;
    std::uint8_t state = kFresh;
    if (!slot.calls.compare_exchange_strong(state, kClosed)) any_called = true;
  }
  // Every call of a called binding now either shows its hold to held_slots
  // or finds the slot unbound.
  if (any_called) binding_side_fence();
  free_retired(env);
}

}  // namespace

jlong bind(JNIEnv* env, const MethodRequest& request) {
  CallbackState& state = callback_state;
  if (!state.vm.load(std::memory_order_relaxed)) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) state.vm.store(vm, std::memory_order_relaxed);
  }
  if (state.jni_version.load(std::memory_order_relaxed) == 0)
    state.jni_version.store(env->GetVersion(), std::memory_order_relaxed);
  if (JavaVM* vm = state.vm.load(std::memory_order_relaxed)) remember_thread_envs(vm);
  prepare_process_barrier();

  // Only arities that have a row in the thunk table.
  if (request.arity < 0 || request.arity > kMaxArity) return 0;
  const jmethodID method = find_method(env, request);
  if (!method) return 0;

  free_retired(env);
  CallbackSlot* free_slot = nullptr;
  for (CallbackSlot& slot : state.slots) {
    if (!slot.owner) {
      free_slot = &slot;
      break;
    }
  }
  if (!free_slot) return 0;

  const jobject owner = env->NewGlobalRef(request.owner);
  if (!owner) return 0;
  const jobject receiver = env->NewGlobalRef(request.receiver);
  if (!receiver) {
    env->DeleteGlobalRef(owner);
    return 0;
  }
  CallbackSlot& slot = *free_slot;
  // Without a handle the packed form makes its array through JNI instead.
  slot.packed_handle = request.packed_args
                           ? make_packed_handle(env, request.receiver, method, request.static_call)
                           : nullptr;
  slot.method = method;
  slot.receiver = receiver;
  slot.static_call = request.static_call;
  slot.packed_args = request.packed_args;
  slot.arity = request.arity;
  slot.fallback = request.fallback;
  slot.owner = owner;
  slot.calls.store(kFresh, std::memory_order_relaxed);
  slot.bound.store(true, std::memory_order_release);
  return thunk_address(request.arity, static_cast<int>(free_slot - state.slots));
}

void unbind(JNIEnv* env, jobject owner) {
  release_bound(env,
                [&](const CallbackSlot& slot) { return env->IsSameObject(owner, slot.owner); });
}

void reset(JNIEnv* env) {
  release_bound(env, [](const CallbackSlot&) { return true; });
}

}  // namespace callback
