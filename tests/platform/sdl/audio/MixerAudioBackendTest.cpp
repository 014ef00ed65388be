/*
 * Runs the audio backend against the real SDL_mixer and compares two views of it: the backend's
 * own answers per channel, and the mixer's global counts of playing and paused sounds. SetUp opens
 * the backend and loads one long and one short clip, after which a test opens channels and plays
 * on them. A backend channel can hold several sounds at once, each on a mixer channel of its own,
 * so the two kinds of channel must not be confused.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/core/Log.h"
#include "platform/sdl/audio/MixerAudioBackend.h"

namespace lexora {
namespace {

const std::string kSounds = std::string(LEXORA_BINARY_DIR) + "/sounds/";

// The real mixer on SDL's dummy driver: no sound card needed, but the device consumes samples
// at the real rate, so sounds end as they would on speakers.
class MixerAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before Open, since SDL picks its driver when audio is initialised. The final
        // 1 overrides a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = MixerAudioBackend::Open(&error);
        ASSERT_NE(audio, nullptr) << error;
        // The hurry-up clip lasts four seconds: long enough to stay playing through a test.
        ASSERT_TRUE(audio->LoadClip("long", kSounds + "play_hurry_up.wav"))
            << "the clips are built by the lexora_sounds target";
        ASSERT_TRUE(audio->LoadClip("short", kSounds + "ui_tap.wav"));
    }

    // Volumes of the mixer channels that are sounding, as the mixer has them (0..128).
    std::vector<int> MixerVolumes() const {
        std::vector<int> out;
        // Passing -1 only queries: the channel count here, the volume below. Mix_Playing also
        // counts paused channels, so those are filtered out separately.
        for (int k = 0; k < Mix_AllocateChannels(-1); ++k)
            if (Mix_Playing(k) && !Mix_Paused(k)) out.push_back(Mix_Volume(k, -1));
        return out;
    }

    // gtest builds a new fixture for each test. Open refuses while another backend is open, so
    // this one must be released before the next SetUp.
    std::unique_ptr<MixerAudioBackend> audio;
};

TEST_F(MixerAudioBackendTest, OpensOnTheDummyDriverAndKnowsClipLengths) {
    EXPECT_NEAR(audio->ClipLength("long"), 4.0, 0.001);
    EXPECT_NEAR(audio->ClipLength("short"), 0.09, 0.001);
    std::string error;
    EXPECT_EQ(MixerAudioBackend::Open(&error), nullptr) << "the mixer is process-wide";
    EXPECT_FALSE(error.empty());
}

TEST_F(MixerAudioBackendTest, OneShotsOverlapAndPauseResumeStopReachEverySoundOnTheChannel) {
    const int a = audio->OpenChannel(), b = audio->OpenChannel();
    audio->PlayOneShot(a, "long", 1);
    EXPECT_TRUE(audio->IsPlaying(a));
    audio->PlayOneShot(a, "long", 1);
    audio->PlayOneShot(b, "long", 1);
    EXPECT_EQ(Mix_Playing(-1), 3) << "a one-shot never cuts off what already plays";

    audio->Pause(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b)) << "channels pause independently";
    // Paused sounds still count as playing for the mixer, so pausing is visible only in
    // Mix_Paused: the two on a, not the one on b.
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->PlayOneShot(a, "long", 1);
    EXPECT_EQ(Mix_Paused(-1), 3) << "a sound started on a paused channel waits with the rest";
    audio->Resume(a);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_EQ(Mix_Paused(-1), 0);

    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the other channel's sound is left";
    audio->CloseChannel(b);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioBackendTest, PlayRestartsTheOwnClipAndResumesAPausedChannel) {
    const int a = audio->OpenChannel();
    audio->PlayOneShot(a, "long", 1);
    audio->Play(a, "long", false);
    audio->Play(a, "long", false);
    // A channel has one slot for Play besides its one-shots: the second Play replaces the first,
    // so three calls leave two sounds.
    EXPECT_EQ(Mix_Playing(-1), 2) << "one own clip, restarted, beside the one-shot";
    audio->Pause(a);
    audio->Play(a, "long", true);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerAudioBackendTest, VolumeAppliesToSoundsAlreadyPlayingTimesEachOneShotsScale) {
    const int a = audio->OpenChannel();
    audio->SetVolume(a, 0.5f);
    audio->PlayOneShot(a, "long", 1);
    audio->PlayOneShot(a, "long", 0.5f);
    // Channel volume times one-shot scale times the mixer's 128: 0.5 * 1 * 128 = 64 and 0.5 * 0.5
    // * 128 = 32.
    EXPECT_EQ(MixerVolumes(), (std::vector<int>{64, 32}));
    audio->SetVolume(a, 2.0f);
    // The channel volume is clamped before the scale is applied. Clamping the product instead
    // would turn 2 * 0.5 into 1 and give 128 for the second sound, not 64.
    EXPECT_EQ(MixerVolumes(), (std::vector<int>{128, 64})) << "clamped to 1";
    audio->SetVolume(a, 0);
    EXPECT_EQ(MixerVolumes(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(audio->IsPlaying(a)) << "silent is not stopped";
}

TEST_F(MixerAudioBackendTest, MoreSoundsThanMixerChannelsStillAllPlay) {
    const int a = audio->OpenChannel();
    // SDL_mixer starts with 8 channels by default, so 40 overlapping sounds need more to be
    // allocated on the way.
    for (int i = 0; i < 40; ++i) audio->PlayOneShot(a, "long", 1);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(MixerAudioBackendTest, ASoundStopsPlayingWhenItEnds) {
    const int a = audio->OpenChannel();
    audio->PlayOneShot(a, "short", 1);
    ASSERT_TRUE(audio->IsPlaying(a));
    // A bound, not a measurement: a 0.09 s clip is long over after ten seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->IsPlaying(a) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->IsPlaying(a));
}

TEST_F(MixerAudioBackendTest, AMissingFileOrClipPlaysNothingAndSaysWhy) {
    LogCapture log;
    EXPECT_FALSE(audio->LoadClip("gone", kSounds + "no_such_clip.wav"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(audio->HasClip("gone"));
    const int a = audio->OpenChannel();
    audio->PlayOneShot(a, "gone", 1);
    audio->PlayOneShot(a, "gone", 1);
    // Channel 99 was never opened. The clip is a loaded one, so this call must play nothing and
    // add no warning to the count below.
    audio->PlayOneShot(99, "long", 1);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one warning per unknown clip, not per play";
}

}  // namespace
}  // namespace lexora
