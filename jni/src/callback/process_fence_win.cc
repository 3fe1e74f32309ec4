#include <windows.h>

#include "callback/process_fence.h"

namespace callback {

// FlushProcessWriteBuffers is there on every Windows since Vista.
std::atomic<bool> process_barrier_ready{true};

void prepare_process_barrier() {}

void binding_side_fence() { FlushProcessWriteBuffers(); }

}  // namespace callback
