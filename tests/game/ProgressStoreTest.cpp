// progress.json: what is saved comes back; a damaged, hand-edited or newer file gives defaults for
// what cannot be read and one warning, never touches the preferences, and keeps what it can.
#include "game/ProgressStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "board/Utf16.h"
#include "game/GameNumbers.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The parse result is dereferenced unchecked, so pass only real calendar dates; an impossible day
// such as 2026-02-30 has to go in as JSON text instead.
CalendarDate D(const char* text) {
    return *CalendarDate::Parse(text);
}

// A 3 x 4 board holding 고양이 across the top row and DOG down the last column.
ResumeRecord SampleResume() {
    // The fields must agree with one another, because loading drops the whole resume board if its
    // letters, placements, found words or day do not fit. Only one of the two words is found,
    // since a board with nothing left to find is refused.
    ResumeRecord r;
    r.mode = "Daily";
    r.difficulty = "normal";
    r.category = "animal";
    r.language = 1;
    r.date = D("2026-12-25");
    r.board.rowSize = 3;
    r.board.columnSize = 4;
    r.board.boardCharacters = {u"고양이D", u"xyzO", u"pqrG"};
    // The second word keeps its space here while its placement and the found list spell it without
    // one, so the round trip covers both spellings.
    r.board.usedWords = {u"DOG", u"고양 이"};
    // Each placement is a start position and then a row and a column step. DOG starts at row 0,
    // column 3 and steps (1, 0), so it reads D, O, G from the last letter of the three rows.
    r.board.wordPlacements = {{u"고양이", Position(0, 0), 0, 1}, {u"DOG", Position(0, 3), 1, 0}};
    r.found = {"고양이"};
    r.seconds = 42.5;
    return r;
}

PlayerProgress Sample() {
    PlayerProgress p;
    p.RecordDailySolved(D("2026-12-24"), {130.25, 9});
    p.RecordDailySolved(D("2026-12-25"), {95, 8});
    p.started = {{"Classic", 4}, {"Daily", 2}, {"Quiz", 1}};
    p.completed = {{"Classic", 2}, {"Daily", 2}};
    p.wordsFound = 31;
    // Two boards, 80 + 60 = 140 seconds, best 60 and average 70. The hand-edited best of 75
    // further down is wrong only because it exceeds that average, so keep the numbers in step.
    p.times["easy"].Add(80);
    p.times["easy"].Add(60);
    p.times["daily"].Add(95);
    p.Unlock("first_word", D("2026-12-24"));
    p.resume = SampleResume();
    return p;
}

class ProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test runs going at the same time out of each other's
        // folder. Leftovers are removed first, as a process id can come round again.
        dir = fs::temp_directory_path() /
              ("lexora-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "progress.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string ReadRaw(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, file;
};

TEST_F(ProgressStoreTest, WhatIsSavedComesBackExactly) {
    {
        LogCapture log;
        ProgressStore fresh(file);
        EXPECT_EQ(fresh.Progress(), PlayerProgress()) << "no file: no progress";
        EXPECT_TRUE(log.Lines().empty()) << "a first start is not a problem";
        fresh.Edit() = Sample();
        ASSERT_TRUE(fresh.Save());
    }
    LogCapture log;
    ProgressStore again(file);
    EXPECT_EQ(again.Progress(), Sample());
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() != ".lock") {
            EXPECT_EQ(entry.path(), file) << "no temporary file left behind";
        }
    // Readable by hand: dates as dates, the board as its rows.
    const json doc = json::parse(ReadRaw(file));
    EXPECT_EQ(doc["format"], 1);
    // The JSON library compares integers and floating-point numbers by value, so this holds
    // whether the seconds are written as 95 or 95.0.
    EXPECT_EQ(doc["daily"]["solved"]["2026-12-25"], json({{"seconds", 95}, {"words", 8}}));
    EXPECT_EQ(doc["resume"]["rows"][0], "고양이D");
    EXPECT_EQ(doc["achievements"]["first_word"], "2026-12-24");
}

