// The calling thread's record in a thread_local pointer, which every thunk
// call reads. A second thread_local, touched only when a record is first
// kept, hands the record back when the thread ends.
#include "callback/thread_record.h"

namespace callback {
namespace {

thread_local ThreadRecord* kept = nullptr;

struct HandBackAtExit {
  ThreadRecord* record = nullptr;
  ~HandBackAtExit() {
    kept = nullptr;
    if (record) hand_back_record(record);
  }
};
thread_local HandBackAtExit at_exit;

}  // namespace

ThreadRecord* kept_record() { return kept; }

bool keep_record(ThreadRecord* record) {
  at_exit.record = record;
  kept = record;
  return true;
}

}  // namespace callback
