/*
 * Keeps a grow-only list of per-thread records without locks. acquire_record takes a free record
 * by winning its in_use flag, or pushes a new record at the head of the list. hand_back_record
 * clears a record for reuse, and entry_count sums entries across the whole list.
 */
#include "callback/thread_record.h"

#include <new>

namespace callback {

std::atomic<ThreadRecord*> thread_records{nullptr};

ThreadRecord* acquire_record() {
  for (ThreadRecord* r = thread_records.load(std::memory_order_acquire); r; r = r->next) {
    bool free = false;
    // The relaxed load skips records that are already owned before trying the exchange. Only the
    // thread whose exchange turns false into true takes the record.
    if (!r->in_use.load(std::memory_order_relaxed) &&
        r->in_use.compare_exchange_strong(free, true, std::memory_order_acquire)) {
      r->env = nullptr;
      return r;
    }
  }
  auto* made = new (std::nothrow) ThreadRecord{};
  if (!made) return nullptr;
  made->in_use.store(true, std::memory_order_relaxed);
  made->next = thread_records.load(std::memory_order_relaxed);
  // A failed exchange reloads the head into made->next, so the loop ends once the record links to
  // the current head. The release order publishes the record to later acquire loads.
  while (!thread_records.compare_exchange_weak(made->next, made, std::memory_order_release,
                                               std::memory_order_relaxed)) {
  }
  return made;
}

void hand_back_record(ThreadRecord* record) {
  record->env = nullptr;
  record->in_use.store(false, std::memory_order_release);
}

void CallRecord::take_record() {
  record_ = acquire_record();
  if (record_ && !keep_record(record_)) temporary_ = true;
}

std::int32_t entry_count() {
  std::int32_t sum = 0;
  for (ThreadRecord* r = thread_records.load(std::memory_order_acquire); r; r = r->next)
    sum += r->entries.load(std::memory_order_relaxed);
  return sum;
}

}  // namespace callback
