// Where the Java host's engine thread sleeps, and how the engine's requests
// for a unit of message-loop work reach it.
//
// The engine asks for work (on_schedule_message_pump_work) from any of its
// threads, most of which the JVM does not know; a thunk in that member would
// attach and detach such a thread on every request, which costs more than a
// whole host-function call. The native member here only records the
// request and wakes the engine thread if it sleeps: no JVM on the way. Java
// threads that hand the engine thread work wake it the same way.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "cef/cef_capi.h"

namespace pump {

class PumpSignal {
 public:
  using Clock = std::chrono::steady_clock;

  // A unit of work is wanted in `delay_ms` (now when 0 or less); the
  // earliest of the requests not taken yet counts. Any thread.
  void request(std::int64_t delay_ms);

  // Sleeps until a requested unit of work is due, wake() is called or
  // `limit` has passed; returns without sleeping when one of them already
  // holds. True when a unit is due, and then the request is taken. Also
  // takes a wake() made since the last await. The engine thread.
  bool await(Clock::duration limit);

  // Ends the current or next await. Any thread.
  void wake();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool requested_ = false;  // with due_
  Clock::time_point due_;
  bool woken_ = false;
};

// The process's one signal: one engine per process.
PumpSignal& pump_signal();

// For the browser-process handler table.
void CEF_CALLBACK on_schedule_message_pump_work(cef_browser_process_handler_t* self,
                                                int64_t delay_ms);

}  // namespace pump
