// The emulated UI thread of the phone: one worker that runs posted steps in order. Nothing else
// runs on it, and a step shares with the game only what it was given when it was posted.
// A build without threads (the browser page, whose UI thread is its only thread) runs the posted
// steps in order on the caller of WaitIdle, once a frame.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lexora {

class UiThread {
  public:
    UiThread();
    // Runs the steps already posted, then ends the worker.
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Queues a step; returns at once. Safe from any thread.
    void Post(std::function<void()> step);
    // Blocks until every step posted so far has run, so a frame sees its own requests done.
    void WaitIdle();
    // Whether the caller is the UI thread itself.
#ifdef LEXORA_NO_THREADS
    bool IsCurrent() const {
        return runningSteps;
    }
#else
    bool IsCurrent() const {
        return std::this_thread::get_id() == worker.get_id();
    }
#endif

  private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> steps;
    size_t running = 0;
    bool stopping = false;
#ifdef LEXORA_NO_THREADS
    bool runningSteps = false;
#else
    std::thread worker;  // last: starts once the rest is ready
#endif
};

}  // namespace lexora
