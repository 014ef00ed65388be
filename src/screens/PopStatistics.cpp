/*
 * Separates making the statistics table from filling it. Build creates the widgets once and keeps
 * weak references to them; Refresh, on each enabling, writes the current progress, preferences and
 * language into them. Fixed captions are matched by position alone: the order in which Build
 * appends to `labels` must equal the order of kLabelTexts. The numbers sit in `games`, `times` and
 * `tileValues`, whose indices Refresh shares with Build.
 */
#include "screens/PopStatistics.h"

#include "content/ProgressText.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "screens/ProgressWidgets.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"
#include "services/ProgressKeeper.h"

namespace lexora {
namespace {

using namespace widgets;
using Id = ProgressTextId;

constexpr float kLabelX = -222;
// Column centres lie kColumnWidth apart (-72 + 114 = 42), so neighbouring cells touch without
// overlapping.
constexpr float kColumnX[4] = {-72, 42, 156, 270};
constexpr float kColumnWidth = 114;
// Runs parallel to kModeNames: one column index picks both the record to read and the mode it
// stands for. The heads themselves come from kLabelTexts, so a reordering has to be made there
// too.
constexpr std::string_view kModes[4] = {ModeName::Classic, ModeName::Challenge, ModeName::Quiz,
                                        PlayerProgress::kDaily};
constexpr Id kModeNames[4] = {Id::ModeClassic, Id::ModeChallenge, Id::ModeQuiz, Id::ModeDaily};
// These are the keys looked up in the progress record's `times`, in the column order of the second
// block.
constexpr const char* kKinds[4] = {"easy", "normal", "hard", PlayerProgress::kDailyTimes};
constexpr Id kKindNames[4] = {Id::LevelEasy, Id::LevelNormal, Id::LevelHard, Id::ModeDaily};
// The row labels, column heads and tile labels, in Build's order.
constexpr Id kLabelTexts[] = {Id::StatsStarted,     Id::StatsCompleted,  Id::StatsBestTime,
                              Id::StatsAverageTime, Id::StatsWordsFound, Id::StatsBestChallenge,
                              Id::StatsBestQuiz,    Id::StreakCurrent,   Id::StreakBest,
                              Id::ModeClassic,      Id::ModeChallenge,   Id::ModeQuiz,
                              Id::ModeDaily,        Id::LevelEasy,       Id::LevelNormal,
                              Id::LevelHard,        Id::ModeDaily};
constexpr std::string_view kNone = "–";

template <class T>
WeakRef<T> Ref(T& c) {
    return WeakRef<T>(&c, c.Life());
}

}  // namespace

void PopStatistics::Handlers(HandlerList& h) {
    h.Add("OnClick_Open", [this] { OnClick_Open(); });
    h.Add("OnClick_Close", [this] { OnClick_Close(); });
}

// Build must run only once per popup: it appends to `labels`, and a second run would add widgets
// whose captions lie beyond kLabelTexts.
void PopStatistics::Awake() {
    Build();
}

void PopStatistics::Build() {
    Element& root = GetElement();
    if (Element* e = root.Find("InBox/Title"))
        if (Text* t = e->GetComponent<Text>()) title = Ref(*t);
    if (Element* e = root.Find("InBox/Btn_Close/Label"))
        if (Text* t = e->GetComponent<Text>()) closeLabel = Ref(*t);
    Element* table = root.Find("InBox/Table");
    // The title and close label are found before this return, so they are still translated when
    // the table is missing. Refresh passes over the empty references.
    if (!table) return;
    auto rowLabel = [&](float y) {
        labels.push_back(Ref(Label(*table, "RowLabel", kLabelX, y, 176, 44, 24, kInk, true,
                                   TextAnchor::MiddleLeft)));
    };
    auto cell = [&](float x, float y, int size, Color colour, bool bold) -> WeakRef<Text> {
        return Ref(Label(*table, "Cell", x, y, kColumnWidth, 44, size, colour, bold));
    };
    // Two blocks: games by mode, then times by difficulty; each a band of heads and two rows.
    for (int block = 0; block < 2; ++block) {
        // Offsets count downwards from the table's top. Block 0 has its band at 22 and rows at 74
        // and 124; block 1, shifted by 190, has them at 212, 264 and 314.
        const float top = block == 0 ? 0 : 190;
        Picture(*table, "Band", 0, top + 22, 640, 44, "btn_flat", kCard, true);
        for (int r = 0; r < 2; ++r) {
            // Only the row label goes into `labels` here. The heads are added at the end, so that
            // the four row captions stay together at the front.
            rowLabel(top + 74 + 50 * static_cast<float>(r));
            for (int c = 0; c < 4; ++c)
                (block == 0 ? games : times)[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                    cell(kColumnX[c], top + 74 + 50 * static_cast<float>(r), block == 0 ? 30 : 26,
                         kInk, block == 0);
        }
    }
    // Tiles: words and levels, then the streaks.
    const float tileX[5] = {-212, 0, 212, -106, 106};
    // Three tiles above and two below, centred under the gaps. Tiles of 196 by 130 at steps of 212
    // and 150 leave gaps of 16 across and 20 down.
    const float tileY[5] = {440, 440, 440, 590, 590};
    const Color tileColour[5] = {kOrange, kTeal, kNavy, kOrange, kSand};
    for (int k = 0; k < 5; ++k) {
        Picture(*table, "Tile", tileX[k], tileY[k], 196, 130, "btn_flat", tileColour[k], true);
        // The value sits 14 above the tile's centre and the caption 36 below it: for a tile at
        // 440, at 426 and 476. The last tile is sand-coloured and takes dark text instead of
        // white.
        tileValues[static_cast<size_t>(k)] =
            Ref(Label(*table, "Value", tileX[k], tileY[k] - 14, 180, 60, 42,
                      k == 4 ? kInk : Color::White(), true));
    }
    // Tile labels after the row labels, then the heads, in kLabelTexts' order.
    for (int k = 0; k < 5; ++k)
        labels.push_back(Ref(Label(*table, "TileLabel", tileX[k], tileY[k] + 36, 186, 34, 21,
                                   k == 4 ? kInk : Color::White())));
    // The heads come last, as in kLabelTexts: four modes, then four difficulty columns, at the
    // height of each block's band.
    for (int block = 0; block < 2; ++block)
        for (int c = 0; c < 4; ++c)
            labels.push_back(Ref(Label(*table, "Head", kColumnX[c], (block == 0 ? 0 : 190) + 22,
                                       kColumnWidth, 40, 21, kMuted, true)));
}

void PopStatistics::OnEnable() {
    Refresh();
}

void PopStatistics::Refresh() {
    const WordSearchController* game = WordSearchController::TryInstance();
    const ProgressKeeper* keeper = ProgressKeeper::TryInstance();
    // Without a keeper the texts stay as they were.
    if (!keeper) return;
    const Language language =
        LanguageFromIndex(game ? game->Language() : 0).value_or(Language::English);
    const PlayerProgress& p = keeper->Progress();

    SetText(title.Get(), ProgressText(Id::StatsTitle, language));
    SetText(closeLabel.Get(), ProgressText(Id::Close, language));
    // Entries 0 to 3 are row captions, 4 to 8 tile captions and 9 to 16 heads. Both sizes bound
    // the loop, so a missing table simply leaves nothing to fill.
    for (size_t i = 0; i < labels.size() && i < std::size(kLabelTexts); ++i)
        SetText(labels[i].Get(), ProgressText(kLabelTexts[i], language));
    for (size_t c = 0; c < 4; ++c) {
        SetText(games[0][c].Get(), std::to_string(p.Started(kModes[c])));
        SetText(games[1][c].Get(), std::to_string(p.Completed(kModes[c])));
        auto it = p.times.find(kKinds[c]);
        // Stands in for a kind with no recorded times, so both of its cells show the dash.
        const TimeStats none;
        const TimeStats& t = it == p.times.end() ? none : it->second;
        SetText(times[0][c].Get(), t.bestSeconds ? FormatDuration(*t.bestSeconds) : kNone);
        SetText(times[1][c].Get(),
                t.AverageSeconds() ? FormatDuration(*t.AverageSeconds()) : kNone);
    }
    const PreferenceStore* prefs = GetEngine().Prefs();
    // Stored levels count from 0 and are shown from 1: a stored 4 reads "Lv.5". HasKey keeps a
    // level never stored, shown as a dash, apart from a stored 0, shown as "Lv.1".
    auto level = [&](std::string_view key) -> std::string {
        if (!prefs || !prefs->HasKey(key)) return std::string(kNone);
        return "Lv." + std::to_string(prefs->GetInt(key, 0) + 1);
    };
    const CalendarDate today = ProgressKeeper::Today();
    SetText(tileValues[0].Get(), std::to_string(p.wordsFound));
    SetText(tileValues[1].Get(), level(PrefKey::ChallengeModeLevel));
    SetText(tileValues[2].Get(), level(PrefKey::QuizModeLevel));
    SetText(tileValues[3].Get(), FormatDays(p.CurrentStreak(today), language));
    SetText(tileValues[4].Get(), FormatDays(p.BestStreak(), language));
}

// Fills nothing itself; the values are written by OnEnable.
void PopStatistics::OnClick_Open() {
    EffectSound::PlaySystemSound(UiSound::Open);
    if (UIScreenController* one = UIScreenController::TryInstance())
        one->PopupOpen(Popup::Statistics);
}

void PopStatistics::OnClick_Close() {
    EffectSound::PlaySystemSound(UiSound::Close);
    if (UIScreenController* one = UIScreenController::TryInstance())
        one->PopupClose(Popup::Statistics);
}

}  // namespace lexora
