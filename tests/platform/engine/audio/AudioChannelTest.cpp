/*
 * Checks how a channel component turns play, stop, pause and volume calls into sounds on a
 * recording backend, and then the backend and the sound map on their own. The fixture ties the
 * backend's clock to game time, so ticking the engine ages the sounds, and the tests read the
 * outcome from the backend's sound counts and its record of plays. The backend's own tests move
 * the clock by hand and load small WAV files written to the temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/audio/AudioChannel.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/audio/SoundSet.h"

namespace lexora {
namespace {

using Kind = RecordingAudioBackend::CallKind;

// A channel on the recording backend, whose clock follows the engine's game time.
class AudioChannelTest : public ::testing::Test {
  protected:
    // The three clip lengths are what the timings in the tests are worked out from: ding 0.5 s,
    // warning 4 s, theme 1 s. The theme is the channel's own clip, the one Play starts, while
    // PlayOneShot names its clip in the call.
    void SetUp() override {
        RegisterEngineComponents(engine.Registry());
        audio.AddClip("ding", 0.5);
        audio.AddClip("warning", 4.0);
        audio.AddClip("theme", 1.0);
        audio.FollowGameTime(engine.Time());
        engine.SetAudio(&audio);
        channel = &engine.CreateElement("Sound").AddComponent<AudioChannel>();
        channel->SetClip("theme");
    }

    // Game time in exact steps (1/16 s), under the engine's per-frame cap.
    void RunFor(double seconds) {
        // Sixteenths of a second are exact in binary, so sums of ticks carry no rounding error and
        // a time such as 1.0 can be compared exactly. Spans should be multiples of 0.0625, since
        // lround moves others to the nearest tick.
        for (long i = std::lround(seconds * 16); i > 0; --i) engine.Tick(0.0625f);
    }

    RecordingAudioBackend audio;  // outlives the engine, as a backend must
    // Members are destroyed in reverse order of declaration, so the engine must stay below the
    // backend it holds a pointer to.
    Engine engine;
    AudioChannel* channel = nullptr;
};

// The warning runs from 0 to 4 s and the ding from 1 to 1.5 s. The checks fall at 1.75 s (ding
// over), 3.875 s (warning still on) and 4.125 s (both over), clear of the exact end times. The 1
// passed to SoundCount is the number the fixture's channel has on the backend.
TEST_F(AudioChannelTest, AOneShotGoesOverWhatIsPlayingAndEachEndsWithItsClip) {
    channel->PlayOneShot("warning");
    RunFor(1);
    channel->PlayOneShot("ding");
    EXPECT_EQ(audio.SoundCount(1), 2) << "the ding does not cut the warning off";
    RunFor(0.75);
    EXPECT_EQ(audio.SoundCount(1), 1) << "the ding is over, the warning goes on";
    EXPECT_TRUE(channel->IsPlaying());
    RunFor(2.125);
    EXPECT_TRUE(channel->IsPlaying()) << "0.125 s of the warning left";
    RunFor(0.25);
    EXPECT_FALSE(channel->IsPlaying());
    const auto plays = audio.Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "ding");
    EXPECT_DOUBLE_EQ(plays[1].time, 1.0);
}

// The theme starts at 0 and again at 0.75 s, so it now ends at 1.75 s instead of 1 s. At 1.5 s it
// still sounds beside the warning; at 2 s the warning is alone.
TEST_F(AudioChannelTest, PlayRestartsTheOwnClipAndLeavesOneShotsAlone) {
    channel->PlayOneShot("warning");
    channel->Play();
    RunFor(0.75);
    channel->Play();
    EXPECT_EQ(audio.SoundCount(1), 2) << "one own clip, not two";
    RunFor(0.75);
    EXPECT_EQ(audio.SoundCount(1), 2) << "restarted: 1.5 s after the first start it still plays";
    RunFor(0.5);
    EXPECT_EQ(audio.SoundCount(1), 1);

    channel->SetLoop(true);
    channel->Play();
    // Ten seconds outlast the warning, which ends at 4 s, so only the loop can keep the channel
    // playing here.
    RunFor(10);
    EXPECT_TRUE(channel->IsPlaying()) << "a looping clip plays until stopped";
    EXPECT_TRUE(audio.Plays().back().loop);
}

TEST_F(AudioChannelTest, StopSilencesEverythingOnTheChannelAndOnlyThatChannel) {
    AudioChannel& other = engine.CreateElement("Other").AddComponent<AudioChannel>();
    channel->PlayOneShot("warning");
    channel->PlayOneShot("ding");
    channel->Play();
    other.PlayOneShot("warning");
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(audio.SoundCount(1), 0);
    EXPECT_TRUE(other.IsPlaying());

    // The channel is empty at this point. Were the pause to survive the stop, the ding would be
    // held and IsPlaying would be false, as it is for any paused channel.
    channel->Pause();
    channel->Stop();
    channel->PlayOneShot("ding");
    EXPECT_TRUE(channel->IsPlaying()) << "a stop ends a pause too";
}

// The in-play warning paused by a popup picks up where it was.
TEST_F(AudioChannelTest, PauseHoldsEverySoundWhereItIsAndUnPauseCarriesOn) {
    channel->PlayOneShot("warning");
    RunFor(1);
    channel->Pause();
    // Paused sounds still count in SoundCount but not in IsPlaying, so the two answers differ
    // during a pause.
    EXPECT_FALSE(channel->IsPlaying());
    channel->PlayOneShot("ding");
    RunFor(30);
    EXPECT_EQ(audio.SoundCount(1), 2) << "nothing ages while paused, a new one-shot waits too";
    channel->UnPause();
    EXPECT_TRUE(channel->IsPlaying());
    // The warning had played 1 s before the pause and has 3 s left, so 2.875 s later it has 0.125
    // s to go. The ding, added during the pause, began to age only at UnPause and ended after 0.5
    // s.
    RunFor(2.875);
    EXPECT_EQ(audio.SoundCount(1), 1) << "3 s of the warning were left, the ding is done";
    RunFor(0.25);
    EXPECT_FALSE(channel->IsPlaying());

    channel->PlayOneShot("warning");
    channel->Pause();
    // Play lifts the pause for the whole channel, so the held warning goes on together with the
    // theme. A one-shot does not do this, as the ding above shows.
    channel->Play();
    EXPECT_FALSE(audio.IsPaused(1)) << "playing the own clip resumes the channel";
    EXPECT_EQ(audio.SoundCount(1), 2);
}

TEST_F(AudioChannelTest, EverySoundStartsAtTheChannelVolumeTimesItsScale) {
    // Volume and scale are each limited to 0..1 before they are multiplied. The last row shows it:
    // volume 0.6 with scale 2 is heard at 0.6, while limiting only the product 1.2 would give 1.
    // Muting gives 0 whatever the volume.
    struct Case {
        float volume;
        bool mute;
        float scale;
        float heard;
    } cases[] = {
        {1, false, 1, 1},          {0, false, 1, 0},  // the sound switch: on, off
        {0.8f, false, 0.5f, 0.4f}, {1.7f, false, 1, 1},    {-1, false, 1, 0},
        {1, true, 1, 0},           {0.6f, false, 2, 0.6f},
    };
    for (const Case& c : cases) {
        channel->SetVolume(c.volume);
        channel->SetMute(c.mute);
        channel->PlayOneShot("ding", c.scale);
        EXPECT_FLOAT_EQ(audio.Plays().back().volume, c.heard)
            << "volume " << c.volume << " mute " << c.mute << " scale " << c.scale;
    }
    channel->SetMute(false);
    // No time has run since the loop, so its dings are still on the channel when the volume
    // changes.
    channel->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(channel->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.Volume(1), 0.25f) << "applies at once to what is playing";
}

TEST_F(AudioChannelTest, AuthoredSettingsComeFromTheScene) {
    struct Case {
        const char* fields;
        float volume;
        bool loop;
    } cases[] = {
        {R"("clip": "theme")", 1, false},
        {R"("clip": "theme", "volume": 0.4, "loop": true)", 0.4f, true},
        {R"("clip": "theme", "volume": 0.4, "mute": true)", 0, false},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each pass loads another element into the same engine. The settings are checked through
        // the play they lead to, which is why Play comes first and the last entry in Plays() is
        // read.
        Element* e = SceneLoader::LoadFromString(
            engine,
            std::string(R"({"root": {"name": "S", "components": [{"type": "AudioChannel", )") +
                c.fields + "}]}}",
            "sound.json", &error);
        ASSERT_NE(e, nullptr) << error;
        e->GetComponent<AudioChannel>()->Play();
        const auto play = audio.Plays().back();
        EXPECT_EQ(play.clip, "theme") << c.fields;
        // In the muted row the authored volume is 0.4, but the play is recorded at 0.
        EXPECT_FLOAT_EQ(play.volume, c.volume) << c.fields;
        EXPECT_EQ(play.loop, c.loop) << c.fields;
    }
}

TEST_F(AudioChannelTest, WithoutABackendEverythingIsSilentlyNothingUntilOneIsSet) {
    // Taking the backend away after SetUp also shows that creating the channel and setting its
    // clip made no recorded call: Calls() must still be empty below.
    engine.SetAudio(nullptr);
    LogCapture log;
    channel->SetVolume(0.3f);
    channel->PlayOneShot("ding");
    channel->Play();
    channel->Pause();
    channel->UnPause();
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(audio.Calls().empty());

    engine.SetAudio(&audio);
    // The volume of 0.3 was kept by the component while there was no backend to tell, and it
    // applies to the first sound afterwards.
    channel->PlayOneShot("ding");
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_FLOAT_EQ(audio.Plays().back().volume, 0.3f) << "the volume set meanwhile holds";
}

TEST_F(AudioChannelTest, AnInactiveChannelPlaysNothingAndGoingInactiveStopsIt) {
    channel->PlayOneShot("warning");
    channel->GetElement().SetActive(false);
    EXPECT_FALSE(channel->IsPlaying());
    // The capture starts after the element went inactive, so the one warning counted comes from
    // the refused one-shot.
    LogCapture log;
    channel->PlayOneShot("ding");
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    channel->GetElement().SetActive(true);
    channel->PlayOneShot("ding");
    EXPECT_TRUE(channel->IsPlaying());
}

TEST_F(AudioChannelTest, ACopyHasItsOwnChannelAndADestroyedOneReleasesIt) {
    channel->SetVolume(0.5f);
    channel->PlayOneShot("warning");
    // The copy takes over the clip and the volume but not the sound in progress: the original is
    // playing the warning while the twin is silent.
    Element& copy = engine.Instantiate(channel->GetElement());
    AudioChannel* twin = copy.GetComponent<AudioChannel>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->IsPlaying());
    twin->Play();
    EXPECT_EQ(twin->Clip(), "theme");
    EXPECT_EQ(audio.Plays().back().channel, 2);
    EXPECT_FLOAT_EQ(audio.Plays().back().volume, 0.5f);

    engine.Destroy(copy);
    // Destruction waits for the end of the frame, so one tick (0.0625 s) is needed before the
    // backend sees the channel closed.
    RunFor(0.0625);
    EXPECT_EQ(audio.Calls().back().kind, Kind::CloseChannel);
    EXPECT_EQ(audio.Calls().back().channel, 2);
    EXPECT_TRUE(channel->IsPlaying());
}

// --- The recording backend on its own ---

void WriteWav(const std::string& path, uint32_t sampleRate, uint16_t channels, uint32_t frames) {
    std::ofstream f(path, std::ios::binary);
    // Writes the low bytes of a value, lowest first, as WAV files require: put(0x0102, 2) gives 02
    // then 01.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Samples are 16 bits, so a frame takes 2 bytes per channel.
    const uint32_t data = frames * channels * 2;
    f << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, and the LIST chunk adds 8 + 2.
    put(36 + 10 + data, 4);
    f << "WAVE"
      << "LIST";  // a chunk before the format, as some editors write
    // An even chunk length needs no padding byte, so the format chunk can follow directly.
    put(2, 4);
    f << "ab";
    f << "fmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(sampleRate, 4);
    put(sampleRate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    f << "data";
    put(data, 4);
    for (uint32_t i = 0; i < data; ++i) f.put(0);
}

TEST(RecordingAudioBackendTest, ClipLengthsComeFromTheWavHeader) {
    const std::string dir = ::testing::TempDir();
    // 22050 frames at 44100 per second last 0.5 s. The stereo file has 44100 frames at 22050 per
    // second, 2 s; a reader that ignored the channel count would report 4 s.
    WriteWav(dir + "/mono.wav", 44100, 1, 22050);
    WriteWav(dir + "/stereo.wav", 22050, 2, 44100);
    std::ofstream(dir + "/text.wav") << "not a sound";
    RecordingAudioBackend audio;
    LogCapture log;
    EXPECT_TRUE(audio.LoadClip("mono", dir + "/mono.wav"));
    EXPECT_TRUE(audio.LoadClip("stereo", dir + "/stereo.wav"));
    EXPECT_FALSE(audio.LoadClip("text", dir + "/text.wav"));
    EXPECT_FALSE(audio.LoadClip("none", dir + "/none.wav"));
    EXPECT_DOUBLE_EQ(audio.ClipLength("mono"), 0.5);
    EXPECT_DOUBLE_EQ(audio.ClipLength("stereo"), 2.0);
    EXPECT_FALSE(audio.HasClip("text"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    const int ch = audio.OpenChannel();
    audio.PlayOneShot(ch, "mono", 1);
    // No game time is followed here, so the clock moves only by Advance. At 0.4 s the 0.5 s clip
    // is not yet over, which means the silence after the reload comes from the replacement.
    audio.Advance(0.4);
    EXPECT_TRUE(audio.IsPlaying(ch));
    ASSERT_TRUE(audio.LoadClip("mono", dir + "/stereo.wav"));
    EXPECT_FALSE(audio.IsPlaying(ch)) << "a replaced clip stops where it played";
}

TEST(RecordingAudioBackendTest, AnUnknownClipIsRecordedButSoundsNotAndWarnsOnce) {
    RecordingAudioBackend audio;
    LogCapture log;
    const int ch = audio.OpenChannel();
    audio.PlayOneShot(ch, "missing", 1);
    audio.Play(ch, "missing", false);
    // This channel was never opened; the play is recorded all the same. All three calls name the
    // same missing clip, and together they warn once.
    audio.PlayOneShot(ch + 1, "missing", 1);
    EXPECT_FALSE(audio.IsPlaying(ch));
    EXPECT_EQ(audio.Plays().size(), 3u);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Audio: no clip named 'missing'"});
}

// --- The clip set ---

TEST(SoundSetTest, TheGamesMapNamesEveryNumberedSound) {
    std::string error;
    const auto set = SoundSet::Load(std::string(LEXORA_SOURCE_DIR) + "/assets/sounds.json", &error);
    ASSERT_TRUE(set.has_value()) << error;
    EXPECT_EQ(set->ClipNames("EffectSound", "ClipSystem").size(), 6u);
    EXPECT_EQ(set->ClipNames("EffectSound", "ClipGameSound").size(), 8u);
    EXPECT_EQ(set->ClipNames("EffectSound_ing", "ClipGameSound").size(), 2u);
    // The two names checked by index pin down the order within a list as well as its length.
    EXPECT_EQ(set->ClipNames("EffectSound", "ClipSystem")[0], "ui_tap");
    EXPECT_EQ(set->ClipNames("EffectSound_ing", "ClipGameSound")[1], "play_hurry_up");
    EXPECT_TRUE(set->ClipNames("EffectSound", "Nothing").empty());
    EXPECT_EQ(set->Clips().size(), 16u);
}

TEST(SoundSetTest, LoadsEachClipOnceAndRejectsABrokenMap) {
    const std::string dir = ::testing::TempDir();
    // 4410 frames at 44100 per second give the 0.1 s expected below.
    WriteWav(dir + "/a.wav", 44100, 1, 4410);
    const std::string map = dir + "/map.json";
    // The temporary stream closes at the end of the statement, so the map is complete on disk
    // before Load reads it.
    std::ofstream(map) << R"({"X": {"One": [{"file": "a.wav"}, {"file": "gone.wav"}],
                                    "Two": [{"file": "a.wav"}]}})";
    std::string error;
    const auto set = SoundSet::Load(map, &error);
    ASSERT_TRUE(set.has_value()) << error;
    EXPECT_EQ(set->ClipNames("X", "Two"), std::vector<std::string>{"a"});
    RecordingAudioBackend audio;
    LogCapture log;
    // Load accepts a map that names a missing file; the failure shows up here, as a logged error.
    // The clip a, listed twice, is loaded and counted once.
    EXPECT_EQ(set->LoadInto(audio, dir), 1);
    EXPECT_DOUBLE_EQ(audio.ClipLength("a"), 0.1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the missing file is named";

    struct Bad {
        const char* json;
        const char* says;
    } bad[] = {
        {"[1]", "is not a JSON object"},
        {R"({"X": [1]})", ": X: expected an object"},
        {R"({"X": {"One": {}}})", ": X.One: expected an array"},
        {R"({"X": {"One": [{"when": "tap"}]}})",
         ": X.One[0].file: expected the name of a clip file"},
        {R"({"X": {"One": [7]}})", ": X.One[0]: expected an object"},
        {R"({"X": {"One": [{"file": "a.wav"}, {"file": "a.ogg"}]}})",
         ": X.One[1].file: a.ogg and a.wav would both be the clip a"},
    };
    // Opening the stream truncates the map, so each broken text replaces the previous one. The
    // error must hold both the place of the fault inside the JSON and the path of the file.
    for (const Bad& b : bad) {
        std::ofstream(map) << b.json;
        EXPECT_FALSE(SoundSet::Load(map, &error).has_value()) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_NE(error.find(map), std::string::npos) << "the message names the file";
    }
}

}  // namespace
}  // namespace lexora
