// ProgressStore: the schema of progress.json and the one place the file is written.
//
//   reading helpers      numbers, counts, dates, each checked
//   the schema           one reader and one writer per top-level field
//   Parse, Serialize     the whole file
//   Load, Save           the file on disk
#include "game/ProgressStore.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "board/Utf16.h"
#include "game/GameNumbers.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/io/SharedFile.h"

namespace lexora {
namespace {

using nlohmann::json;

// A stopwatch that ran this long is not a real game.
constexpr double kMaxSeconds = 1e9;
// Counts stay exact in a JSON double.
constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;

// Gathers the dotted paths of what was left out while reading. It holds a reference to the
// caller's list, so it must not outlive that list.
struct Reader {
    std::vector<std::string>& dropped;
    void Drop(const std::string& path) { dropped.push_back(path); }
};

// Accepts integer and fractional JSON numbers from 0 up to and including kMaxSeconds. A missing
// field reaches it as null and is refused like any other non-number.
std::optional<double> Seconds(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double s = v.get<double>();
    if (!std::isfinite(s) || s < 0 || s > kMaxSeconds) return std::nullopt;
    return s;
}

// The unsigned case comes first because is_number_integer is true for unsigned values too, and a
// huge one read as signed would turn negative. A number written with a fraction, even 3.0, is
// neither kind and is refused.
std::optional<std::int64_t> Count(const json& v) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        // Compared while still unsigned, so the cast below cannot overflow.
        if (n <= static_cast<std::uint64_t>(kMaxCount)) return static_cast<std::int64_t>(n);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= 0 && n <= kMaxCount) return n;
    }
    return std::nullopt;
}

std::optional<CalendarDate> Date(const json& v) {
    // get_ref throws when the value is of another type, so the string test has to come first.
    if (!v.is_string()) return std::nullopt;
    return CalendarDate::Parse(v.get_ref<const std::string&>());
}

// An object field of `parent`, or null (and the path dropped) when it is there but not an object.
const json* Object(const json& parent, const char* key, const std::string& path, Reader& r) {
    auto it = parent.find(key);
    // Null counts as absent: the caller gets no object and nothing is reported as dropped.
    if (it == parent.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        r.Drop(path);
        return nullptr;
    }
    // The pointer leads into parent, so it is good only while parent lives unchanged.
    return &*it;
}

// Judges entries one by one: a bad number under Classic drops stats.started.Classic and leaves its
// neighbours in place. Entries with an empty name are dropped as well.
void ReadCounts(const json& parent, const char* key, const std::string& path, Reader& r,
                std::map<std::string, std::int64_t, std::less<>>& out) {
    const json* o = Object(parent, key, path, r);
    if (!o) return;
    for (const auto& [name, value] : o->items()) {
        if (const auto n = Count(value); n && !name.empty())
            out[name] = *n;
        else
            r.Drop(path + "." + name);
    }
}

// One kind's times. A best time needs a completed board, and none is better than the average.
std::optional<TimeStats> ReadTimes(const json& t) {
    // value() throws on anything but an object, so this test guards the lookups below. A field
    // that is not there comes back as null, which Count and Seconds refuse.
    if (!t.is_object()) return std::nullopt;
    TimeStats stats;
    const auto count = Count(t.value("count", json()));
    const auto total = Seconds(t.value("totalSeconds", json()));
    if (!count || !total) return std::nullopt;
    stats.count = *count;
    stats.totalSeconds = *total;
    const json best = t.value("bestSeconds", json());
    if (!best.is_null()) {
        stats.bestSeconds = Seconds(best);
        if (!stats.bestSeconds) return std::nullopt;
    }
    // Count and best time must agree: a count of 0 goes with no best, a count above 0 needs one.
    // This also keeps the division below from meeting a zero count.
    if ((stats.count > 0) != stats.bestSeconds.has_value()) return std::nullopt;
    // Four boards in 200 seconds average 50, so a best of 50 passes and 51 is refused. The small
    // margin allows for rounding in the summed total.
    if (stats.bestSeconds &&
        *stats.bestSeconds > stats.totalSeconds / static_cast<double>(stats.count) + 1e-6)
        return std::nullopt;
    return stats;
}

