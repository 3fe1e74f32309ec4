#include "browser/load_threads.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace cefwork {
namespace {

// The count of load threads still running. Nothing here owns a thread: each
// is detached and counts itself out when its work is done, so that a
// process that exits without shutting the engine down has no joinable
// thread left in a static object. The state is never destroyed, as a
// thread may still count itself out while the process exits.
struct Running {
  std::mutex mutex;
  std::condition_variable none_left;
  int count = 0;
};

Running& running() {
  static Running* state = new Running();
  return *state;
}

}  // namespace

void start_load_thread(std::function<void()> work) {
  Running& state = running();
  {
    std::lock_guard lock(state.mutex);
    ++state.count;
  }
  std::thread([work = std::move(work), &state]() mutable {
    work();
    work = nullptr;  // what the work holds goes before the thread counts itself out
    std::lock_guard lock(state.mutex);
    if (--state.count == 0) state.none_left.notify_all();
  }).detach();
}

void join_load_threads() {
  Running& state = running();
  std::unique_lock lock(state.mutex);
  state.none_left.wait(lock, [&] { return state.count == 0; });
}

}  // namespace cefwork
