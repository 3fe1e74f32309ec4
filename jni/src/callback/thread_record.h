// What each thread that runs thunks keeps for itself: how many of its calls
// hold each slot, how many are inside their Java method, and its remembered
// JNI environment (thread_env.h).
//
// Each word is written by its own thread only, with a plain load and store:
// no atomic read-modify-write, which costs a thunk call more than anything
// else it does on a virtual machine. The binding thread reads the holds
// after the process-wide barrier (process_fence.h), getEntryCount sums the
// entries.
//
// Records are made on a thread's first thunk call and handed back when the
// thread ends (thread_record_slot_posix.cc, thread_record_slot_win.cc); a
// record handed back serves the next new thread, so there are never more
// records than threads that ran thunks at the same time. They are never
// freed: the list of records only grows, and is read without a lock.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstdint>

#include "callback/callback_state.h"

namespace callback {

struct alignas(64) ThreadRecord {
  // Calls of the owning thread holding each slot.
  std::atomic<std::uint32_t> holds[kSlotCount];
  // Calls of the owning thread inside their Java method.
  std::atomic<std::int32_t> entries;
  // The owning thread's environment while remembered, else null.
  JNIEnv* env;
  // Owned by a running thread.
  std::atomic<bool> in_use;
  // The record made before this one; fixed once the record is listed.
  ThreadRecord* next;
};

// The newest record; the list runs through `next`.
extern std::atomic<ThreadRecord*> thread_records;

// Takes a free record or makes one; null when out of memory.
ThreadRecord* acquire_record();
// Hands a record whose thread holds nothing back for reuse.
void hand_back_record(ThreadRecord* record);

// The calling thread's kept record or null (thread_record_slot_*.cc).
ThreadRecord* kept_record();
// Keeps `record` for the calling thread until it ends, then hands it back;
// false when the platform cannot do that.
bool keep_record(ThreadRecord* record);

// The calling thread's record, kept for the thread's lifetime; or, where the
// platform cannot tell this library of the thread's end, a record for this
// one call (temporary() is then true and the destructor hands it back). Null
// when no record could be had at all (out of memory).
class CallRecord {
 public:
  CallRecord() : record_(kept_record()) {
    if (!record_) take_record();
  }
  ~CallRecord() {
    if (temporary_) hand_back_record(record_);
  }
  CallRecord(const CallRecord&) = delete;
  CallRecord& operator=(const CallRecord&) = delete;

  ThreadRecord* get() const { return record_; }

 private:
  void take_record();

  ThreadRecord* record_;
  bool temporary_ = false;
};

// Calls of all threads inside their Java method. Exact whenever no call
// enters or leaves while it reads; otherwise each thread's part is read at
// a different moment.
std::int32_t entry_count();

}  // namespace callback
