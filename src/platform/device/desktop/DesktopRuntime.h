// The phone's runtime on the desktop: the current activity (share goes to the clipboard), toasts
// carried to the emulated UI thread and back, links handed to the desktop's opener as one argument
// (never through a shell), the platform and system language this build reports, and quitting.
#pragma once

#include <sys/types.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/RuntimeBridge.h"
#include "platform/device/UiThread.h"

namespace lexora {

struct ToastRequest {
    std::string text;
    ToastLength length = ToastLength::Short;
};

class DesktopRuntime final : public RuntimeBridge {
  public:
    struct Options {
        DevicePlatform platform = DevicePlatform::Phone;
        SystemLanguage language = SystemLanguage::Other;
        std::string urlOpener = "xdg-open";
        std::function<void(const std::string&)> systemClipboard;
        // Opens links in place of urlOpener when set.
        std::function<void(const std::string&)> linkOpener;
    };
    explicit DesktopRuntime(Options options);
    ~DesktopRuntime() override;

    DevicePlatform Platform() const override { return options.platform; }
    SystemLanguage Language() const override { return options.language; }
    Activity& CurrentActivity() override;
    void OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested = true; }

    bool QuitRequested() const { return quitRequested; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    const std::optional<std::string>& Clipboard() const { return clipboard; }

    // Main thread, once a frame: waits for the UI thread to finish the steps posted so far, then
    // moves the toasts they showed to the display queue and the history, in the order shown.
    void CollectToasts();
    // Every toast shown so far, in order.
    const std::vector<std::string>& ToastHistory() const { return toastHistory; }
    // The next toast waiting for the screen, taken off the queue; none when empty.
    std::optional<ToastRequest> NextToast();
    // A toast of the desktop itself (feedback the phone's own screens would give).
    void ShowSystemToast(std::string text);
    // Collects openers that have ended, logging those that failed.
    void ReapOpeners();

    // Links the desktop opener is given: a scheme, then no spaces or control characters. The
    // store app's scheme becomes its web page, which a desktop can open.
    static std::optional<std::string> DesktopUrlFor(const std::string& url);

  private:
    class Context;
    class DesktopActivity;

    Options options;
    std::unique_ptr<Context> context;
    std::unique_ptr<DesktopActivity> activity;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::optional<std::string> clipboard;
    std::vector<std::string> toastHistory;
    std::deque<ToastRequest> display;
    std::vector<pid_t> openers;
    std::unique_ptr<UiThread> uiThread;  // last: stops first, before what its steps reach
};

}  // namespace lexora
