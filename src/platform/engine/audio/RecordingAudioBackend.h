// The silent backend: plays nothing, records every call, and keeps track of what would be
// sounding from the clips' lengths, so headless runs and tests can ask what was played, on which
// channel, at which volume, and whether a channel is still playing.
//
// Its clock is its own: Advance(seconds) moves it, or FollowGameTime ties it to an engine's game
// time (read on every call, so a test that ticks the engine needs no extra step). Sounds on a
// paused channel do not age.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/core/Clock.h"

namespace lexora {

class RecordingAudioBackend final : public AudioBackend {
  public:
    enum class CallKind {
        LoadClip,
        OpenChannel,
        CloseChannel,
        PlayOneShot,
        Play,
        Stop,
        Pause,
        Resume,
        SetVolume
    };

    // One call as it arrived. `volume` is what the sound starts at for the two plays (channel
    // volume times the one-shot's scale), the new volume for SetVolume, 0 otherwise.
    struct Call {
        CallKind kind = CallKind::Play;
        int channel = kNoChannel;
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;  // the backend's clock when the call came
        bool operator==(const Call&) const = default;
    };

    // --- Set-up ---
    // A clip of the given length without a file.
    void AddClip(std::string name, double seconds);
    // Follows `time.time` from now on (non-owning; must outlive this backend's use). Time going
    // backwards is ignored.
    void FollowGameTime(const FrameTime& time);
    void Advance(double seconds);
    double Now() const;

    // --- What happened ---
    const std::vector<Call>& Calls() const { return calls; }
    // Only the two plays, in order.
    std::vector<Call> Plays() const;
    void ClearCalls() { calls.clear(); }
    float Volume(int channel) const;
    bool IsPaused(int channel) const;
    // Sounds still to finish on the channel, paused or not (a looping clip counts until stopped).
    int SoundCount(int channel) const;

    // --- AudioBackend ---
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
    struct Voice {
        std::string clip;
        double remaining = 0;  // seconds
        bool loop = false;
        bool own = false;  // the channel's own clip (Play), not a one-shot
    };
    struct Channel {
        float volume = 1;
        bool paused = false;
        std::vector<Voice> voices;
    };

    // Brings the clock up to the followed game time, ageing every sound.
    void Sync() const;
    void Age(double seconds) const;
    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    // The clip's length, or a warning (once per name) and -1.
    double LengthForPlay(std::string_view clip);
    void Record(CallKind kind, int channel, std::string_view clip = {}, float volume = 0,
                bool loop = false);

    std::map<std::string, double, std::less<>> clips;
    mutable std::map<int, Channel> channels;  // ageing happens inside queries too
    mutable double now = 0;
    const FrameTime* gameTime = nullptr;  // non-owning
    mutable double lastGameTime = 0;
    int nextChannel = 1;
    std::vector<Call> calls;
    std::vector<std::string> warnedClips;
};

}  // namespace lexora
