/*
 * Mirrors the state of the desktop device services onto child elements of the scene, once a frame.
 * Awake looks the children up and hides the main parts; Update then fetches the services, switches
 * each part on or off by what they report, and advances the toast on screen. The close buttons
 * only tell the service to close, and the part disappears at the next Update. Children are held by
 * weak references and checked before use, so a scene without some of them still runs.
 */
#include "platform/device/desktop/DeviceOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

namespace {

// Pairs the component with its own life token, so the reference can tell when the component is
// gone; a missing element or component gives an empty reference.
template <class T>
WeakRef<T> ComponentAt(Element* e) {
    T* c = e ? e->GetComponent<T>() : nullptr;
    return c ? WeakRef<T>(c, c->Life()) : WeakRef<T>();
}

WeakRef<Element> ElementAt(Element* e) {
    return e ? e->Ref() : WeakRef<Element>();
}

// Called every frame for most parts, so it acts only when the state differs and leaves an
// unchanged element alone.
void SetActive(const WeakRef<Element>& e, bool active) {
    if (Element* el = e.Get(); el && el->ActiveSelf() != active) el->SetActive(active);
}

}  // namespace

// The scene's buttons find these handlers by the quoted names, so renaming one here means changing
// the scene too.
void DeviceOverlay::Handlers(HandlerList& handlers) {
    handlers.Add("OnClick_CloseInterstitial", [this] { OnClick_CloseInterstitial(); });
    handlers.Add("OnClick_CloseVideo", [this] { OnClick_CloseVideo(); });
    handlers.Add("OnClick_CloseAchievements", [this] { OnClick_CloseAchievements(); });
}

void DeviceOverlay::Awake() {
    Element& root = GetElement();
    banner = ElementAt(root.Find("Banner"));
    interstitial = ElementAt(root.Find("Interstitial"));
    video = ElementAt(root.Find("Video"));
    achievements = ElementAt(root.Find("Achievements"));
    toast = ElementAt(root.Find("Toast"));
    videoCounter = ComponentAt<Text>(root.Find("Video/Counter"));
    videoTitle = ComponentAt<Text>(root.Find("Video/Title"));
    achievementsUser = ComponentAt<Text>(root.Find("Achievements/Panel/User"));
    achievementsBody = ComponentAt<Text>(root.Find("Achievements/Panel/Body"));
    achievementsList = ElementAt(root.Find("Achievements/Panel/List"));
    toastText = ComponentAt<Text>(root.Find("Toast/Text"));
    toastGroup = ComponentAt<CanvasGroup>(root.Find("Toast"));
    videoBar = ElementAt(root.Find("Video/Bar"));
    videoFill = ElementAt(root.Find("Video/Bar/Fill"));
    videoHint = ElementAt(root.Find("Video/Hint"));
    // Only these six lookups are reported when they fail; the other parts are simply left out of
    // the display.
    for (auto [name, found] :
         {std::pair{"Banner", bool(banner)}, std::pair{"Interstitial", bool(interstitial)},
          std::pair{"Video", bool(video)}, std::pair{"Video/Counter", bool(videoCounter)},
          std::pair{"Achievements", bool(achievements)}, std::pair{"Toast/Text", bool(toastText)}})
        if (!found) Log::Warning(std::string("[DeviceOverlay] No child named ") + name);
    // Hidden at once, so whatever state the scene was saved in does not show before the first
    // Update.
    for (const WeakRef<Element>* part : {&banner, &interstitial, &video, &achievements, &toast})
        SetActive(*part, false);
}

DesktopDevices* DeviceOverlay::Devices() const {
    return GetEngine().Service<DesktopDevices>();
}

void DeviceOverlay::Update(float) {
    DesktopDevices* devices = Devices();
    if (!devices) {
        // Logged once, not every frame; the services are looked up again each time, so the overlay
        // starts working as soon as they are installed.
        if (!warned) Log::Warning("[DeviceOverlay] No desktop device services are installed.");
        warned = true;
        return;
    }
    // The device's own screens run on the wall clock: the game's time stands still under them.
    ShowParts(*devices);
    // Toasts age by the devices' own tick, not by Update's parameter, so they still run out while
    // the game's time is stopped.
    RunToasts(*devices, devices->LastTickSeconds());
}

// Each part follows its service afresh every frame, so no open or close event can be missed.
// Labels are the exception: they are rewritten only when their value changes.
void DeviceOverlay::ShowParts(DesktopDevices& devices) {
    DesktopAds& ads = devices.Ads();
    SetActive(banner, ads.BannerVisible());
    SetActive(interstitial, ads.InterstitialShowing());
    const std::optional<float> left = ads.VideoSecondsLeft();
    SetActive(video, left.has_value());
    if (!left) videoSecondsShown = -1;  // the next video starts its count afresh
    if (left) {
        // Rounded up, so 4.2 seconds left reads 5 and the reward text appears only when no time is
        // left, not during the last second.
        const int seconds = static_cast<int>(std::ceil(*left));
        Text* counter = videoCounter.Get();
        if (counter && seconds != videoSecondsShown)
            counter->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                         : "Reward earned");
        // Without a counter this stays at -1, so a counter that turns up later gets its text at
        // once.
        videoSecondsShown = counter ? seconds : -1;
        // Once the video has run to its end, closing it early is no longer a choice.
        SetActive(videoHint, seconds > 0);
        // The bar fills as the video plays.
        if (Element* bar = videoBar.Get(); bar && videoFill)
            videoFill->SetSizeDelta({bar->Size().x * (1 - *left / DesktopAds::kVideoSeconds), 0});
    }
    DesktopGameService& game = devices.Game();
    SetActive(achievements, game.AchievementsShown());
    // The user line is read on the achievements list: kept up to date while that shows.
    Text* user = achievementsUser.Get();
    // Also written once while the list is closed, so the label does not keep the scene's
    // placeholder text.
    if (user && (game.AchievementsShown() || !userShown)) {
        const std::string name = game.LocalUserName();
        user->SetText(name.empty() ? "Not signed in" : "Signed in as " + name);
    }
    // Falls back to false if the label goes away, which makes a new label get its text on the
    // first frame.
    userShown = user != nullptr;
    // The version starts at -1 here and is compared only while the list shows, so changes made
    // behind a closed list cost one rebuild when it opens.
    if (game.AchievementsShown() && game.AchievementsVersion() != achievementsListed)
        ListAchievements(game);
}

