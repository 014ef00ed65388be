// The desktop sound backend over SDL2_mixer. Every sound gets a mixer channel of its own (a free
// one, more are allocated when all are busy), so one-shots on a game channel overlap; a game
// channel is the set of mixer channels it started, and pause, resume, stop and volume go to all
// of them. All calls come from the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace lexora {

class MixerAudioBackend final : public AudioBackend {
  public:
    // Opens the default audio device (SDL_AUDIODRIVER picks the driver; "dummy" needs no sound
    // card). Null with `error` set when there is no device or one is already open: the mixer
    // is process-wide.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool LoadClip(const std::string& name, const std::string& wavPath) override;
    bool HasClip(std::string_view name) const override;
    double ClipLength(std::string_view name) const override;
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void PlayOneShot(int channel, std::string_view clip, float volumeScale) override;
    void Play(int channel, std::string_view clip, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

  private:
    MixerAudioBackend() = default;

    struct Clip {
        Mix_Chunk* chunk = nullptr;  // owned
        double seconds = 0;
    };
    struct Channel {
        float volume = 1;
        bool paused = false;
        int own = -1;  // mixer channel of the channel's own clip, -1 for none
    };
    // What a mixer channel was last started for. It is still ours only while the mixer says it
    // plays: a finished mixer channel is free for anyone.
    struct Voice {
        int owner = kNoChannel;
        float scale = 1;
        Mix_Chunk* chunk = nullptr;  // non-owning
    };

    // Starts `clip` on a free mixer channel for `channel`; the mixer channel, or -1.
    int Start(int channel, Channel& ch, std::string_view clip, float scale, int loops);
    int FreeMixerChannel();
    bool Sounds(int mixerChannel, int owner) const;
    const Clip* FindClip(std::string_view name);
    Channel* Find(int channel);

    std::map<std::string, Clip, std::less<>> clips;
    std::map<int, Channel> channels;
    std::vector<Voice> voices;  // one per allocated mixer channel
    int nextChannel = 1;
    int bytesPerSecond = 0;  // of the opened device's format
    std::vector<std::string> warnedClips;
    bool warnedFull = false;
};

}  // namespace lexora
