// What the desktop's device services put on screen, drawn into the scene over everything else:
// the banner strip, the interstitial, the rewarded video with its countdown, the achievements
// list and the toasts. It sits on the scene's "Device" element and finds its parts there by name
// ("Banner", "Interstitial", "Video" with "Counter", "Achievements" with "User", "Toast" with
// "Text"); the close buttons are bound to its handlers like any other button. The app's frame loop
// runs the services (DesktopFrame) and sets them as the engine's DesktopDevices service; the
// overlay only shows what they hold.
#pragma once

#include <optional>
#include <string_view>

#include "platform/device/desktop/DesktopRuntime.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class CanvasGroup;
class DesktopDevices;
class DesktopGameService;
class Text;

class DeviceOverlay final : public Component {
  public:
    static constexpr std::string_view kTypeName = "DeviceOverlay";
    static constexpr float kShortToastSeconds = 2.0f;
    static constexpr float kLongToastSeconds = 3.5f;
    static constexpr float kToastFadeSeconds = 0.2f;

    void Handlers(HandlerList& handlers) override;
    void Awake() override;
    void Update(float deltaTime) override;

    void OnClick_CloseInterstitial();
    void OnClick_CloseVideo();
    void OnClick_CloseAchievements();

    // The toast on screen, if any.
    std::optional<std::string> ToastOnScreen() const;

  private:
    DesktopDevices* Devices() const;
    void ShowParts(DesktopDevices& devices);
    void ListAchievements(const DesktopGameService& game);
    void RunToasts(DesktopDevices& devices, float deltaTime);

    WeakRef<Element> banner, interstitial, video, achievements, toast, videoBar, videoFill,
        videoHint;
    WeakRef<Text> videoCounter, videoTitle, achievementsUser, achievementsBody, toastText;
    WeakRef<Element> achievementsList;
    int achievementsListed = -1;  // the service's rows last listed
    WeakRef<CanvasGroup> toastGroup;
    std::optional<ToastRequest> current;  // the toast on screen
    float toastAge = 0;
    bool warned = false;
    // What the labels were last given: a steady frame builds no new strings.
    int videoSecondsShown = -1;
    bool userShown = false;
};

}  // namespace lexora