TEST_F(ProgressStoreTest, AnUnreadableFileGivesNoProgressOneWarningAndLeavesThePreferences) {
    const std::string good = ProgressStore::Serialize(Sample());
    // These fail in different ways: text that does not parse, valid JSON whose root is an array or
    // a string, and a file one byte over the size limit. All must end in the same empty record and
    // single warning.
    const std::string cases[] = {
        "",
        "not json at all",
        good.substr(0, good.size() / 2),  // cut off by a crash of some other program
        "[1, 2, 3]",
        "\"progress\"",
        std::string(ProgressStore::kMaxFileBytes + 1, ' '),
    };
    PreferenceStore prefs(dir / "preferences.txt");
    prefs.SetInt(PrefKey::Language, 2);
    const std::string prefsBefore = ReadRaw(dir / "preferences.txt");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        WriteRaw(text);
        LogCapture log;
        ProgressStore store(file);
        EXPECT_EQ(store.Progress(), PlayerProgress());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ProgressStore::Parse(ReadRaw(file)).progress, PlayerProgress());
        EXPECT_EQ(ReadRaw(dir / "preferences.txt"), prefsBefore);
    }
    // What was damaged is kept aside, not thrown away.
    WriteRaw("{\"daily\": ");
    // Opening the store is enough to set the bytes aside; no save is needed. The loop used the
    // same folder, so the copy must hold this latest text and not an earlier one.
    ProgressStore store(file);
    EXPECT_EQ(ReadRaw(dir / "progress.json.damaged"), "{\"daily\": ");

    // Not a regular file: refused without blocking.
    fs::remove(file);
    // Opening a named pipe for reading waits until a writer appears, and there is none here, so a
    // store that simply opened the path would hang the test instead of failing it. The old file
    // goes first because mkfifo refuses an existing path.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    LogCapture log;
    ProgressStore fifo(file);
    EXPECT_EQ(fifo.Progress(), PlayerProgress());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(ProgressStoreTest, AHandEditedEntryIsLeftOutAndTheRestKept) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        // Left empty when the edit adds an entry that Sample() never had, since dropping it gives
        // Sample() back unchanged.
        std::function<void(PlayerProgress&)> expect;  // what Sample() loses
        const char* dropped;                          // named in the warning
    };
    // Each edit breaks one rule while the JSON stays valid. Turning row 1 into xyzQ leaves DOG
    // spelling D, Q, G; starting DOG at row 1 needs rows 1 to 3 of a board that ends at row 2. A
    // bad day, count or time falls alone, but each resume fault here drops the whole resume
    // record.
    const Case cases[] = {
        {"impossible day",
         [](json& j) {
             j["daily"]["solved"]["2026-02-30"] = {{"seconds", 5}, {"words", 9}};
         },
         {},
         "daily.solved.2026-02-30"},
        {"negative seconds", [](json& j) { j["daily"]["solved"]["2026-12-25"]["seconds"] = -3; },
         [](PlayerProgress& p) { p.dailySolved.erase(D("2026-12-25")); },
         "daily.solved.2026-12-25"},
        {"seconds as text", [](json& j) { j["daily"]["solved"]["2026-12-24"]["seconds"] = "130"; },
         [](PlayerProgress& p) { p.dailySolved.erase(D("2026-12-24")); },
         "daily.solved.2026-12-24"},
        {"a day of no words", [](json& j) { j["daily"]["solved"]["2026-12-24"]["words"] = 0; },
         [](PlayerProgress& p) { p.dailySolved.erase(D("2026-12-24")); },
         "daily.solved.2026-12-24"},
        {"negative count", [](json& j) { j["stats"]["started"]["Quiz"] = -1; },
         [](PlayerProgress& p) { p.started.erase("Quiz"); }, "stats.started.Quiz"},
        {"fractional count", [](json& j) { j["stats"]["wordsFound"] = 2.5; },
         [](PlayerProgress& p) { p.wordsFound = 0; }, "stats.wordsFound"},
        {"best beats the average", [](json& j) { j["stats"]["times"]["easy"]["bestSeconds"] = 75; },
         [](PlayerProgress& p) { p.times.erase("easy"); }, "stats.times.easy"},
        {"a best time with no board",
         [](json& j) {
             j["stats"]["times"]["hard"] = {{"count", 0}, {"totalSeconds", 0}, {"bestSeconds", 5}};
         },
         {},
         "stats.times.hard"},
        {"unlocked on no day", [](json& j) { j["achievements"]["first_word"] = "yesterday"; },
         [](PlayerProgress& p) { p.achievements.clear(); }, "achievements.first_word"},
        {"daily of another shape", [](json& j) { j["daily"] = 7; },
         [](PlayerProgress& p) { p.dailySolved.clear(); }, "daily"},
        {"resume letters moved", [](json& j) { j["resume"]["rows"][1] = "xyzQ"; },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume word found twice",
         [](json& j) {
             j["resume"]["found"] = {"고양이", "고양이"};
         },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume with every word found",
         [](json& j) {
             j["resume"]["found"] = {"고양이", "DOG"};
         },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume of a Challenge run", [](json& j) { j["resume"]["mode"] = "Challenge"; },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume of a daily with no day", [](json& j) { j["resume"]["date"] = nullptr; },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume placement off the board", [](json& j) { j["resume"]["placements"][1]["row"] = 1; },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
        {"resume ragged rows", [](json& j) { j["resume"]["rows"][2] = "pqr"; },
         [](PlayerProgress& p) { p.resume.reset(); }, "resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = json::parse(ProgressStore::Serialize(Sample()));
        c.edit(doc);
        WriteRaw(doc.dump());
        LogCapture log;
        ProgressStore store(file);
        PlayerProgress want = Sample();
        if (c.expect) c.expect(want);
        EXPECT_EQ(store.Progress(), want);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(c.dropped), std::string::npos)
            << log.Texts(LogLevel::Warning)[0];
    }
}

