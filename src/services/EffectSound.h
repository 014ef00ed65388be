// Interface sounds and game-event sounds, by number, on one audio channel. The channel's volume
// is the sound switch (0 or 1), so a muted game plays every sound at zero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/SingletonComponent.h"
#include "platform/engine/audio/AudioChannel.h"

namespace lexora {

class EffectSound final : public SingletonComponent<EffectSound> {
  public:
    static constexpr std::string_view kTypeName = "EffectSound";
    // Fewer clips than this in a list is a content error, reported once at creation.
    static constexpr size_t kMinSystemClips = 6;
    static constexpr size_t kMinGameClips = 8;

    // The channel every sound of this component plays on; authored.
    WeakRef<AudioChannel> audioSound;
    // Clip names by sound number (assets/sounds.json); authored.
    std::vector<std::string> ClipSystem;
    std::vector<std::string> ClipGameSound;

    void Awake() override;
    // The channel starts at full volume; the game controller then applies the stored switch.
    void Start() override;

    // One-shots over whatever already sounds; a number outside the list logs and plays nothing.
    void SystemSound(int num);
    void GameSound(int num);
    // The same on the scene's player, if it has one: a scene without sounds plays none.
    static void PlaySystemSound(int num) {
        if (EffectSound* sound = TryInstance()) sound->SystemSound(num);
    }
    static void PlayGameSound(int num) {
        if (EffectSound* sound = TryInstance()) sound->GameSound(num);
    }
    // 0 off, 1 on: channel volume, the "IsSound" preference and the controller's IsSound.
    void SoundOnOff(int power);
    // Stops the channel if something is sounding on it.
    void SoundStop();
    // Plays the channel's own clip from the start.
    void SoundPlay();

    void Fields(Archive& ar) override;

  private:
    bool switchApplied = false;  // SoundOnOff ran: Start must not undo it
    void PlayFrom(const std::vector<std::string>& clips, std::string_view listName, int num);
};

}  // namespace lexora
