// The two sound players on a silent recording backend: which clip each number plays, the sound
// switch (volume, stored preference, and that a switch applied before the players start holds),
// and the in-play channel's pause, resume and stop.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "game/GameNumbers.h"
#include "platform/engine/audio/AudioChannel.h"
#include "platform/engine/audio/RecordingAudioBackend.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using Kind = RecordingAudioBackend::CallKind;

// Holds an engine, a recording backend and both players with a channel each. The tests call Build
// themselves and then tick once to start the players, which leaves room to act between creation
// and start.
class EffectSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep the folders of test processes running side by side
        // apart.
        dir = fs::temp_directory_path() /
              ("lexora-sound-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = std::make_unique<PreferenceStore>(dir / "prefs.txt");
        engine.SetPrefs(prefs.get());
        engine.SetAudio(&audio);
        // Sounds age with the engine's time instead of real time, so ticking the engine is what
        // moves a two-second clip towards its end.
        audio.FollowGameTime(engine.Time());
        for (const char* clip : {"s0", "s1", "s2", "s3", "s4", "s5", "g0", "g1", "g2", "g3", "g4",
                                 "g5", "g6", "g7", "p0", "p1"})
            audio.AddClip(clip, 2.0);
    }
    void TearDown() override {
        engine.SetAudio(nullptr);
        fs::remove_all(dir);
    }

    // Builds both players (created, not yet started) under the root.
    void Build() {
        Element& a = engine.CreateElement("Sound");
        soundChannel = &a.AddComponent<AudioChannel>();
        sound = &a.AddComponent<EffectSound>();
        sound->audioSound = WeakRef<AudioChannel>(soundChannel, soundChannel->Life());
        // The position in the list is the number passed to SystemSound, so SystemSound(5) plays
        // "s5". The ClipGameSound lists work the same way for GameSound.
        sound->ClipSystem = {"s0", "s1", "s2", "s3", "s4", "s5"};
        sound->ClipGameSound = {"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7"};
        Element& b = engine.CreateElement("Sound_ing");
        ingChannel = &b.AddComponent<AudioChannel>();
        ing = &b.AddComponent<EffectSound_ing>();
        ing->audioSound = WeakRef<AudioChannel>(ingChannel, ingChannel->Life());
        ing->ClipGameSound = {"p0", "p1"};
    }

    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& c : audio.Plays()) out.push_back(c.clip);
        return out;
    }

    fs::path dir;
    std::unique_ptr<PreferenceStore> prefs;
    // The backend and the preferences are declared before the engine, which is given plain
    // pointers to them. Members are destroyed in reverse order, so the engine goes first.
    RecordingAudioBackend audio;
    Engine engine;
    AudioChannel* soundChannel = nullptr;
    AudioChannel* ingChannel = nullptr;
    EffectSound* sound = nullptr;
    EffectSound_ing* ing = nullptr;
};

TEST_F(EffectSoundTest, NumbersPlayTheirClipsAsOneShotsOverEachOther) {
    Build();
    engine.Tick(1 / 60.f);
    sound->SystemSound(0);
    sound->SystemSound(5);
    sound->GameSound(7);
    ing->GameSound(1);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"s0", "s5", "g7", "p1"}));
    for (const auto& c : audio.Plays()) EXPECT_EQ(c.kind, Kind::PlayOneShot) << c.clip;
    // One-shots add up: nothing already sounding is cut off.
    EXPECT_EQ(audio.SoundCount(audio.Plays()[0].channel), 3);
    // Plays 0 and 3 are "s0" and "p1", one from each player.
    EXPECT_NE(audio.Plays()[0].channel, audio.Plays()[3].channel)
        << "in-play sounds have their own channel";
}

TEST_F(EffectSoundTest, ANumberOutsideTheListPlaysNothingAndSaysWhich) {
    Build();
    engine.Tick(1 / 60.f);
    LogCapture log;
    // With six system clips the last valid number is 5, and with two in-play clips it is 1, so 6
    // and 2 are the first numbers past the end, while -1 lies before the start.
    sound->SystemSound(6);
    sound->GameSound(-1);
    ing->GameSound(2);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[EffectSound] No clip 6 in ClipSystem",
                                        "[EffectSound] No clip -1 in ClipGameSound",
                                        "[EffectSound_ing] No clip 2 in ClipGameSound"}));
}