TEST_F(ProgressStoreTest, ANewerGamesFieldsAreKeptAndWrittenBack) {
    json doc = json::parse(ProgressStore::Serialize(Sample()));
    doc["format"] = 7;
    // The store has to carry this unknown top-level field along beside the record, while the
    // unknown achievement below is loaded into the record itself.
    doc["seasons"] = {{"winter", 3}};
    doc["achievements"]["daily_streak_365"] = "2027-12-24";  // one this version does not know
    WriteRaw(doc.dump());
    LogCapture log;
    ProgressStore store(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(store.Progress().achievements.count("daily_streak_365"), 1u);
    store.Edit().wordsFound = 99;
    ASSERT_TRUE(store.Save());
    const json after = json::parse(ReadRaw(file));
    EXPECT_EQ(after["seasons"], doc["seasons"]);
    EXPECT_EQ(after["achievements"]["daily_streak_365"], "2027-12-24");
    EXPECT_EQ(after["stats"]["wordsFound"], 99);
}

TEST_F(ProgressStoreTest, TwoGamesOnOneFolderKeepEachOthersProgress) {
    {
        ProgressStore first(file);
        first.Edit() = Sample();
        ASSERT_TRUE(first.Save());
    }
    // Both load the same 31 words before either saves. When b saves, the file already holds a's 34
    // and b holds 33; writing b's record over it would lose a's three words, so each store's own
    // changes have to be added: 31 + 3 + 2 = 36.
    ProgressStore a(file), b(file);
    a.Edit().wordsFound += 3;
    a.Edit().RecordDailySolved(D("2026-12-26"), {70, 9});
    a.Edit().times["easy"].Add(30);
    a.Edit().Unlock("classic_easy", D("2026-12-26"));
    ASSERT_TRUE(a.Save());
    b.Edit().wordsFound += 2;
    ++b.Edit().started["Quiz"];
    b.Edit().RecordDailySolved(D("2026-12-27"), {50, 9});
    b.Edit().times["easy"].Add(90);
    // Earned in both games on different days; the earlier day must win although this store saves
    // last.
    b.Edit().Unlock("classic_easy", D("2026-12-27"));
    ASSERT_TRUE(b.Save());

    const ProgressStore reread(file);
    const PlayerProgress& both = reread.Progress();
    EXPECT_EQ(both.wordsFound, Sample().wordsFound + 5);
    EXPECT_EQ(both.Started("Quiz"), 2);
    EXPECT_EQ(both.dailySolved.size(), 4u);
    EXPECT_EQ(both.BestStreak(), 4);
    // Counts and totals add up, 2 + 1 + 1 boards, but the best is the smallest of 60, 30 and 90,
    // so b must take a's 30 over its own 60.
    EXPECT_EQ(both.times.at("easy").count, 4);
    EXPECT_EQ(both.times.at("easy").bestSeconds, 30);
    EXPECT_DOUBLE_EQ(both.times.at("easy").totalSeconds, 80 + 60 + 30 + 90);
    EXPECT_EQ(both.achievements.at("classic_easy"), D("2026-12-26"))
        << "the first day it was earned";
    EXPECT_EQ(both.resume, Sample().resume) << "neither game changed the resume board";
    EXPECT_EQ(b.Progress(), both) << "the later writer now sees the other's progress too";
}

TEST_F(ProgressStoreTest, AFailedSaveLogsAndKeepsTheRecord) {
    ProgressStore store(dir / "missing-dir-is-a-file" / "progress.json");
    // A plain file now stands where the save needs a folder, so the write fails even for the root
    // user. It appears after the store opened, so opening met only a missing path.
    std::ofstream(dir / "missing-dir-is-a-file") << "x";
    store.Edit().wordsFound = 5;
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(store.Progress().wordsFound, 5);
}

}  // namespace
}  // namespace lexora
