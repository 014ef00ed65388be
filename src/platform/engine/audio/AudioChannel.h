// A sound source on an element: the game's audio channel. It plays through the engine's audio
// backend (none: every call is silently nothing) on a backend channel of its own, opened at the
// first call that needs one. See AudioBackend.h for what play, one-shot, stop, pause and volume do.
//
// An inactive or disabled channel plays nothing (one warning per call names it), and going
// inactive stops what it plays, so a hidden screen never keeps sounding.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"

namespace lexora {

class AudioBackend;

class AudioChannel final : public Component {
  public:
    static constexpr std::string_view kTypeName = "AudioChannel";

    AudioChannel() = default;

    // Plays `clipName` over whatever already sounds here; `volumeScale` (0..1) scales this sound.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    // Plays the channel's own clip from the start.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;

    // 0..1 (clamped); applies at once to what is playing.
    void SetVolume(float value);
    float Volume() const;
    // A muted channel keeps its volume and plays at 0.
    void SetMute(bool value);
    bool Mute() const { return mute; }
    void SetClip(std::string name) { clip = std::move(name); }
    const std::string& Clip() const { return clip; }
    void SetLoop(bool value) { loop = value; }
    bool Loop() const { return loop; }

    void OnDisable() override;
    void OnDestroy() override;
    void Fields(Archive& ar) override {
        Field(ar, "clip", clip);
        Field(ar, "volume", volume);
        Field(ar, "loop", loop);
        Field(ar, "mute", mute);
    }

  private:
    // The engine's backend with this component's channel open on it; null without a backend.
    AudioBackend* Ready();
    // The backend only if this component already has a channel on it.
    AudioBackend* Opened() const;
    bool CanPlay(std::string_view what) const;
    float OutputVolume() const;

    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    AudioBackend* openedOn = nullptr;  // non-owning: the backend `channel` belongs to
    int channel = 0;
};

}  // namespace lexora
