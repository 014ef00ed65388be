// Sound output: clips by name and the channels they play on. One implementation per device (the
// mixer on a desktop, a silent recorder headless and in tests); the engine holds one, non-owning
// (Engine::SetAudio), and the AudioChannel component is how the game reaches it.
//
// What a channel does:
//   - PlayOneShot adds a sound over whatever the channel already plays; nothing is cut off.
//   - Play restarts the channel's own clip from the start (one at a time, optionally looping) and
//     resumes a paused channel.
//   - Stop silences everything on the channel, one-shots included, and clears a pause.
//   - Pause holds everything on the channel where it is; Resume carries on from there. A one-shot
//     started on a paused channel waits with the rest.
//   - Volume (0..1) applies at once to everything on the channel, sounds already playing included.
//   - IsPlaying: something on the channel is sounding now (a paused channel is not playing).
// An unknown clip or channel plays nothing; no call throws.
//
// A backend must outlive every engine it is set on, or be unset first: components release their
// channels when they are destroyed.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

class AudioBackend {
  public:
    static constexpr int kNoChannel = 0;  // never handed out

    virtual ~AudioBackend() = default;

    // --- Clips ---
    // Reads a WAV file into a clip called `name`, replacing (and stopping) one of that name.
    // False, with one error line, when the file cannot be read.
    virtual bool LoadClip(const std::string& name, const std::string& wavPath) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    // Seconds; 0 for an unknown clip.
    virtual double ClipLength(std::string_view name) const = 0;

    // --- Channels ---
    // A new channel at volume 1, not paused. Ids are never reused.
    virtual int OpenChannel() = 0;
    // Stops what it plays; the id is dead afterwards.
    virtual void CloseChannel(int channel) = 0;

    // `volumeScale` (0..1) multiplies the channel's volume for this sound only.
    virtual void PlayOneShot(int channel, std::string_view clip, float volumeScale) = 0;
    virtual void Play(int channel, std::string_view clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // Clamped to 0..1.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace lexora
