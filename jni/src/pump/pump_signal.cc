/*
 * Implements the signal that the engine thread sleeps on. request() keeps only the earliest due
 * time, wake() sets a flag, and await() loops on the condition variable until a request is due, a
 * wake is seen, or its own deadline passes. Delays and limits are clamped to between zero and 24
 * hours, which keeps the time arithmetic in range.
 */
#include "pump/pump_signal.h"

#include <algorithm>

namespace pump {

void PumpSignal::request(std::int64_t delay_ms) {
  const auto due =
      Clock::now() + std::chrono::milliseconds(std::clamp<std::int64_t>(
                         delay_ms, 0, std::chrono::hours(24) / std::chrono::milliseconds(1)));
  {
    const std::lock_guard lock(mutex_);
    if (requested_ && due_ <= due) return;  // an earlier request stands
    requested_ = true;
    due_ = due;
  }
  changed_.notify_one();
}

bool PumpSignal::await(Clock::duration limit) {
  const auto deadline = Clock::now() + std::clamp<Clock::duration>(limit, Clock::duration::zero(),
                                                                   std::chrono::hours(24));
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto now = Clock::now();
    if (requested_ && due_ <= now) {
      requested_ = false;
      woken_ = false;
      return true;
    }
    if (woken_ || now >= deadline) {
      woken_ = false;
      return false;
    }
    // An early or spurious wakeup does no harm, because the loop checks both flags and the clock
    // again.
    changed_.wait_until(lock, requested_ ? std::min(due_, deadline) : deadline);
  }
}

void PumpSignal::wake() {
  {
    const std::lock_guard lock(mutex_);
    woken_ = true;
  }
  changed_.notify_one();
}

PumpSignal& pump_signal() {
  static PumpSignal signal;
  return signal;
}

void CEF_CALLBACK on_schedule_message_pump_work(cef_browser_process_handler_t*, int64_t delay_ms) {
  pump_signal().request(delay_ms);
}

}  // namespace pump