// One solved day: its time and its words (a board holds between one and a few dozen).
std::optional<DailyResult> ReadDailyResult(const json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto seconds = Seconds(v.value("seconds", json()));
    const auto words = Count(v.value("words", json()));
    if (!seconds || !words || *words < 1 || *words > 64) return std::nullopt;
    return DailyResult{*seconds, static_cast<int>(*words)};
}

// --- The resume record ----------------------------------------------------------------------

std::optional<std::u16string> U16(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return Utf16::FromUtf8(v.get_ref<const std::string&>());
}

// Strips the plain space character and nothing else. Placements and found words are held in this
// form, while usedWords keeps its spaces.
std::u16string WithoutSpaces(const std::u16string& w) {
    std::u16string out;
    for (char16_t c : w)
        if (c != u' ') out.push_back(c);
    return out;
}

// Needs the board's rows and sizes filled in already, since it checks the letters against them. On
// false, out may be partly written, so the caller has to discard it.
bool ReadPlacement(const json& p, const Board& board, WordPlacement& out) {
    if (!p.is_object()) return false;
    const auto word = U16(p.value("word", json()));
    const json row = p.value("row", json()), col = p.value("col", json());
    const json dr = p.value("dr", json()), dc = p.value("dc", json());
    if (!word || word->empty() || !row.is_number_integer() || !col.is_number_integer() ||
        !dr.is_number_integer() || !dc.is_number_integer())
        return false;
    out.word = *word;
    out.startingPosition = Position(row.get<int>(), col.get<int>());
    out.verticalDirection = dr.get<int>();
    out.horizontalDirection = dc.get<int>();
    // Two zero directions would lay every letter on the starting cell, so that pair is refused.
    if (std::abs(out.verticalDirection) > 1 || std::abs(out.horizontalDirection) > 1 ||
        (out.verticalDirection == 0 && out.horizontalDirection == 0))
        return false;
    // Every letter must stand on the board where the placement says.
    for (size_t i = 0; i < word->size(); ++i) {
        // From row 2, column 5 with directions 1 and -1, the fourth letter (i = 3) belongs at row
        // 5, column 2.
        const long r = out.startingPosition.row + static_cast<long>(i) * out.verticalDirection;
        const long c = out.startingPosition.col + static_cast<long>(i) * out.horizontalDirection;
        // Must come before the grid is indexed. One columnSize serves all rows because ReadResume
        // has already refused rows of unequal length.
        if (r < 0 || c < 0 || r >= board.rowSize || c >= board.columnSize) return false;
        if (board.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)] != (*word)[i])
            return false;
    }
    return true;
}

