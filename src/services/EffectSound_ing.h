// The sounds of running play (the start jingle, the hurry-up warning) on a channel of their own,
// so pausing the game pauses them and the end of a board silences them without touching the
// interface sounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/SingletonComponent.h"
#include "platform/engine/audio/AudioChannel.h"

namespace lexora {

class EffectSound_ing final : public SingletonComponent<EffectSound_ing> {
  public:
    static constexpr std::string_view kTypeName = "EffectSound_ing";
    static constexpr size_t kMinGameClips = 2;

    // The in-play channel; authored.
    WeakRef<AudioChannel> audioSound;
    // Clip names by sound number; authored.
    std::vector<std::string> ClipGameSound;

    void Awake() override;
    void Start() override;

    void GameSound(int num);
    // 0 off, 1 on: channel volume, the "IsSound" preference and the controller's IsSound.
    void SoundOnOff(int power);
    void SoundStop();
    // Holds everything on the channel where it is; SoundUnPause carries on from there.
    void SoundPause();
    void SoundUnPause();
    void SoundPlay();

    void Fields(Archive& ar) override;

  private:
    bool switchApplied = false;  // SoundOnOff ran: Start must not undo it
};

}  // namespace lexora
