/*
 * Runs posted steps one at a time in the order they were posted. With threads, a worker sleeps
 * until a step or the stop flag arrives, and the mutex guards the queue, the flag and the running
 * count. Without threads, steps wait in the queue until WaitIdle or the destructor runs them on
 * the calling thread.
 */
#include "platform/device/UiThread.h"

#include <exception>
#include <string>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// A failing step is logged; the steps after it still run.
void RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(std::string("[UiThread] A step failed: ") + e.what());
    } catch (...) {
        Log::Error("[UiThread] A step failed.");
    }
}

}  // namespace

#ifdef LEXORA_NO_THREADS

UiThread::UiThread() = default;

UiThread::~UiThread() {
    WaitIdle();
}

void UiThread::Post(std::function<void()> step) {
    if (step) steps.push_back(std::move(step));
}

void UiThread::WaitIdle() {
    if (runningSteps) return;  // a step waiting for itself would never end
    runningSteps = true;
    while (!steps.empty()) {
        // Taken off the queue before it runs, so a step may post another, which this same loop
        // then runs.
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        RunStep(step);
    }
    runningSteps = false;
}

void UiThread::Run() {}

#else

UiThread::UiThread() : worker([this] { Run(); }) {}

UiThread::~UiThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void UiThread::Post(std::function<void()> step) {
    if (!step) return;
    {
        std::lock_guard lock(mutex);
        steps.push_back(std::move(step));
    }
    wake.notify_one();
}

void UiThread::WaitIdle() {
    if (IsCurrent()) return;  // a step waiting for itself would never wake
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return steps.empty() && running == 0; });
}

void UiThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !steps.empty(); });
        if (steps.empty()) return;  // stopping, and everything posted has run
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        // Counted while the lock is still held: the queue may now be empty, and WaitIdle must not
        // return before this step ends.
        ++running;
        // Released during the step so that it can call Post, which takes the same mutex.
        lock.unlock();
        RunStep(step);
        lock.lock();
        --running;
        if (steps.empty() && running == 0) idle.notify_all();
    }
}

#endif

}  // namespace lexora