// The whole record or nothing: a board that is not exactly what was saved cannot be resumed.
std::optional<ResumeRecord> ReadResume(const json& j) {
    // The order below matters: the grid is read before the placements that are checked against it,
    // and the words before the placements and found entries that must match them.
    if (!j.is_object()) return std::nullopt;
    ResumeRecord rec;
    const json mode = j.value("mode", json()), difficulty = j.value("difficulty", json()),
               category = j.value("category", json()), language = j.value("language", json());
    if (!mode.is_string() || !difficulty.is_string() || !category.is_string() ||
        !language.is_number_integer())
        return std::nullopt;
    rec.mode = mode.get<std::string>();
    rec.difficulty = difficulty.get<std::string>();
    rec.category = category.get<std::string>();
    rec.language = language.get<int>();
    // The language range 0 to 2 is the same one the Language preference rule allows.
    if ((rec.mode != ModeName::Classic && rec.mode != PlayerProgress::kDaily) ||
        rec.difficulty.empty() || rec.language < 0 || rec.language > 2)
        return std::nullopt;
    // A Daily record without a valid day is refused. For Classic the date field is not looked at,
    // so rec.date stays unset.
    if (rec.mode == PlayerProgress::kDaily) {
        rec.date = Date(j.value("date", json()));
        if (!rec.date) return std::nullopt;
    }
    const auto seconds = Seconds(j.value("seconds", json()));
    if (!seconds) return std::nullopt;
    rec.seconds = *seconds;

    const json rows = j.value("rows", json()), words = j.value("words", json()),
               placements = j.value("placements", json()), found = j.value("found", json());
    // Requiring as many placements as words is half of the one-to-one match; the loop over
    // placements supplies the other half by using up one word per placement.
    if (!rows.is_array() || rows.empty() || rows.size() > 64 || !words.is_array() ||
        words.empty() || !placements.is_array() || placements.size() != words.size() ||
        !found.is_array())
        return std::nullopt;
    Board& board = rec.board;
    for (const json& row : rows) {
        const auto r = U16(row);
        // The first row sets the width for the rest. The empty() test keeps boardCharacters[0]
        // from being read before that row exists.
        if (!r || r->empty() || r->size() > 64 ||
            (!board.boardCharacters.empty() && r->size() != board.boardCharacters[0].size()))
            return std::nullopt;
        board.boardCharacters.push_back(*r);
    }
    // The sizes are taken from the rows rather than from fields of their own, so they cannot
    // disagree with the grid.
    board.rowSize = static_cast<std::int32_t>(board.boardCharacters.size());
    board.columnSize = static_cast<std::int32_t>(board.boardCharacters[0].size());
    std::vector<std::u16string> hidden;  // the words as the grid holds them
    for (const json& w : words) {
        const auto word = U16(w);
        if (!word || WithoutSpaces(*word).empty()) return std::nullopt;
        // A word such as ICE CREAM stays as written here, while hidden gets ICECREAM, the form its
        // placement carries.
        board.usedWords.push_back(*word);
        hidden.push_back(WithoutSpaces(*word));
    }
    for (const json& p : placements) {
        WordPlacement placement;
        if (!ReadPlacement(p, board, placement)) return std::nullopt;
        // Each placement is of one listed word, and each listed word has one.
        auto it = std::find(hidden.begin(), hidden.end(), placement.word);
        if (it == hidden.end()) return std::nullopt;
        // Using the word up means one listed twice needs two placements. As the counts are equal,
        // hidden is empty once the loop ends without refusing.
        hidden.erase(it);
        board.wordPlacements.push_back(std::move(placement));
    }
    // Built afresh from usedWords, because matching the placements has used hidden up.
    std::vector<std::u16string> open;
    for (const std::u16string& w : board.usedWords) open.push_back(WithoutSpaces(w));
    for (const json& f : found) {
        const auto word = U16(f);
        // Text that is no valid word takes the same way out as one that is not listed. A word
        // listed twice may be found twice, but a third time is refused.
        auto it = word ? std::find(open.begin(), open.end(), *word) : open.end();
        if (it == open.end()) return std::nullopt;  // not on the board, or found twice
        open.erase(it);
        // Kept in file order, which is the order of finding that the record promises.
        rec.found.push_back(f.get<std::string>());
    }
    if (open.empty()) return std::nullopt;  // every word found: nothing left to resume
    return rec;
}

// The board's sizes are not written, as ReadResume takes them from the rows. Text that cannot be
// converted becomes an empty string, and ReadResume refuses an empty row, word or placement.
json WriteResume(const ResumeRecord& rec) {
    auto u8 = [](const std::u16string& s) { return Utf16::ToUtf8(s).value_or(""); };
    json rows = json::array(), words = json::array(), placements = json::array();
    for (const auto& row : rec.board.boardCharacters) rows.push_back(u8(row));
    for (const auto& w : rec.board.usedWords) words.push_back(u8(w));
    for (const WordPlacement& p : rec.board.wordPlacements)
        placements.push_back({{"word", u8(p.word)},
                              {"row", p.startingPosition.row},
                              {"col", p.startingPosition.col},
                              {"dr", p.verticalDirection},
                              {"dc", p.horizontalDirection}});
    return {{"mode", rec.mode},
            {"difficulty", rec.difficulty},
            {"category", rec.category},
            {"language", rec.language},
            {"date", rec.date ? json(rec.date->ToString()) : json(nullptr)},
            {"rows", rows},
            {"words", words},
            {"placements", placements},
            {"found", rec.found},
            {"seconds", rec.seconds}};
}

