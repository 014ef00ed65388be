#include "services/EffectSound.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {

namespace {

void StoreSwitch(Engine& engine, int power) {
    if (PreferenceStore* prefs = engine.Prefs()) prefs->SetInt(PrefKey::IsSound, power);
    if (WordSearchController* game = WordSearchController::TryInstance()) game->SetIsSound(power);
}

}  // namespace

void EffectSound::Awake() {
    SingletonComponent::Awake();
}

void EffectSound::Start() {
    // Checked here, not at creation: the channel and clips may be set after the component is added.
    if (!audioSound) Log::Error("[EffectSound] No audio channel is set.");
    if (ClipSystem.size() < kMinSystemClips || ClipGameSound.size() < kMinGameClips)
        Log::Error("[EffectSound] Too few clips: " + std::to_string(ClipSystem.size()) +
                   " interface and " + std::to_string(ClipGameSound.size()) + " game sounds.");
    // The controller may apply the stored switch before this start runs (it sits earlier in
    // the tree); full volume here would then unmute a game the player muted.
    if (switchApplied) return;
    if (AudioChannel* channel = audioSound.Get()) channel->SetVolume(1);
}

void EffectSound::SystemSound(int num) {
    PlayFrom(ClipSystem, "ClipSystem", num);
}

void EffectSound::GameSound(int num) {
    PlayFrom(ClipGameSound, "ClipGameSound", num);
}

void EffectSound::PlayFrom(const std::vector<std::string>& clips, std::string_view listName,
                           int num) {
    if (num < 0 || static_cast<size_t>(num) >= clips.size()) {
        Log::Warning("[EffectSound] No clip " + std::to_string(num) + " in " +
                     std::string(listName));
        return;
    }
    if (AudioChannel* channel = audioSound.Get()) channel->PlayOneShot(clips[num]);
}

void EffectSound::SoundOnOff(int power) {
    power = power != 0 ? 1 : 0;
    switchApplied = true;
    if (AudioChannel* channel = audioSound.Get()) channel->SetVolume(static_cast<float>(power));
    StoreSwitch(GetEngine(), power);
}

void EffectSound::SoundStop() {
    AudioChannel* channel = audioSound.Get();
    if (channel && channel->IsPlaying()) channel->Stop();
}

void EffectSound::SoundPlay() {
    if (AudioChannel* channel = audioSound.Get()) channel->Play();
}

void EffectSound::Fields(Archive& ar) {
    Field(ar, "audioSound", audioSound);
    Field(ar, "ClipSystem", ClipSystem);
    Field(ar, "ClipGameSound", ClipGameSound);
}

}  // namespace lexora
