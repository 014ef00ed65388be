/*
 * Checks the sound map against the clip book, the built WAV files against the recipes, and the WAV
 * writer against its reader. The map and the built clips are found through LEXORA_SOUND_MAP and
 * LEXORA_SOUNDS_DIR, so the clips must have been written to that directory before the tests run.
 * Each built clip is measured first, then compared with a fresh render. A further test reduces
 * fresh renders to short number lists and demands a minimum distance between every two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClipBook.h"
#include "WavFile.h"

namespace lexora::sfx {
namespace {

nlohmann::json SoundMap() {
    // The false turns off parse exceptions: a missing or malformed file gives a discarded value,
    // which is_object() in the caller rejects.
    std::ifstream in(LEXORA_SOUND_MAP);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SoundMapTest, EveryNumberedSoundHasAClipAndEveryClipANumber) {
    const nlohmann::json map = SoundMap();
    ASSERT_TRUE(map.is_object()) << LEXORA_SOUND_MAP;
    // The game plays these numbers; a shorter list would leave a sound out.
    const std::map<std::pair<std::string, std::string>, size_t> lists = {
        {{"EffectSound", "ClipSystem"}, 6},
        {{"EffectSound", "ClipGameSound"}, 8},
        {{"EffectSound_ing", "ClipGameSound"}, 2},
    };
    // Multisets keep repeats, so a file mapped under two numbers appears twice here but once among
    // the recipes, and the comparison fails. Plain sets would hide that.
    std::multiset<std::string> mapped;
    for (const auto& [key, size] : lists) {
        const auto& [component, list] = key;
        // The map is const, and operator[] on a const json object must not be given an absent key,
        // so both levels are checked before indexing.
        ASSERT_TRUE(map.contains(component) && map[component].contains(list))
            << component << "." << list;
        const nlohmann::json& entries = map[component][list];
        EXPECT_EQ(entries.size(), size) << component << "." << list;
        for (const auto& e : entries) mapped.insert(e.value("file", ""));
    }
    std::multiset<std::string> made;
    for (const ClipRecipe& r : ClipBook::All()) made.insert(r.file);
    EXPECT_EQ(mapped, made) << "each clip is made once and played under exactly one number";
}

struct Expect {
    const char* file;
    double minSeconds, maxSeconds;
};

// Bounds are in seconds and inclusive. Their number must match the book's, so a new recipe needs a
// row here too.
const Expect kClips[] = {
    {"ui_tap.wav", 0.05, 0.3},
    {"ui_mode_pick.wav", 0.1, 0.4},
    {"ui_popup_open.wav", 0.1, 0.4},
    {"ui_popup_close.wav", 0.1, 0.4},
    {"ui_difficulty_pick.wav", 0.1, 0.4},
    {"ui_back_to_main.wav", 0.2, 0.6},
    {"game_word_found.wav", 0.2, 0.8},
    {"game_wrong_selection.wav", 0.15, 0.6},
    {"game_go.wav", 0.2, 0.9},
    {"game_time_up.wav", 0.4, 1.5},
    {"game_clear_fanfare.wav", 1.0, 2.5},
    {"game_tutorial_clear.wav", 0.6, 2.0},
    {"game_level_up.wav", 0.5, 1.5},
    {"game_slot_reels.wav", 0.8, 2.5},
    {"play_start.wav", 0.3, 1.0},
    // Starts when four seconds are left: it must end with the clock.
    {"play_hurry_up.wav", 3.99, 4.01},
};

// Largest absolute value in [from, to). An end past the last sample is cut back to the size, and
// an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(ClipFileTest, EachBuiltClipIsShortLoudEnoughBelowFullScaleAndStartsAndEndsSilent) {
    ASSERT_EQ(std::size(kClips), ClipBook::All().size()) << "a clip without expectations";
    for (const Expect& c : kClips) {
        SCOPED_TRACE(c.file);
        const auto wav = WavFile::Read(std::string(LEXORA_SOUNDS_DIR) + "/" + c.file);
        ASSERT_TRUE(wav.has_value()) << "not built, or not 16-bit PCM";
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, 44100);
        const std::vector<float>& s = wav->samples;
        const double seconds = static_cast<double>(s.size()) / 44100;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        const float peak = Peak(s, 0, s.size());
        EXPECT_LT(peak, 0.8f) << "at least 2 dB of headroom";
        EXPECT_GT(peak, 0.3f) << "too quiet to hear over the others";
        // No click: the first and last samples are silence and the first/last millisecond
        // stays far below the body of the sound.
        ASSERT_GT(s.size(), 100u);
        // Allows one 16-bit step either side of zero.
        EXPECT_LE(std::abs(s.front()), 1.0f / 32768);
        EXPECT_LE(std::abs(s.back()), 1.0f / 32768);
        // 44 samples are about 1 ms at 44100 Hz. The size check above also keeps `s.size() - 44`
        // from wrapping below zero.
        EXPECT_LT(Peak(s, 0, 44), peak * 0.1f);
        EXPECT_LT(Peak(s, s.size() - 44, s.size()), peak * 0.1f);

        // The file is what the synthesiser makes now (a stale build would differ).
        const ClipRecipe* recipe = ClipBook::Find(c.file);
        ASSERT_NE(recipe, nullptr);
        const std::vector<float> fresh = recipe->render().Samples();
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // length of one.
        ASSERT_EQ(fresh.size(), s.size());
        float worst = 0;
        for (size_t i = 0; i < s.size(); ++i) worst = std::max(worst, std::abs(fresh[i] - s[i]));
        // Writing scales by 32767 and reading divides by 32768, so a full-scale sample comes back
        // one step low, and rounding adds up to half a step. That 1.5 stays within the limit of 2.
        EXPECT_LT(worst, 2.0f / 32768);
    }
}

// A coarse picture of a sound: its length, and per tenth of it the loudness and the zero-crossing
// rate (roughly its brightness). Two clips that draw the same picture would sound alike.
std::vector<double> Fingerprint(const std::vector<float>& s) {
    // The result has 21 values: this one, then a loudness and a crossing figure for each of ten
    // parts. On the log scale, doubling the length adds 1.
    std::vector<double> f{std::log2(static_cast<double>(s.size()) / 44100)};
    // Integer division drops up to nine samples at the end. The clip needs at least ten samples
    // and must not be all zeros, since `step` and `overall` are both divisors.
    const size_t parts = 10, step = s.size() / parts;
    double overall = 0;
    for (float x : s) overall += x * x;
    overall = std::sqrt(overall / static_cast<double>(s.size()));
    for (size_t p = 0; p < parts; ++p) {
        double energy = 0;
        int crossings = 0;
        for (size_t i = p * step; i < (p + 1) * step; ++i) {
            energy += s[i] * s[i];
            // Skipping the first sample of each part keeps the count inside the part, and keeps `i
            // - 1` from going below zero in the first one.
            if (i > p * step && (s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
        }
        // Dividing by the overall level makes this independent of gain: a quieter copy of a clip
        // gets the same figures.
        f.push_back(std::sqrt(energy / static_cast<double>(step)) / overall);
        // Crossings per second in hundreds, on a log scale; the added 1 keeps a part without
        // crossings at 0. A 440 Hz sine crosses about 880 times a second, giving log2(9.8), about
        // 3.3.
        f.push_back(std::log2(1 + crossings * 44100.0 / static_cast<double>(step) / 100));
    }
    return f;
}

TEST(ClipBookTest, NoTwoClipsSoundAlike) {
    std::vector<std::pair<std::string, std::vector<double>>> prints;
    for (const ClipRecipe& r : ClipBook::All())
        prints.emplace_back(r.file, Fingerprint(r.render().Samples()));
    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b) {
            double d = 0;
            for (size_t i = 0; i < prints[a].second.size(); ++i)
                d += std::pow(prints[a].second[i] - prints[b].second[i], 2);
            // Euclidean distance over all 21 values. Two clips that differ only in one being twice
            // as long are 1 apart, which isn't enough.
            EXPECT_GT(std::sqrt(d), 1.0) << prints[a].first << " and " << prints[b].first;
        }
}

TEST(WavFileTest, WritesWhatItReadsBackRoundedTo16BitsAndClampsAtFullScale) {
    const std::string path = ::testing::TempDir() + "/sfx_roundtrip.wav";
    const std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 1.0f / 32767};
    // A rate other than the clips' 44100 shows that the header carries the argument and not a
    // constant.
    ASSERT_TRUE(WavFile::WriteMono16(path, in, 22050));
    const auto out = WavFile::Read(path);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->sampleRate, 22050);
    EXPECT_EQ(out->channels, 1);
    EXPECT_EQ(out->bitsPerSample, 16);
    // 0.5 * 32767 is 16383.5, which rounds away from zero to 16384. Values beyond full scale stop
    // at 32767 on both sides, so -32768 isn't produced.
    const std::vector<float> expected = {
        0.0f,        16384 / 32768.0f, -16384 / 32768.0f, 32767 / 32768.0f, -32767 / 32768.0f,
        1 / 32768.0f};
    ASSERT_EQ(out->samples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out->samples[i], expected[i], 1e-6) << i;
}

}  // namespace
}  // namespace lexora::sfx