// --- The schema -------------------------------------------------------------------------------

struct FieldCodec {
    // The top-level key in the file: Parse picks the codec by it and Serialize writes under it.
    const char* name;
    // Takes over what passes its checks and reports the rest by path; whatever is dropped leaves
    // the progress at its default there.
    std::function<void(const json& value, PlayerProgress&, Reader&)> read;
    std::function<json(const PlayerProgress&)> write;
};

// Built on the first call and shared afterwards. A new top-level field needs an entry with both
// directions here; without one, Parse files it under unknown and PlayerProgress never receives it.
const std::vector<FieldCodec>& Schema() {
    static const std::vector<FieldCodec> schema = {
        {"daily",
         [](const json& v, PlayerProgress& p, Reader& r) {
             if (!v.is_object()) return r.Drop("daily");
             const json* solved = Object(v, "solved", "daily.solved", r);
             if (!solved) return;
             for (const auto& [day, result] : solved->items()) {
                 const auto d = CalendarDate::Parse(day);
                 const auto solvedDay = ReadDailyResult(result);
                 // Both the day and its result must be valid; a bad pair costs that day alone, and
                 // the other solved days are still read.
                 if (d && solvedDay)
                     p.dailySolved[*d] = *solvedDay;
                 else
                     r.Drop("daily.solved." + day);
             }
         },
         [](const PlayerProgress& p) {
             json solved = json::object();
             for (const auto& [day, result] : p.dailySolved)
                 solved[day.ToString()] = {{"seconds", result.seconds}, {"words", result.words}};
             return json{{"solved", solved}};
         }},
        {"stats",
         [](const json& v, PlayerProgress& p, Reader& r) {
             if (!v.is_object()) return r.Drop("stats");
             ReadCounts(v, "started", "stats.started", r, p.started);
             ReadCounts(v, "completed", "stats.completed", r, p.completed);
             // An absent count stays 0 without a report, while one that is present but invalid,
             // null included, is reported.
             if (auto it = v.find("wordsFound"); it != v.end()) {
                 if (const auto n = Count(*it))
                     p.wordsFound = *n;
                 else
                     r.Drop("stats.wordsFound");
             }
             const json* times = Object(v, "times", "stats.times", r);
             if (!times) return;
             for (const auto& [key, t] : times->items()) {
                 if (auto stats = ReadTimes(t); stats && !key.empty())
                     p.times[key] = *stats;
                 else
                     r.Drop("stats.times." + key);
             }
         },
         [](const PlayerProgress& p) {
             // A kind with no best time is written with null, which ReadTimes accepts only beside
             // a count of 0.
             json times = json::object();
             for (const auto& [key, t] : p.times)
                 times[key] = {{"count", t.count},
                               {"totalSeconds", t.totalSeconds},
                               {"bestSeconds", t.bestSeconds ? json(*t.bestSeconds) : json()}};
             return json{{"started", p.started},
                         {"completed", p.completed},
                         {"wordsFound", p.wordsFound},
                         {"times", times}};
         }},
        {"achievements",
         [](const json& v, PlayerProgress& p, Reader& r) {
             if (!v.is_object()) return r.Drop("achievements");
             for (const auto& [id, day] : v.items()) {
                 // Ids a newer version added are kept: the player earned them.
                 if (const auto d = Date(day); d && !id.empty())
                     p.achievements[id] = *d;
                 else
                     r.Drop("achievements." + id);
             }
         },
         [](const PlayerProgress& p) {
             // Starting from an object makes an empty map come out as {}. A default json would be
             // null, which the reader above would report as dropped on the next load.
             json out = json::object();
             for (const auto& [id, day] : p.achievements) out[id] = day.ToString();
             return out;
         }},
        {"resume",
         [](const json& v, PlayerProgress& p, Reader& r) {
             // Null is what the writer puts down when there is no unfinished game, so it is not
             // reported as a loss.
             if (v.is_null()) return;
             p.resume = ReadResume(v);
             if (!p.resume) r.Drop("resume");
         },
         [](const PlayerProgress& p) { return p.resume ? WriteResume(*p.resume) : json(); }},
    };
    return schema;
}

}  // namespace

