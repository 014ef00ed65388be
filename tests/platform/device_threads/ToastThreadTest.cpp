// The toast path crosses threads: requests on the game's thread, toast steps on the emulated UI
// thread, results collected back once a frame. Run under ThreadSanitizer with the threads label.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/device/Toast.h"
#include "platform/device/UiThread.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopRuntime.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "services/Global.h"

namespace lexora {
namespace {

TEST(UiThread, RunsStepsInOrderAndFinishesThemBeforeItEnds) {
    std::vector<int> order;  // touched only by the UI thread until WaitIdle / the join
    std::atomic<int> ran{0};
    {
        UiThread ui;
        for (int i = 0; i < 100; ++i)
            ui.Post([&, i] {
                order.push_back(i);
                ++ran;
            });
        ui.WaitIdle();
        EXPECT_EQ(ran.load(), 100);
        // A step that waits for the thread it runs on must not hang it.
        ui.Post([&] { ui.WaitIdle(); });
        for (int i = 100; i < 200; ++i) ui.Post([&, i] { order.push_back(i); });
    }  // the destructor runs what is left, then joins
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(UiThread, AFailingStepIsLoggedAndTheNextOneStillRuns) {
    LogCapture log;
    bool after = false;
    {
        UiThread ui;
        ui.Post([] { throw std::runtime_error("boom"); });
        ui.Post([&] { after = true; });
        ui.WaitIdle();
    }
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[UiThread] A step failed: boom"));
}

// Each toast shows the message of its own request, also when the next request comes before the
// previous toast has been shown; toasts reach the screen in the order they were asked for.
TEST(GlobalToasts, EachRequestShowsItsOwnMessageInOrder) {
    Engine engine;
    DeviceOptions options;
    options.network = true;
    options.locale = "C";
    DesktopDevices devices(options);
    DeviceServices::Scope scope(devices.Services());
    Global& global = engine.CreateElement("Global").AddComponent<Global>();

    LogCapture log;
    std::vector<std::string> asked;
    for (int i = 0; i < 300; ++i) {
        asked.push_back("toast " + std::to_string(i) + (i % 2 ? " 힌트" : " ヒント"));
        global.MyShowToastMethod(asked.back());
        EXPECT_EQ(global.toastString, asked.back());
        if (i % 37 == 0) devices.Tick(1.0f / 60);  // frames in between pick up what is done
    }
    devices.Tick(1.0f / 60);
    EXPECT_EQ(devices.Runtime().ToastHistory(), asked);
    EXPECT_EQ(log.Texts(LogLevel::Info).size(), asked.size());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Running on UI thread"));
    for (const std::string& text : asked) {
        const auto shown = devices.Runtime().NextToast();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, text);
        EXPECT_EQ(shown->length, ToastLength::Short);
    }
}

}  // namespace
}  // namespace lexora
