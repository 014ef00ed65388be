// Runs one function on a worker thread of its own and hands its result to a callback on the main
// thread, at the first frame tick that sees the function finished. Each task rides on a short-lived
// element named "AsyncTask", which removes itself once the callback has run; a task whose element
// is destroyed first still runs to its end, and its result is dropped.
// A build without threads (the browser page) runs the function on the main thread instead, at
// the first frame tick after Start, and delivers it in the same tick; the callback still never
// runs inside Start.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "board/TaskInfo.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class Engine;

class AsyncTask : public Component {
  public:
    static constexpr std::string_view kTypeName = "AsyncTask";

    // Takes one value of any type and returns one; input and output are opaque to the runner.
    using Task = std::function<std::any(std::any inData)>;
    using Callback = std::function<void(std::any outData)>;

    // Create the carrier element in the running engine and start the task. Return at once; the
    // callback never runs inside Start.
    static void Start(std::any inData, Task task, Callback onFinishedCallback);
    static void Start(Engine& engine, std::any inData, Task task, Callback onFinishedCallback);

    // Keeps the callback and starts the worker thread. Returns at once.
    void Run(std::any data, Task task, Callback onFinishedCallback);

    void Update(float deltaTime) override;

    // Shared with the worker thread; kept alive by whichever side ends last.
    std::shared_ptr<TaskInfo> taskInfo;
    Callback onFinishedCallback;
#ifdef LEXORA_NO_THREADS
    // The function and its input, until the frame tick runs them.
    Task pendingTask;
    std::any pendingData;
#endif
};

}  // namespace lexora