ProgressStore::Parsed ProgressStore::Parse(std::string_view text) {
    Parsed out;
    // The false turns parse exceptions off: malformed text comes back as a discarded value, tested
    // next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.unreadable = true;
        return out;
    }
    Reader reader{out.dropped};
    // A missing or invalid format is reported, but the other fields are still read. No upper limit
    // is tested, so a file with a higher format number is read as well.
    if (auto it = doc.find("format");
        it == doc.end() || !it->is_number_integer() || it->get<std::int64_t>() < 1)
        reader.Drop("format");
    for (const auto& [key, value] : doc.items()) {
        if (key == "format") continue;
        const FieldCodec* codec = nullptr;
        for (const FieldCodec& c : Schema())
            if (key == c.name) codec = &c;
        if (codec)
            codec->read(value, out.progress, reader);
        else
            out.unknown[key] = value;
    }
    return out;
}

std::string ProgressStore::Serialize(const PlayerProgress& progress, const json& unknown) {
    // The unknown fields go in first, so format and the schema's fields win over any of the same
    // name. Anything that is not an object, such as a default json, counts as no unknown fields.
    json doc = unknown.is_object() ? unknown : json::object();
    doc["format"] = kFormat;
    for (const FieldCodec& c : Schema()) doc[c.name] = c.write(progress);
    return doc.dump(1) + "\n";
}

// Load reads from file, so the member has to be set before the body runs.
ProgressStore::ProgressStore(std::filesystem::path f) : file(std::move(f)) {
    Load();
}

// A three-way merge: disk is what the file holds now, base what this game last loaded or saved,
// mine what it holds now. Only the difference between mine and base is added to counters. With
// base 10, mine 12 and disk 15 the result is 17; adding mine whole would count the shared 10
// twice.
PlayerProgress ProgressStore::Merge(const PlayerProgress& disk, const PlayerProgress& base,
                                    const PlayerProgress& mine) {
    PlayerProgress out = disk;
    // For a day solved on both sides, emplace leaves the result from disk in place.
    for (const auto& [day, result] : mine.dailySolved) out.dailySolved.emplace(day, result);
    auto counts = [](auto& into, const auto& b, const auto& m) {
        for (const auto& [mode, n] : m) {
            auto was = b.find(mode);
            // A mode that base does not have counts from 0. A difference of 0 or less changes
            // nothing, so merging never lowers a count.
            const std::int64_t added = n - (was == b.end() ? 0 : was->second);
            if (added > 0) into[mode] += added;
        }
    };
    counts(out.started, base.started, mine.started);
    counts(out.completed, base.completed, mine.completed);
    if (mine.wordsFound > base.wordsFound) out.wordsFound += mine.wordsFound - base.wordsFound;
    for (const auto& [kind, t] : mine.times) {
        auto was = base.times.find(kind);
        const TimeStats before = was == base.times.end() ? TimeStats() : was->second;
        // Without new boards of this kind the entry from disk stands. Otherwise the differences
        // are added: from 3 boards in 90 seconds to 4 in 120 adds one board and 30 seconds.
        if (t.count <= before.count) continue;
        TimeStats& into = out.times[kind];
        into.count += t.count - before.count;
        into.totalSeconds += t.totalSeconds - before.totalSeconds;
        // A best time needs no difference: taking the smaller value gives the same result however
        // often base's best is merged in.
        if (t.bestSeconds)
            into.bestSeconds =
                into.bestSeconds ? std::min(*into.bestSeconds, *t.bestSeconds) : *t.bestSeconds;
    }
    for (const auto& [id, day] : mine.achievements) {
        auto [it, added] = out.achievements.emplace(id, day);
        if (!added && day < it->second) it->second = day;  // the first day it was earned
    }
    // The game from disk stays unless this one changed its own since base. Clearing counts as a
    // change, so a finished game is removed from the file too; when both sides changed, mine wins.
    if (mine.resume != base.resume) out.resume = mine.resume;
    return out;
}

