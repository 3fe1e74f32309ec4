/*
 * On Linux, registers once for the private expedited membarrier and then uses it as the binding
 * side's barrier. Elsewhere, or when registration fails, process_barrier_ready stays false, so
 * both sides use a full fence.
 */
#include <unistd.h>

#include "callback/process_fence.h"
#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#endif

namespace callback {

std::atomic<bool> process_barrier_ready{false};

namespace {

#if defined(__linux__)
long membarrier(int command) { return syscall(__NR_membarrier, command, 0, 0); }
#endif

}  // namespace

void prepare_process_barrier() {
#if defined(__linux__)
  // The static's one-time initialisation means the query and registration happen once per process.
  static const bool registered = [] {
    const long commands = membarrier(MEMBARRIER_CMD_QUERY);
    return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
           membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
  }();
  if (registered) process_barrier_ready.store(true, std::memory_order_release);
#endif
}

// Once registered, the expedited barrier has no way left to fail.
void binding_side_fence() {
#if defined(__linux__)
  if (process_barrier_ready.load(std::memory_order_acquire)) {
    membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
    return;
  }
#endif
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

}  // namespace callback
