// An engine with the desktop device services installed, a manual wall clock for the reminders and
// a fresh data folder: what the ads and platform-bridge components run against in these tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/device/desktop/DesktopNetwork.h"
#include "platform/device/desktop/DesktopNotifications.h"
#include "platform/device/desktop/DesktopRuntime.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "services/Entity.h"

namespace lexora {

class DeviceServicesFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lexora-services-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Each test is a fresh run of the app.
        Entity::admob_banner_flag = true;
        Entity::admob_InterstitialAd_flag = true;
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(dir);
    }

    // A new run: a new engine and device layer on the same data folder.
    void Start(DevicePlatform platform = DevicePlatform::Phone, std::string locale = "C") {
        Stop();
        Entity::admob_banner_flag = true;
        Entity::admob_InterstitialAd_flag = true;
        DeviceOptions options;
        options.network = true;
        options.platform = platform;
        options.locale = std::move(locale);
        options.dataDir = dir;
        options.urlOpener = "true";  // accepts any link, opens nothing
        devices = std::make_unique<DesktopDevices>(options, &clock);
        scope = std::make_unique<DeviceServices::Scope>(devices->Services());
        prefs = std::make_unique<PreferenceStore>(dir / "preferences.txt");
        engine = std::make_unique<Engine>();
        engine->Rand().Seed(1234);
        engine->SetPrefs(prefs.get());
    }
    void Stop() {
        engine.reset();
        prefs.reset();
        scope.reset();
        devices.reset();
    }

    template <class C>
    C& Add() {
        return engine->CreateElement(std::string(C::kTypeName)).template AddComponent<C>();
    }
    // Frames of both the engine and the device layer, as in the app.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            engine->Tick(kFrame);
            devices->Tick(kFrame);
        }
    }
    void SetNetwork(bool on) { devices->Network().Force(on); }
    const std::vector<std::string>& Toasts() {
        devices->Tick(0);
        return devices->Runtime().ToastHistory();
    }

    std::filesystem::path dir;
    ManualWallClock clock{1.7e12};
    std::unique_ptr<DesktopDevices> devices;
    std::unique_ptr<DeviceServices::Scope> scope;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<Engine> engine;
};

}  // namespace lexora
