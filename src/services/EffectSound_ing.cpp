/*
 * Plays numbered clips as one-shots on one channel, whose volume doubles as the sound switch.
 * SoundStop, SoundPause and SoundUnPause act on the whole channel, not on a single clip.
 * SoundOnOff may run before or after Start, since switchApplied keeps Start from resetting the
 * volume.
 */
#include "services/EffectSound_ing.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {

void EffectSound_ing::Awake() {
    SingletonComponent::Awake();
}

void EffectSound_ing::Start() {
    // Checked here, not at creation: the channel and clips may be set after the component is added.
    if (!audioSound) Log::Error("[EffectSound_ing] No audio channel is set.");
    // Only logged: GameSound checks each number against the real list size anyway.
    if (ClipGameSound.size() < kMinGameClips)
        Log::Error("[EffectSound_ing] Too few clips: " + std::to_string(ClipGameSound.size()) +
                   " in-play sounds.");
    // See EffectSound::Start: a switch applied before this start wins.
    if (switchApplied) return;
    if (AudioChannel* channel = audioSound.Get()) channel->SetVolume(1);
}

void EffectSound_ing::GameSound(int num) {
    // With two clips, 0 and 1 play, while -1 and 2 log a warning and play nothing.
    if (num < 0 || static_cast<size_t>(num) >= ClipGameSound.size()) {
        Log::Warning("[EffectSound_ing] No clip " + std::to_string(num) + " in ClipGameSound");
        return;
    }
    if (AudioChannel* channel = audioSound.Get()) channel->PlayOneShot(ClipGameSound[num]);
}

void EffectSound_ing::SoundOnOff(int power) {
    // Any nonzero value becomes 1, so 5 gives volume 1 and a stored 1.
    power = power != 0 ? 1 : 0;
    switchApplied = true;
    // Switching off mutes without stopping, so a running sound continues unheard.
    if (AudioChannel* channel = audioSound.Get()) channel->SetVolume(static_cast<float>(power));
    if (PreferenceStore* prefs = GetEngine().Prefs()) prefs->SetInt(PrefKey::IsSound, power);
    if (WordSearchController* game = WordSearchController::TryInstance()) game->SetIsSound(power);
}

void EffectSound_ing::SoundStop() {
    if (AudioChannel* channel = audioSound.Get()) channel->Stop();
}

void EffectSound_ing::SoundPause() {
    if (AudioChannel* channel = audioSound.Get()) channel->Pause();
}

void EffectSound_ing::SoundUnPause() {
    if (AudioChannel* channel = audioSound.Get()) channel->UnPause();
}

void EffectSound_ing::SoundPlay() {
    if (AudioChannel* channel = audioSound.Get()) channel->Play();
}

void EffectSound_ing::Fields(Archive& ar) {
    Field(ar, "audioSound", audioSound);
    Field(ar, "ClipGameSound", ClipGameSound);
}

}  // namespace lexora