void ProgressStore::Load() {
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    if (read.status == FileRead::Status::Missing) return;
    // Used for a damaged file and for one with dropped parts, since the next Save rewrites the
    // file without whatever could not be read.
    auto keepDamaged = [&] {
        std::string error;
        if (read.Ok()) SharedFile::KeepAside(file, read.text, &error);
    };
    if (!read.Ok()) {
        Log::Warning("[ProgressStore] The progress file " + file.string() + " cannot be read (" +
                     read.error + "); starting with no progress.");
        return;
    }
    Parsed parsed = Parse(read.text);
    if (parsed.unreadable) {
        keepDamaged();
        Log::Warning("[ProgressStore] The progress file " + file.string() +
                     " is damaged; starting with no progress (the old file is kept as " +
                     file.filename().string() + ".damaged).");
        return;
    }
    progress = std::move(parsed.progress);
    // Marks the loaded state as already on disk. With base left empty, the first Save would add
    // every loaded count to the file a second time.
    base = progress;
    unknown = std::move(parsed.unknown);
    if (!parsed.dropped.empty()) {
        keepDamaged();
        std::string what;
        // Ten dropped paths are logged as the first eight followed by "and 2 more".
        for (size_t i = 0; i < parsed.dropped.size() && i < 8; ++i)
            what += (i ? ", " : "") + parsed.dropped[i];
        if (parsed.dropped.size() > 8)
            what += " and " + std::to_string(parsed.dropped.size() - 8) + " more";
        Log::Warning("[ProgressStore] Parts of the progress file " + file.string() +
                     " cannot be read and are left out: " + what + ".");
    }
}

// Merges inside the callback, so the result builds on the content Update hands over rather than on
// what Load once read. The members change only after Update has succeeded.
bool ProgressStore::Save() {
    std::string error;
    PlayerProgress merged;
    nlohmann::json mergedUnknown;
    const SharedFile shared(file, kMaxFileBytes);
    const bool ok = shared.Update(
        [&](const FileRead& onDisk) -> std::optional<std::string> {
            // What cannot be read on disk now was warned about at start (or is another game's
            // damage): this game's record stands in for it.
            Parsed disk;
            if (onDisk.Ok()) disk = Parse(onDisk.text);
            const bool usable = onDisk.Ok() && !disk.unreadable;
            merged = usable ? Merge(disk.progress, base, progress) : progress;
            // Taking the unknown fields from disk keeps any that were written there after this
            // game loaded.
            mergedUnknown = usable ? disk.unknown : unknown;
            return Serialize(merged, mergedUnknown);
        },
        &error);
    // On failure progress and base stay as they were, so the next Save works out the same
    // difference again and nothing is lost from memory.
    if (!ok) {
        Log::Error("[ProgressStore] Cannot save " + file.string() + ": " + error);
        return false;
    }
    // Both must move to the merged state together. If the merge gave 17 and base stayed at 10, the
    // next Save would add 7 more. The copy comes first because the move below empties merged.
    progress = merged;
    base = std::move(merged);
    unknown = std::move(mergedUnknown);
    return true;
}

}  // namespace lexora
