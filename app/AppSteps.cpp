/*
 * Wires the game into an engine in three steps: component types and devices, then sound clips,
 * then automation sections. The engine needs its asset root and audio backend before LoadClips,
 * which dereferences the backend. AddAutomation looks up the progress store and the backend once,
 * when called, so both have to be set by then.
 */
#include "AppSteps.h"

#include <string>
#include <system_error>

#include "AlphaPulse.h"
#include "DemoCounter.h"
#include "GameComponents.h"
#include "GameState.h"
#include "ProgressState.h"
#include "game/ProgressStore.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/audio/SoundSet.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {

void AppSteps::Compose(Engine& engine, DesktopDevices& devices) {
    // The desktop build of the devices: the scene's overlay draws what they show.
    engine.SetService<DesktopDevices>(&devices);
    ComposeDesktopGame(engine);
    engine.Registry().Register<DemoCounter>();
    engine.Registry().Register<AlphaPulse>();
}

void AppSteps::LoadClips(Engine& engine, const std::filesystem::path& builtSounds) {
    std::filesystem::path folder = engine.AssetRoot() / "sounds";
    // The error_code overload makes a folder that is missing or cannot be read count as false
    // instead of throwing.
    if (std::error_code ec; !std::filesystem::is_directory(folder, ec)) folder = builtSounds;
    std::string error;
    const auto sounds = SoundSet::Load((engine.AssetRoot() / "sounds.json").string(), &error);
    if (!sounds) {
        Log::Warning("[DesktopApp] No sound clips: " + error);
        return;
    }
    sounds->LoadInto(*engine.Audio(), folder.string());
}

void AppSteps::AddAutomation(AutomationSession& session, Engine& engine, DesktopDevices& devices) {
    GameState::AddTo(session, engine);
    if (const ProgressStore* progress = engine.Service<ProgressStore>())
        ProgressState::AddTo(session, *progress);
    devices.AddAutomation(session);
    // The cast gives null for any other backend, and the section is then left out. The lambda
    // keeps the bare pointer, so the recorder has to outlive the session's last state report.
    if (auto* recorder = dynamic_cast<RecordingAudioBackend*>(engine.Audio()))
        session.AddStateSection("audio", [recorder] {
            nlohmann::json plays = nlohmann::json::array();
            for (const RecordingAudioBackend::Call& c : recorder->Plays())
                plays.push_back({{"clip", c.clip}, {"channel", c.channel}, {"volume", c.volume}});
            return nlohmann::json{{"plays", plays}};
        });
}

}  // namespace lexora
