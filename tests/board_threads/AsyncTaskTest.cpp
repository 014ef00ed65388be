/*
 * Runs tasks on worker threads beside a ticking engine and checks when, where and how often their
 * results come back. Starting a task puts a carrier element under the root; once the worker has
 * finished, a later tick hands the result to the callback on the main thread and the carrier goes
 * away. Promises hold a worker back where a test needs its task still running, and Delivery
 * records what the callback saw. TickUntil waits while moving the engine on, whereas WaitDone
 * leaves it still so that no delivery can slip in.
 */
#include "board/AsyncTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

constexpr float kFrame = 1.0f / 60;

// Ticks frames until `done` holds; false if it never does within a generous bound.
template <class Done>
bool TickUntil(Engine& engine, Done done) {
    // Each round sleeps for at least 1 ms, so a result has 20 seconds or more to arrive before the
    // test gives up.
    for (int i = 0; i < 20000; ++i) {
        if (done()) return true;
        engine.Tick(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::vector<AsyncTask*> Carriers(Engine& engine) {
    std::vector<AsyncTask*> out;
    for (size_t i = 0; i < engine.Root().ChildCount(); ++i) {
        Element* e = engine.Root().Child(i);
        // A carrier marked for destruction may still hang under the root, so it is skipped here;
        // tests that need the element itself gone look at ChildCount().
        if (e->Name() == "AsyncTask" && !e->IsBeingDestroyed())
            out.push_back(e->GetComponent<AsyncTask>());
    }
    return out;
}

// Waits, without ticking, until the worker has finished.
void WaitDone(const std::shared_ptr<TaskInfo>& info) {
    while (!info->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct Delivery {
    int calls = 0;
    std::any value;
    std::int64_t frame = -1;
    std::thread::id thread;
};

// The callback keeps references, so the engine and the Delivery must both be alive whenever it
// runs.
AsyncTask::Callback Record(Engine& engine, Delivery& d) {
    return [&engine, &d](std::any out) {
        ++d.calls;
        d.value = std::move(out);
        d.frame = engine.Time().frameCount;
        d.thread = std::this_thread::get_id();
    };
}

TEST(AsyncTask, TwoTasksStartedInOneFrameEachDeliverOnceTheirOwnResult) {
    Engine engine;
    // share() turns each move-only future into a copyable one that a task can hold by value. If an
    // ASSERT leaves the test early, destroying the promises makes the futures ready, so a waiting
    // worker is let go.
    std::promise<void> releaseA, releaseB;
    std::shared_future<void> gateA = releaseA.get_future().share();
    std::shared_future<void> gateB = releaseB.get_future().share();
    Delivery a, b;
    AsyncTask::Start(
        std::any(3),
        [gateA](std::any in) -> std::any {
            gateA.wait();
            return std::any_cast<int>(in) * 10;
        },
        Record(engine, a));
    AsyncTask::Start(
        std::any(std::string("four")),
        [gateB](std::any in) -> std::any {
            gateB.wait();
            return std::any_cast<std::string>(in) + "!";
        },
        Record(engine, b));
    ASSERT_EQ(Carriers(engine).size(), 2u);

    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    EXPECT_EQ(a.calls + b.calls, 0) << "nothing is delivered while the tasks run";

    // The second finishes first and is delivered alone.
    releaseB.set_value();
    ASSERT_TRUE(TickUntil(engine, [&] { return b.calls > 0; }));
    EXPECT_EQ(a.calls, 0);
    // The two tasks use different types, so a mixed-up result would throw in any_cast: "four"
    // becomes "four!" and 3 becomes 30.
    EXPECT_EQ(std::any_cast<std::string>(b.value), "four!");
    EXPECT_EQ(Carriers(engine).size(), 1u);

    releaseA.set_value();
    ASSERT_TRUE(TickUntil(engine, [&] { return a.calls > 0; }));
    EXPECT_EQ(std::any_cast<int>(a.value), 30);
    EXPECT_EQ(a.thread, std::this_thread::get_id()) << "callbacks run on the main thread";

    // Extra ticks after both deliveries would show up a second call.
    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(Carriers(engine).empty());
    EXPECT_EQ(engine.Root().ChildCount(), 0u) << "each carrier element removes itself";
}

TEST(AsyncTask, ATaskThatReturnsNothingCallsBackOnceWithNothing) {
    Engine engine;
    Delivery d;
    d.value = 42;  // must be replaced by the empty result
    AsyncTask::Start(
        engine, std::any(), [](std::any) { return std::any(); }, Record(engine, d));
    ASSERT_TRUE(TickUntil(engine, [&] { return d.calls > 0; }));
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.value.has_value());
}

// Starts a task from inside a frame and holds that frame until the task has finished, so only the
// frame rule can keep the callback out of it.
struct Starter : Component {
    Delivery* delivery = nullptr;
    std::int64_t startFrame = -1;
    void Update(float) override {
        // Update runs on every tick, and without this guard the second tick would start another
        // task.
        if (startFrame >= 0) return;
        startFrame = GetEngine().Time().frameCount;
        AsyncTask::Start(
            GetEngine(), std::any(7), [](std::any in) { return in; },
            Record(GetEngine(), *delivery));
        // The new carrier is expected last among the root's children. This blocks the main thread
        // inside Update, so the worker must be able to finish without a tick.
        WaitDone(Carriers(GetEngine()).back()->taskInfo);
    }
};

TEST(AsyncTask, DeliveryComesOnALaterTickThanTheStart) {
    Engine engine;
    Delivery inFrame;
    Starter& starter = engine.CreateElement("Starter").AddComponent<Starter>();
    starter.delivery = &inFrame;
    engine.Tick(kFrame);
    ASSERT_EQ(starter.startFrame, 1);
    EXPECT_EQ(inFrame.calls, 0) << "not in the frame that started it";
    engine.Tick(kFrame);
    EXPECT_EQ(inFrame.calls, 1);
    EXPECT_EQ(inFrame.frame, 2);

    // Started between frames and already finished: still not during Start, but at the next tick.
    Delivery between;
    AsyncTask::Start(
        engine, std::any(8), [](std::any in) { return in; }, Record(engine, between));
    WaitDone(Carriers(engine).back()->taskInfo);
    EXPECT_EQ(between.calls, 0);
    engine.Tick(kFrame);
    EXPECT_EQ(between.calls, 1);
    EXPECT_EQ(std::any_cast<int>(between.value), 8);
}

TEST(AsyncTask, ADestroyedCarrierDropsTheResultAndTheWorkerStillEnds) {
    Engine engine;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    Delivery d;
    AsyncTask::Start(
        engine, std::any(1),
        [gate](std::any in) {
            gate.wait();
            return in;
        },
        Record(engine, d));
    // Copied before the carrier is destroyed: the shared pointer keeps the TaskInfo alive for the
    // checks on the finished worker below.
    const std::shared_ptr<TaskInfo> info = Carriers(engine).front()->taskInfo;
    engine.Destroy(*engine.Root().Child(0));
    engine.Tick(kFrame);
    EXPECT_EQ(engine.Root().ChildCount(), 0u);

    release.set_value();
    WaitDone(info);
    EXPECT_EQ(std::any_cast<int>(info->OutData), 1);
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_EQ(d.calls, 0);
}

TEST(AsyncTask, AFailingTaskIsReportedAndCallsBackWithNothing) {
    Engine engine;
    LogCapture log;
    Delivery d;
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    AsyncTask::Start(
        engine, std::any(),
        [](std::any) -> std::any { throw std::runtime_error("out of letters"); },
        Record(engine, d));
    ASSERT_TRUE(TickUntil(engine, [&] { return d.calls > 0; }));
    engine.Tick(kFrame);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.value.has_value());
    // The whole list is compared, so a second error line would fail the test too.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[AsyncTask] The task failed: out of letters"});
    EXPECT_EQ(engine.Root().ChildCount(), 0u);
}

}  // namespace
}  // namespace lexora
