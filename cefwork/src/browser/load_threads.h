// The threads that fetch documents. Each runs one fetch and ends; the
// engine cancels the fetches and waits for every thread when it shuts down.
#pragma once

#include <functional>

namespace cefwork {

void start_load_thread(std::function<void()> work);
// Waits until every load thread has ended; callers cancel their fetches first.
void join_load_threads();

}  // namespace cefwork
