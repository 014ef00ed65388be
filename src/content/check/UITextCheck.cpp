/*
 * Compares the compiled-in text table and category list with fixed expectations and writes each
 * mismatch to the ContentReport. CheckUIText runs the slot check first, then the help text check,
 * and joins the label count of the one and the lengths of the other into a summary line; the
 * category check comes last and stands alone. A mismatch does not stop the run, so one pass can
 * report several problems.
 */
#include "content/check/UITextCheck.h"

#include <set>
#include <string>
#include <string_view>

#include "content/Categories.h"
#include "content/UIText.h"
#include "content/check/ContentText.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {

namespace {

constexpr size_t kLabelledSlots = 51;

// What the help text of each language must look like.
struct HelpRule {
    // Counted in characters, as Utf8::Length gives them, not in bytes.
    size_t length;
    std::string_view begin;
    std::string_view end;  // empty: any ending
    size_t paragraphs;
};

// Rows are matched by index with kLanguages and with the text array of a slot, so all three must
// keep the same order. The Korean ending holds a blank line itself, which makes the version mark
// the last of its 6 blocks.
constexpr HelpRule kHelpRules[3] = {
    {849, "This is a game where you find the word", "", 5},
    {413,
     "랜덤으로 섞인 글자들 속에서 상단에 제시되는 단어를 찾아 첫 글자부터 마지막 글자까지 "
     "드래그하여 맞추는 게임입니다.",
     " \n\n v103", 6},
    {379,
     "ランダムな文字の中で上段に提示される単語を探して初文字から最後の文字までドラッグして合わ"
     "せるゲームです。",
     "", 5}};

// Adds to labelled without resetting it, so the caller must pass zero for the comparison with
// kLabelledSlots to hold.
void CheckSlots(const std::string& file, ContentReport& out, size_t& labelled) {
    std::set<std::string_view> slots;
    std::set<std::string_view> labels;
    for (const UITextSlot& row : UITextTable()) {
        if (!slots.insert(row.slot).second) {
            out.Report(file, 0, "text-slots", "the slot " + Echo(row.slot) + " is listed twice");
        }
        if (!row.label.empty()) {
            // Counted before the duplicate test: a repeated label still adds to the total, which
            // is a number of rows, not of distinct labels.
            ++labelled;
            if (!labels.insert(row.label).second) {
                out.Report(file, 0, "text-slots",
                           "the label " + Echo(row.label) + " is listed twice");
            }
        }
        for (size_t l = 0; l < 3; ++l) {
            if (row.text[l].empty() || !Utf8::Decode(row.text[l])) {
                out.Report(file, 0, "text-slots",
                           "the slot " + Echo(row.slot) + " has no valid " +
                               LanguageName(kLanguages[l]) + " text");
            }
        }
    }
    if (labelled != kLabelledSlots) {
        out.Report(file, 0, "text-slots",
                   std::to_string(labelled) + " slots fill a label, not " +
                       std::to_string(kLabelledSlots));
    }
}

// Fills lengths[] with each language's help text length; false when the slot is missing.
bool CheckHelp(const std::string& file, ContentReport& out, size_t (&lengths)[3]) {
    const UITextSlot* help = FindUIText("Text_PopHelp_Contents");
    if (!help) {
        out.Report(file, 0, "text-slots", "the help text slot is missing");
        return false;
    }
    for (int l = 0; l < 3; ++l) {
        const std::string_view text = help->text[static_cast<size_t>(l)];
        const HelpRule& rule = kHelpRules[l];
        // A text without a valid length counts as 0 and so fails the length rule below.
        const size_t length = Utf8::Length(text).value_or(0);
        lengths[l] = length;
        const std::string what =
            std::string("the ") + LanguageName(kLanguages[static_cast<size_t>(l)]) + " help text";
        if (length != rule.length) {
            out.Report(file, 0, "help-length",
                       what + " has " + std::to_string(length) + " characters, not " +
                           std::to_string(rule.length));
        }
        // substr shortens its count to what is there, so a text shorter than the opening compares
        // unequal instead of failing.
        if (text.substr(0, rule.begin.size()) != rule.begin) {
            out.Report(file, 0, "help-text", what + " does not begin as it should");
        }
        // The size test must come first: for a shorter text the subtraction would wrap around and
        // substr would throw.
        if (!rule.end.empty() && (text.size() < rule.end.size() ||
                                  text.substr(text.size() - rule.end.size()) != rule.end)) {
            out.Report(file, 0, "help-text", what + " does not end in the version mark");
        }
        size_t paragraphs = 1;
        // The search resumes after both line feeds, so a pair is counted once: "a\n\nb\n\nc" gives
        // 3 blocks, and three line feeds in a row still part only two.
        for (size_t at = text.find("\n\n"); at != std::string_view::npos;
             at = text.find("\n\n", at + 2)) {
            ++paragraphs;
        }
        if (paragraphs != rule.paragraphs) {
            out.Report(file, 0, "help-text",
                       what + " has " + std::to_string(paragraphs) + " blocks, not " +
                           std::to_string(rule.paragraphs));
        }
    }
    return true;
}

void CheckCategoryNames(ContentReport& out) {
    const std::string file = "src/content/Categories.cpp";
    std::set<std::string_view> names[3];
    std::set<std::string_view> files;
    for (const CategoryText& category : Categories()) {
        for (const Language language : kLanguages) {
            const std::string_view name = CategoryName(category, language);
            // Each language has its own set, so the same name may appear in two languages but not
            // twice in one.
            if (!names[IndexOf(language)].insert(name).second) {
                out.Report(file, 0, "categories",
                           "the category name " + Echo(name) + " is used twice");
            }
        }
        // Tested once per category, outside the language loop, because a category has one word
        // file name for all languages.
        if (!files.insert(category.wordsFile).second) {
            out.Report(file, 0, "categories",
                       "the word file " + Echo(category.wordsFile) + " is used twice");
        }
    }
}

}  // namespace

void CheckUIText(ContentReport& out) {
    const std::string file = "src/content/UIText.cpp";
    size_t labelled = 0;
    CheckSlots(file, out, labelled);
    size_t lengths[3] = {0, 0, 0};
    // Without the help slot there are no lengths to show, so the summary is left out; broken help
    // rules alone do not suppress it.
    if (CheckHelp(file, out, lengths)) {
        out.Summarize("texts    " + std::to_string(UITextTable().size()) + " slots (" +
                      std::to_string(labelled) + " with a label), help " +
                      std::to_string(lengths[0]) + " / " + std::to_string(lengths[1]) + " / " +
                      std::to_string(lengths[2]) + " characters");
    }
    CheckCategoryNames(out);
}

}  // namespace lexora