TEST_F(EffectSoundTest, TheSwitchSetsVolumeAndStoresIt) {
    Build();
    engine.Tick(1 / 60.f);
    // Covers switching off from the starting volume, on again, and off once more.
    for (int power : {0, 1, 0}) {
        SCOPED_TRACE(power);
        sound->SoundOnOff(power);
        ing->SoundOnOff(power);
        EXPECT_EQ(soundChannel->Volume(), static_cast<float>(power));
        EXPECT_EQ(ingChannel->Volume(), static_cast<float>(power));
        // A second store is opened on the same file, so the value must have reached the disk. The
        // default of -1 differs from both switch values, so a missing entry cannot pass.
        EXPECT_EQ(PreferenceStore(dir / "prefs.txt").GetInt(PrefKey::IsSound, -1), power);
        audio.ClearCalls();
        sound->SystemSound(0);
        ing->GameSound(0);
        for (const auto& c : audio.Plays())
            EXPECT_EQ(c.volume, static_cast<float>(power)) << c.clip;
    }
}

TEST_F(EffectSoundTest, ASwitchAppliedBeforeThePlayersStartStaysApplied) {
    // The controller sits earlier in the tree, so its start (which applies the stored switch)
    // can run before the players' own start, which sets full volume.
    Build();
    // No frame has run yet, so the players exist but have not started. Their start must notice
    // that a switch was applied and leave the volume at 0.
    sound->SoundOnOff(0);
    ing->SoundOnOff(0);
    engine.Tick(1 / 60.f);  // starts both players
    EXPECT_EQ(soundChannel->Volume(), 0.f);
    EXPECT_EQ(ingChannel->Volume(), 0.f);

    // Without a switch applied, a start gives full volume.
    soundChannel->SetVolume(0.3f);
    Element& e = engine.CreateElement("Fresh");
    AudioChannel& channel = e.AddComponent<AudioChannel>();
    // A value other than 0 or 1 shows that the final 1 was set by the player's start and was not
    // simply left over.
    channel.SetVolume(0.3f);
    EffectSound_ing& fresh = e.AddComponent<EffectSound_ing>();
    fresh.audioSound = WeakRef<AudioChannel>(&channel, channel.Life());
    fresh.ClipGameSound = {"p0", "p1"};
    engine.Tick(1 / 60.f);
    // The stored preference is 0 at this point, from the calls above, yet the fresh player comes
    // up at 1. Start therefore depends on whether this very component had its switch applied, not
    // on the stored value or on the other players.
    EXPECT_EQ(channel.Volume(), 1.f);
}

TEST_F(EffectSoundTest, InPlayChannelPausesResumesAndStops) {
    Build();
    engine.Tick(1 / 60.f);
    ing->GameSound(1);
    const int channel = audio.Plays().back().channel;
    // Half a second of the two-second clip is used up here, leaving 1.5 s. The five seconds ticked
    // during the pause would end the clip if it kept ageing.
    engine.Tick(0.5f);
    ing->SoundPause();
    EXPECT_TRUE(audio.IsPaused(channel));
    EXPECT_FALSE(audio.IsPlaying(channel));
    engine.Tick(5.f);  // a paused sound does not age
    ing->SoundUnPause();
    EXPECT_TRUE(audio.IsPlaying(channel)) << "the warning goes on from where it stopped";
    ing->SoundStop();
    EXPECT_EQ(audio.SoundCount(channel), 0);

    // The interface channel stops only when something sounds on it.
    audio.ClearCalls();
    sound->SoundStop();
    // The empty check comes first because calling back() on an empty list is undefined. Other
    // calls may be recorded, as long as the last one is not a stop.
    EXPECT_TRUE(audio.Calls().empty() || audio.Calls().back().kind != Kind::Stop);
    sound->GameSound(0);
    sound->SoundStop();
    EXPECT_EQ(audio.Calls().back().kind, Kind::Stop);
}

}  // namespace
}  // namespace lexora
