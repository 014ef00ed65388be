/*
 * Supplies the texts for daily play, statistics and achievements, and writes dates, durations and
 * day counts in the player's language. Fixed texts come from tables indexed by id and then
 * language, while achievements are searched by their string id. FormatText fills the placeholders
 * of a looked-up text, and DailyShareText combines the lookups and formatters into one message.
 * The lookups return views into constant tables, so their results stay valid; the formatters
 * return new strings.
 */
#include "content/ProgressText.h"

#include <cstdio>

namespace lexora {
namespace {

using Texts = std::array<std::string_view, 3>;

// Row n belongs to the ProgressTextId with value n, so a new id needs its row at the same place. A
// row too many fails to compile, but a missing one shifts the texts after it and leaves the last
// id empty. Translations must keep the same placeholders as the English text.
constexpr std::array<Texts, static_cast<size_t>(ProgressTextId::Count)> kTexts = {{
    {"Daily Puzzle", "오늘의 퍼즐", "今日のパズル"},
    {"Play", "플레이", "プレイ"},
    {"Continue", "이어하기", "つづける"},
    {"Share", "공유하기", "シェア"},
    {"Solved in {0}", "{0} 만에 완료", "{0}でクリア"},
    {"Today's puzzle is waiting", "오늘의 퍼즐이 기다리고 있어요", "今日のパズルが待っています"},
    {"Today: solved in {0}", "오늘: {0} 만에 완료", "今日：{0}でクリア"},
    {"Streak", "연속 기록", "連続記録"},
    {"Best streak", "최고 기록", "最高記録"},
    {"Close", "닫기", "閉じる"},
    {"Statistics", "통계", "統計"},
    {"Started", "시작", "プレイ"},
    {"Completed", "완료", "クリア"},
    {"Words found", "찾은 단어", "見つけた単語"},
    {"Best", "최고", "ベスト"},
    {"Average", "평균", "平均"},
    {"Best Challenge", "챌린지 최고", "チャレンジ最高"},
    {"Best Quiz", "퀴즈 최고", "クイズ最高"},
    {"Classic", "클래식", "クラシック"},
    {"Challenge", "챌린지", "チャレンジ"},
    {"Quiz", "퀴즈", "クイズ"},
    {"Daily", "데일리", "デイリー"},
    {"Easy", "쉬움", "かんたん"},
    {"Normal", "보통", "ふつう"},
    {"Hard", "어려움", "むずかしい"},
    {"Achievement unlocked: {0}", "업적 달성: {0}", "実績解除：{0}"},
    {"Words found: {0}/{1}", "찾은 단어: {0}/{1}", "見つけた単語：{0}/{1}"},
    {"Time: {0}", "시간: {0}", "タイム：{0}"},
    {"Streak: {0}", "연속 기록: {0}", "連続記録：{0}"},
}};

// One achievement: the id it is looked up by, and its name and description in Language index
// order.
struct AchievementRow {
    std::string_view id;
    std::array<AchievementText, 3> text;
};

// Rows are found by id, so their order is free; within a row the order English, Korean, Japanese
// is not.
constexpr AchievementRow kAchievements[] = {
    {"first_word",
     {{{"First Find", "Find your first word"},
       {"첫 발견", "첫 단어를 찾으세요"},
       {"はじめの一語", "はじめて単語を見つける"}}}},
    {"classic_easy",
     {{{"Warming Up", "Clear a Classic board on Easy"},
       {"몸풀기", "클래식 쉬움 보드를 완성하세요"},
       {"小手調べ", "クラシックの「かんたん」をクリアする"}}}},
    {"classic_normal",
     {{{"Getting Serious", "Clear a Classic board on Normal"},
       {"본격 시작", "클래식 보통 보드를 완성하세요"},
       {"本気モード", "クラシックの「ふつう」をクリアする"}}}},
    {"classic_hard",
     {{{"Hard Boiled", "Clear a Classic board on Hard"},
       {"고수의 길", "클래식 어려움 보드를 완성하세요"},
       {"達人への道", "クラシックの「むずかしい」をクリアする"}}}},
    {"challenge_10",
     {{{"Challenger", "Reach level 10 in Challenge"},
       {"챌린저", "챌린지 레벨 10에 도달하세요"},
       {"チャレンジャー", "チャレンジでレベル10に到達する"}}}},
    {"challenge_20",
     {{{"Unstoppable", "Reach level 20 in Challenge"},
       {"거침없이", "챌린지 레벨 20에 도달하세요"},
       {"止まらない", "チャレンジでレベル20に到達する"}}}},
    {"challenge_30",
     {{{"Challenge Master", "Reach level 30 in Challenge"},
       {"챌린지 마스터", "챌린지 레벨 30에 도달하세요"},
       {"チャレンジマスター", "チャレンジでレベル30に到達する"}}}},
    {"quiz_10",
     {{{"Quiz Whiz", "Reach level 10 in Quiz"},
       {"퀴즈 척척", "퀴즈 레벨 10에 도달하세요"},
       {"クイズ通", "クイズでレベル10に到達する"}}}},
    {"quiz_20",
     {{{"Know-It-All", "Reach level 20 in Quiz"},
       {"척척박사", "퀴즈 레벨 20에 도달하세요"},
       {"物知り博士", "クイズでレベル20に到達する"}}}},
    {"quiz_30",
     {{{"Quiz Master", "Reach level 30 in Quiz"},
       {"퀴즈 마스터", "퀴즈 레벨 30에 도달하세요"},
       {"クイズマスター", "クイズでレベル30に到達する"}}}},
    {"daily_streak_3",
     {{{"Habit Forming", "Solve the daily puzzle 3 days in a row"},
       {"습관의 시작", "오늘의 퍼즐을 3일 연속 푸세요"},
       {"三日坊主卒業", "今日のパズルを3日連続で解く"}}}},
    {"daily_streak_7",
     {{{"Week Strong", "Solve the daily puzzle 7 days in a row"},
       {"일주일 개근", "오늘의 퍼즐을 7일 연속 푸세요"},
       {"一週間皆勤", "今日のパズルを7日連続で解く"}}}},
    {"daily_streak_30",
     {{{"Month of Words", "Solve the daily puzzle 30 days in a row"},
       {"한 달 개근", "오늘의 퍼즐을 30일 연속 푸세요"},
       {"一か月皆勤", "今日のパズルを30日連続で解く"}}}},
    {"words_100",
     {{{"Word Collector", "Find 100 words"},
       {"단어 수집가", "단어 100개를 찾으세요"},
       {"単語コレクター", "単語を100個見つける"}}}},
    {"words_1000",
     {{{"Word Hoarder", "Find 1,000 words"},
       {"단어 부자", "단어 1,000개를 찾으세요"},
       {"単語長者", "単語を1,000個見つける"}}}},
};

// Index 0 is January, so callers subtract one from the month number.
constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};

int L(Language language) {
    return IndexOf(language);
}

}  // namespace

