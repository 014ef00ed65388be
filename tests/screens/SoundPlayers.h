// Both sound players for a world built in code, on a recording backend, with clips named after
// their list and number: interface s0-s5, game events g0-g7, in-play p0-p1.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/AudioChannel.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"

namespace lexora {

// Call between BeginDeferredAwake and EndDeferredAwake; `audio` must outlive `engine`.
inline void AddSoundPlayers(Engine& engine, RecordingAudioBackend& audio) {
    engine.SetAudio(&audio);
    audio.FollowGameTime(engine.Time());
    std::vector<std::string> system, events;
    for (int i = 0; i < 6; ++i) system.push_back("s" + std::to_string(i));
    for (int i = 0; i < 8; ++i) events.push_back("g" + std::to_string(i));
    for (const auto* list : {&system, &events})
        for (const std::string& clip : *list) audio.AddClip(clip, 2.0);
    audio.AddClip("p0", 2.0);
    audio.AddClip("p1", 2.0);

    Element& sound = engine.CreateElement("Sound");
    AudioChannel& channel = sound.AddComponent<AudioChannel>();
    EffectSound& effects = sound.AddComponent<EffectSound>();
    effects.audioSound = WeakRef<AudioChannel>(&channel, channel.Life());
    effects.ClipSystem = system;
    effects.ClipGameSound = events;
    Element& ing = sound.CreateChild("Sound_ing");
    AudioChannel& ingChannel = ing.AddComponent<AudioChannel>();
    EffectSound_ing& inPlay = ing.AddComponent<EffectSound_ing>();
    inPlay.audioSound = WeakRef<AudioChannel>(&ingChannel, ingChannel.Life());
    inPlay.ClipGameSound = {"p0", "p1"};
}

// The clips played since the last ClearCalls, in order.
inline std::vector<std::string> PlayedClips(const RecordingAudioBackend& audio) {
    std::vector<std::string> out;
    for (const auto& c : audio.Plays()) out.push_back(c.clip);
    return out;
}

}  // namespace lexora
