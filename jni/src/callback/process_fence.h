// The handshake between thunk calls and the binding thread: each side
// stores, then loads what the other side stores (a thunk its hold, then the
// slot's bound flag; the binding thread the bound flag, then every thread's
// holds), and one of the two must see the other's store.
//
// That needs a full barrier between the store and the load on both sides.
// The thunks, which run the handshake on every call, pay only a compiler
// barrier; the binding thread, which runs it when it releases slots, makes
// every running thread of the process execute a full barrier instead
// (membarrier on Linux, FlushProcessWriteBuffers on Windows). Where the
// system offers no such call, both sides use a full fence.
#pragma once

#include <atomic>

namespace callback {

// Set once the binding side's process-wide barrier is available; never
// cleared.
extern std::atomic<bool> process_barrier_ready;

// Called by the binding thread before its first binding; later calls do
// nothing.
void prepare_process_barrier();

// Thunk side, between the hold's store and the bound flag's load.
inline void thunk_side_fence() {
  if (process_barrier_ready.load(std::memory_order_relaxed))
    std::atomic_signal_fence(std::memory_order_seq_cst);
  else
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Binding side, between the bound flags' stores and the holds' loads.
void binding_side_fence();

}  // namespace callback