std::string_view ProgressText(ProgressTextId id, Language language) {
    // Guards the row only: Count or any larger value gives an empty text, while the language is
    // taken to be one of the three.
    const auto at = static_cast<size_t>(id);
    return at < kTexts.size() ? kTexts[at][static_cast<size_t>(L(language))] : std::string_view();
}

// Works in a single pass and does not scan inserted text again, so a "{1}" inside the first
// argument stays as written. "Words found: {0}/{1}" with "9" and "12" becomes "Words found: 9/12".
// Going byte by byte is fine for UTF-8, because the bytes of a multi-byte character never equal an
// ASCII brace or digit.
std::string FormatText(std::string_view text, std::string_view a, std::string_view b) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test comes first so that the reads ahead stay inside the text. Anything that
        // is not exactly "{0}" or "{1}", such as "{2}" or a cut-off "{0", is copied unchanged.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
            (text[i + 1] == '0' || text[i + 1] == '1')) {
            out += text[i + 1] == '0' ? a : b;
            // Steps to the closing brace; the loop's own increment then moves past it.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatDuration(double seconds) {
    // Negative times count as zero, and the cast drops the fraction, so 59.9 shows as "0:59".
    const auto s = static_cast<long long>(seconds < 0 ? 0 : seconds);
    char text[32];
    // From one hour on, the minutes wrap at 60 and are padded: 7384 gives 7384 / 3600 = 2, 123 %
    // 60 = 3 and 7384 % 60 = 4, so "2:03:04". Below that the minutes come first, without padding:
    // 3599 gives "59:59".
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

// Numbers are written without leading zeros. Korean puts spaces between the parts, Japanese does
// not.
std::string FormatLongDate(const CalendarDate& d, Language language) {
    const std::string y = std::to_string(d.Year()), m = std::to_string(d.Month()),
                      day = std::to_string(d.Day());
    switch (language) {
        case Language::Korean:
            return y + "년 " + m + "월 " + day + "일";
        case Language::Japanese:
            return y + "年" + m + "月" + day + "日";
        case Language::English:
            break;
    }
    // Relies on a month from 1 to 12; the index is not checked.
    return std::string(kMonths[d.Month() - 1]) + " " + day + ", " + y;
}

std::string FormatShortDate(const CalendarDate& d, Language language) {
    const std::string m = std::to_string(d.Month()), day = std::to_string(d.Day());
    switch (language) {
        case Language::Korean:
            return m + "월 " + day + "일";
        case Language::Japanese:
            return m + "月" + day + "日";
        case Language::English:
            break;
    }
    // Cuts the English name to its first three letters, so "September" gives "Sep" and "May" stays
    // whole. The month must be 1 to 12 here as well.
    return std::string(kMonths[d.Month() - 1].substr(0, 3)) + " " + day;
}

std::string FormatMonth(const CalendarDate& d, Language language) {
    const std::string y = std::to_string(d.Year()), m = std::to_string(d.Month());
    switch (language) {
        case Language::Korean:
            return y + "년 " + m + "월";
        case Language::Japanese:
            return y + "年" + m + "月";
        case Language::English:
            break;
    }
    return std::string(kMonths[d.Month() - 1]) + " " + y;
}

std::string FormatDays(std::int64_t days, Language language) {
    const std::string n = std::to_string(days);
    switch (language) {
        case Language::Korean:
            return n + "일";
        case Language::Japanese:
            return n + "日";
        case Language::English:
            break;
    }
    // Only exactly 1 takes the singular, so zero reads "0 days". Korean and Japanese need no such
    // case.
    return n + (days == 1 ? " day" : " days");
}

// The table is indexed by language first, then by day: index 3 is "W", "수" or "水". An index
// outside 0 to 6 gives an empty text.
std::string_view WeekdayInitial(int i, Language language) {
    static constexpr std::array<std::array<std::string_view, 7>, 3> kInitials = {{
        {"S", "M", "T", "W", "T", "F", "S"},
        {"일", "월", "화", "수", "목", "금", "토"},
        {"日", "月", "火", "水", "木", "金", "土"},
    }};
    if (i < 0 || i > 6) return {};
    return kInitials[static_cast<size_t>(L(language))][static_cast<size_t>(i)];
}

std::string DailyShareText(const CalendarDate& date, int found, int total, double seconds,
                           int streak, Language language) {
    // Looks up a text in the chosen language and fills it at once. The second value may be left
    // out for texts that use only "{0}". The temporary strings passed in as views live until the
    // whole return expression is done, and FormatText copies what it needs.
    auto line = [&](ProgressTextId id, std::string_view a, std::string_view b = {}) {
        return FormatText(ProgressText(id, language), a, b);
    };
    // The title is the same in each language; only the date after it changes. The streak goes
    // through FormatDays first, so its unit and plural are already in place when it is inserted.
    // No newline follows the last line.
    return "Lexora Daily — " + FormatLongDate(date, language) + "\n" +
           line(ProgressTextId::ShareWordsFound, std::to_string(found), std::to_string(total)) +
           "\n" + line(ProgressTextId::ShareTime, FormatDuration(seconds)) + "\n" +
           line(ProgressTextId::ShareStreak, FormatDays(streak, language));
}

AchievementText AchievementTexts(std::string_view id, Language language) {
    // Ids must match exactly, including case, and the first matching row wins.
    for (const AchievementRow& row : kAchievements)
        if (row.id == id) return row.text[static_cast<size_t>(L(language))];
    return {};
}

}  // namespace lexora
