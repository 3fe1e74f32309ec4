// The calling thread's record in a Windows TLS index rather than in a
// thread_local, which MinGW emulates through a lookup on every access. A
// fiber-local slot with a callback hands the record back when the thread
// ends.
#include <windows.h>

#include "callback/thread_record.h"

namespace callback {
namespace {

void WINAPI hand_back_at_exit(void* record);

const DWORD tls_index = TlsAlloc();
const DWORD exit_index = FlsAlloc(&hand_back_at_exit);

// Runs on the ending thread.
void WINAPI hand_back_at_exit(void* record) {
  if (!record) return;
  TlsSetValue(tls_index, nullptr);
  hand_back_record(static_cast<ThreadRecord*>(record));
}

}  // namespace

ThreadRecord* kept_record() {
  return tls_index == TLS_OUT_OF_INDEXES ? nullptr
                                         : static_cast<ThreadRecord*>(TlsGetValue(tls_index));
}

bool keep_record(ThreadRecord* record) {
  if (tls_index == TLS_OUT_OF_INDEXES || exit_index == FLS_OUT_OF_INDEXES) return false;
  if (!FlsSetValue(exit_index, record)) return false;
  if (!TlsSetValue(tls_index, record)) {
    FlsSetValue(exit_index, nullptr);
    return false;
  }
  return true;
}

}  // namespace callback
