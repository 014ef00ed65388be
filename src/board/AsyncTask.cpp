#include "board/AsyncTask.h"

#include <exception>
#include <thread>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {

namespace {

// Runs the function, keeping an exception from leaving it: it becomes an empty result with the
// reason kept, and the caller still hears back.
void RunTask(TaskInfo& info, AsyncTask::Task& task, std::any data) {
    try {
        info.OutData = task(std::move(data));
    } catch (const std::exception& e) {
        info.failure = *e.what() ? e.what() : "exception without a message";
    } catch (...) {
        info.failure = "unknown exception";
    }
    info.SetIsDone(true);
}

}  // namespace

void AsyncTask::Start(std::any inData, Task task, Callback onFinishedCallback) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("[AsyncTask] No engine is running, so the task cannot be started.");
        return;
    }
    Start(*engine, std::move(inData), std::move(task), std::move(onFinishedCallback));
}

void AsyncTask::Start(Engine& engine, std::any inData, Task task, Callback onFinishedCallback) {
    Element& element = engine.CreateElement("AsyncTask");
    element.AddComponent<AsyncTask>().Run(std::move(inData), std::move(task),
                                          std::move(onFinishedCallback));
}

void AsyncTask::Run(std::any data, Task task, Callback callback) {
    if (taskInfo) {
        Log::Error("[AsyncTask] A task is already running on this element.");
        return;
    }
    onFinishedCallback = std::move(callback);
    taskInfo = std::make_shared<TaskInfo>();
#ifdef LEXORA_NO_THREADS
    pendingTask = std::move(task);
    pendingData = std::move(data);
#else
    try {
        // An exception must not leave the thread (that would end the program).
        std::thread([info = taskInfo, task = std::move(task), data = std::move(data)]() mutable {
            RunTask(*info, task, std::move(data));
        }).detach();
    } catch (const std::exception& e) {
        taskInfo->failure = std::string("no worker thread: ") + e.what();
        taskInfo->SetIsDone(true);
    }
#endif
}

void AsyncTask::Update(float /*deltaTime*/) {
#ifdef LEXORA_NO_THREADS
    if (taskInfo && pendingTask) {
        Task task = std::move(pendingTask);
        pendingTask = nullptr;
        RunTask(*taskInfo, task, std::move(pendingData));
    }
#endif
    if (!taskInfo || !taskInfo->IsDone()) return;
    // Delivered once: the element goes at the end of this frame, and nothing is left to deliver.
    std::shared_ptr<TaskInfo> done = std::move(taskInfo);
    Callback callback = std::move(onFinishedCallback);
    Engine& engine = GetEngine();
    const WeakRef<Element> carrier = GetElement().Ref();
    if (!done->failure.empty()) {
        Log::Error("[AsyncTask] The task failed: " + done->failure);
    }
    if (callback) callback(std::move(done->OutData));
    // The callback may have removed the carrier already.
    if (Element* element = carrier.Get()) engine.Destroy(*element);
}

}  // namespace lexora
