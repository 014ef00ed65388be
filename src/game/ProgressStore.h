// progress.json in the data folder: the player's PlayerProgress across runs. It is the game's own
// file, beside the preferences and never touching them.
//
// The file is one JSON object; each top-level field has one entry in the schema (ProgressStore.cpp)
// that reads it and writes it, so a new field is one more entry:
//   "format"        1
//   "daily"         {"solved": {"YYYY-MM-DD": {"seconds": s, "words": n}, ...}}
//   "stats"         {"started": {mode: n}, "completed": {mode: n}, "wordsFound": n,
//                    "times": {difficulty or "daily": {"count", "totalSeconds", "bestSeconds"}}}
//   "achievements"  {id: "YYYY-MM-DD", ...}
//   "resume"        null, or the unfinished board (see ResumeRecord)
//
// Bad input: a file that is too big, not JSON or not an object gives no progress at all; within a
// readable file every entry that does not hold (a bad date, a negative count, an unknown
// achievement, a resume board whose words are not where it says) is dropped and the rest kept.
// Either way one warning names what was dropped; the damaged file is kept beside the new one as
// progress.json.damaged. Fields this version does not know (a newer game wrote them) are kept and
// written back as they were.
//
// Two games on one data folder: every save is a read-merge-write under the file's lock
// (SharedFile). What this game added since it last read the file (counts, words, times, days,
// achievements) is added to what is on disk now, so neither game loses the other's progress; the
// resume board is this game's when it changed it, else the one on disk.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/PlayerProgress.h"

namespace lexora {

class ProgressStore {
  public:
    static constexpr int kFormat = 1;
    // Decades of daily results take a few hundred kilobytes; anything near this is not our file.
    static constexpr size_t kMaxFileBytes = 4 << 20;
    static constexpr std::string_view kFileName = "progress.json";

    // Reads `file` at once (a missing file is a first start: no progress, no warning).
    explicit ProgressStore(std::filesystem::path file);

    const PlayerProgress& Progress() const { return progress; }
    // Changes the record in memory; Save() writes it.
    PlayerProgress& Edit() { return progress; }
    // Merges the record into the file and writes it at once (a unique temporary file, flushed,
    // renamed over the old one), so a kill at any moment leaves the last saved record; the record
    // in memory then holds the other game's progress too. False, and an error logged, when the
    // file could not be written; the record in memory stays as it is.
    bool Save();

    const std::filesystem::path& File() const { return file; }

    // --- The format, for tests and fuzzing -----------------------------------------------------
    struct Parsed {
        PlayerProgress progress;
        nlohmann::json unknown = nlohmann::json::object();  // fields kept for a newer version
        std::vector<std::string> dropped;                   // what could not be read, by field path
        bool unreadable = false;                            // nothing could be read at all
    };
    static Parsed Parse(std::string_view text);
    static std::string Serialize(const PlayerProgress& progress,
                                 const nlohmann::json& unknown = nlohmann::json::object());
    // `disk` with what `mine` changed since `base` (the record as last read or written).
    static PlayerProgress Merge(const PlayerProgress& disk, const PlayerProgress& base,
                                const PlayerProgress& mine);

  private:
    void Load();

    std::filesystem::path file;
    PlayerProgress progress;
    PlayerProgress base;  // the file as this game last read or wrote it
    nlohmann::json unknown = nlohmann::json::object();
};

}  // namespace lexora
