// What a worker thread and the main thread share for one background task.
#pragma once

#include <any>
#include <mutex>
#include <string>

namespace lexora {

class TaskInfo {
  public:
    // Both threads reach the flag only through isDoneLock. The worker stores OutData (and
    // failure) before it sets the flag, and the main thread reads them only after it saw the flag,
    // so the lock also carries those writes across.
    bool IsDone() const {
        std::lock_guard lock(isDoneLock);
        return isDone;
    }
    void SetIsDone(bool value) {
        std::lock_guard lock(isDoneLock);
        isDone = value;
    }

    // The task function's result; empty when it returned nothing.
    std::any OutData;
    // Why the task function gave no result, when it failed instead of returning.
    std::string failure;

  private:
    mutable std::mutex isDoneLock;
    bool isDone = false;
};

}  // namespace lexora