// One row per achievement: a trophy, gold once unlocked, its name and what it asks, and the day it
// was unlocked. Rebuilt only when the service's rows change.
void DeviceOverlay::ListAchievements(const DesktopGameService& game) {
    // Noted before the check for the list element, so a scene without one does not come back here
    // every frame for the same rows.
    achievementsListed = game.AchievementsVersion();
    Element* list = achievementsList.Get();
    if (!list) return;
    Engine& engine = GetEngine();
    for (size_t i = 0; i < list->ChildCount(); ++i) engine.Destroy(*list->Child(i));
    const std::vector<DesktopGameService::Row> rows = game.AchievementRows();
    constexpr float kRow = 54;
    int unlocked = 0;
    // Anchors the child to the middle of the parent's top edge. Positive y in the scene points up,
    // so y is negated and callers count downwards from the top.
    auto place = [](Element& parent, const char* name, float x, float y, float w,
                    float h) -> Element& {
        Element& e = parent.CreateChild(name);
        e.SetAnchors({0.5f, 1}, {0.5f, 1});
        e.SetAnchoredPosition({x, -y});
        e.SetSizeDelta({w, h});
        return e;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const DesktopGameService::Row& row = rows[i];
        // The centre of the row: row 0 sits at 27 and row 1 at 81, each 54 high.
        const float y = kRow * (static_cast<float>(i) + 0.5f);
        const bool done = row.unlocked.has_value();
        unlocked += done;
        Image& trophy = place(*list, "Trophy", -276, y, 40, 40).AddComponent<Image>();
        trophy.sprite = "icon_trophy";
        trophy.preserveAspect = true;
        trophy.color = done ? Color(0.914f, 0.769f, 0.416f) : Color(0.553f, 0.6f, 0.682f, 0.5f);
        // Places one text of the row; dy shifts it from the row's centre, so the name at -11
        // stands above the description at 13.
        auto label = [&](const char* name, float x, float dy, float w, const std::string& text,
                         int size, Color colour, bool bold, TextAnchor align) {
            Text& t = place(*list, name, x, y + dy, w, 30).AddComponent<Text>();
            t.SetText(text);
            t.fontSize = size;
            t.color = colour;
            t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
            t.alignment = align;
        };
        const Color ink(0.169f, 0.176f, 0.259f), muted(0.553f, 0.6f, 0.682f);
        label("Name", -24, -11, 404, row.what.name, 24, done ? ink : muted, true,
              TextAnchor::MiddleLeft);
        label("Description", -24, 13, 404, row.what.description, 18, muted, false,
              TextAnchor::MiddleLeft);
        label("Unlocked", 232, 0, 140, done ? row.unlocked->ToString() : "–", 20,
              done ? Color(0.165f, 0.616f, 0.561f) : muted, done, TextAnchor::MiddleRight);
    }
    if (Text* body = achievementsBody.Get())
        body->SetText(rows.empty() ? "No achievements yet."
                                   : std::to_string(unlocked) + " of " +
                                         std::to_string(rows.size()) + " unlocked");
}

// Shows one toast at a time. An expired toast is replaced in the same call, so queued toasts
// follow each other without an empty frame.
void DeviceOverlay::RunToasts(DesktopDevices& devices, float deltaTime) {
    if (current) {
        toastAge += deltaTime;
        const float life =
            current->length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds;
        if (toastAge >= life) current.reset();
    }
    if (!current) {
        current = devices.Runtime().NextToast();
        // The new toast starts at age 0, where the fade below gives alpha 0, so it is invisible on
        // its first frame.
        toastAge = 0;
        if (current)
            if (Text* t = toastText.Get()) t->SetText(current->text);
    }
    SetActive(toast, current.has_value());
    if (CanvasGroup* group = toastGroup.Get(); group && current) {
        const float life =
            current->length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds;
        const float fadeIn = toastAge / kToastFadeSeconds;
        const float fadeOut = (life - toastAge) / kToastFadeSeconds;
        // The smaller ramp wins. For a short toast of 2 seconds with a 0.2 second fade, ages 0.1
        // and 1.9 both give 0.5, and the clamp holds the time between at 1.
        group->alpha = std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f);
    }
}

std::optional<std::string> DeviceOverlay::ToastOnScreen() const {
    if (!current) return std::nullopt;
    return current->text;
}

void DeviceOverlay::OnClick_CloseInterstitial() {
    if (DesktopDevices* d = Devices()) d->Ads().CloseInterstitial();
}

void DeviceOverlay::OnClick_CloseVideo() {
    if (DesktopDevices* d = Devices()) d->Ads().CloseVideo();
}

void DeviceOverlay::OnClick_CloseAchievements() {
    if (DesktopDevices* d = Devices()) d->Game().CloseAchievements();
}

}  // namespace lexora
