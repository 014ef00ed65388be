// The word list panel on its real scene, driven by a controller with real boards: the full list
// and its check marks, the Quiz mask and hints, the Tutorial hand, banners, slides and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/GameNumbers.h"
#include "game/PanelFixture.h"
#include "game/WordListItem.h"
#include "game/WordListLayoutGroup.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora::test {
namespace {

// Repeats one three-byte UTF-8 character n times. The length must come from the UTF-16 word: a
// Korean syllable is one unit there but three bytes in UTF-8, so a byte count would give three
// times the squares.
std::string Mask(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += "\xE2\x96\xA0";
    return s;
}

Color Rgb(int r, int g, int b) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}

// The helpers look elements up by scene path and use the result unchecked, so a path must exist
// once the scene is loaded. The usual order is Load, StartMode, then Select for finds and Run for
// whatever takes time, such as a slide.
class WordListTest : public PanelFixture {
  protected:
    // Entries on show in a container, in child order.
    std::vector<WordListItem*> Shown(const std::string& container) const {
        // Looks at each entry's own active flag and not at its parents, so entries count even
        // while the container's parents are hidden.
        std::vector<WordListItem*> out;
        Element* c = canvas->Find("Screens/Game/WordList/WordCard/" + container);
        for (size_t i = 0; i < c->ChildCount(); ++i)
            if (c->Child(i)->ActiveSelf()) out.push_back(c->Child(i)->GetComponent<WordListItem>());
        return out;
    }
    std::string Word(size_t i) const {
        // The board's own spelling, spaces and case included; text that is not valid UTF-16 gives
        // an empty string.
        return Utf16::ToUtf8(controller->ActiveBoard()->usedWords[i]).value_or("");
    }
    bool Active(const std::string& path) const {
        return canvas->Find("Screens/Game/WordList/" + path)->ActiveSelf();
    }
};

TEST_F(WordListTest, ClassicListsEveryWordAndTicksFoundOnesOffInTheDifficultysColours) {
    struct Case {
        int difficulty;
        const char* check;
        Color tint;
    };
    const Case cases[] = {{0, "chk_easy", Rgb(255, 162, 160)},
                          {1, "chk_normal", Rgb(114, 188, 128)},
                          {2, "chk_hard", Rgb(107, 124, 140)}};
    Load();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.difficulty);
        StartMode(0, k.difficulty);
        const size_t total = controller->ActiveBoard()->usedWords.size();
        // Two words are needed: the second is found below and the first must stay unticked.
        ASSERT_GE(total, 2u);
        std::vector<WordListItem*> shown = Shown("WordListContainer");
        ASSERT_EQ(shown.size(), total);
        for (size_t i = 0; i < total; ++i) {
            EXPECT_EQ(shown[i]->wordText->text, Word(i)) << "entries follow usedWords";
            // The scene is loaded once, so from the second round on these lines also show that the
            // tick and half-transparent text of the round before are gone.
            EXPECT_EQ(shown[i]->wordText->color, Color::White());
            EXPECT_FALSE(shown[i]->foundIndicator->ActiveSelf());
        }
        EXPECT_TRUE(Active("UI_Classic"));
        EXPECT_FALSE(Active("UI_Challenge") || Active("UI_Quiz") || Active("UI_Tutorial"));
        EXPECT_FALSE(Active("UI_Timer")) << "Classic is untimed";
        EXPECT_EQ(TextAt("UI_Classic/Category")->text, "ANIMAL");
        EXPECT_EQ(TextAt("UI_Classic/Mode/Text")->color, k.tint);
        EXPECT_EQ(list->UI_BG->color, k.tint);

        ASSERT_TRUE(Select(Word(1), true));
        WordListItem* found = shown[1];
        EXPECT_TRUE(found->foundIndicator->ActiveSelf());
        EXPECT_EQ(found->foundIndicator->GetComponent<Image>()->sprite, k.check);
        EXPECT_EQ(found->wordText->color, Color(1, 1, 1, 0.5f));
        EXPECT_EQ(found->GetElement().GetSiblingIndex(), shown[1]->GetElement().GetSiblingIndex())
            << "the entry stays in place";
        EXPECT_FALSE(shown[0]->foundIndicator->ActiveSelf());
        EXPECT_EQ(TextAt("UI_Classic/Word_Counter")->text, "1 / " + std::to_string(total));
    }
}

// The longest lists the game makes keep their letters at 16 px or more at 540 x 960 (the
// entries' 28 units at three quarters of a pixel each): rows are tried from the authored count
// up, and the list shrinks only as far as the best of them needs. Short lists stay full size.
TEST_F(WordListTest, TheLongestListsKeepTheirLettersAtSixteenPixels) {
    Load();
    StartMode(0);
    Element* container = canvas->Find("Screens/Game/WordList/WordCard/WordListContainer");
    const auto* layout = container->GetComponent<WordListLayoutGroup>();
    // Word w starts at the w-th letter, counted from zero, and runs on through the alphabet, back
    // to A after Z: letters(2, 3) gives ABC and BCD. The differing starts keep the words distinct,
    // which matters because the list drops duplicates.
    const auto letters = [](int n, int length) {
        std::vector<std::u16string> words;
        for (int w = 0; w < n; ++w) {
            std::u16string word;
            for (int i = 0; i < length; ++i)
                word.push_back(static_cast<char16_t>(u'A' + (w + i) % 26));
            words.push_back(word);
        }
        return words;
    };
    std::vector<std::u16string> challenge;  // the last levels: one of each length, longest first
    for (int length = 11; length >= 3; --length) challenge.push_back(letters(1, length)[0] + u"");
    const struct {
        const char* name;
        std::vector<std::u16string> words;
        bool fullSize;
    } cases[] = {
        {"hard: twelve words of seven letters", letters(12, 7), false},
        {"the last Challenge levels", challenge, false},
        {"twelve words of eleven letters", letters(12, 11), false},
        {"four short words", letters(4, 3), true},
    };
    // A copy, so the controller's board keeps its own words while the list is fed made-up ones.
    Board board = *controller->ActiveBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.usedWords = c.words;
        list->Setup(board);
        Run(0.1f);
        // At full scale a letter is 28 * 0.75 = 21 px, so 16 px allows the list to shrink to about
        // 0.76 and no further.
        EXPECT_GE(container->LocalScale().x * 28 * 0.75f, 16.0f);
        if (c.fullSize) {
            EXPECT_EQ(container->LocalScale().x, 1.0f);
            EXPECT_EQ(layout->RowsInUse(), layout->rows);
        }
    }
}

TEST_F(WordListTest, DuplicateAndUnknownWordsAreReportedNotShown) {
    Load();
    StartMode(0);
    Board board = *controller->ActiveBoard();
    // The second CAT is left out and the other two words stay, so two entries remain.
    board.usedWords = {u"CAT", u"DOG", u"CAT"};
    LogCapture log;
    list->Setup(board);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[WordList] Board contains duplicate words. Word: CAT"));
    EXPECT_EQ(Shown("WordListContainer").size(), 2u);

    // A word missing from the list is logged as an error, while a duplicate is only a warning.
    list->SetWordFound("EMU", false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[WordList] Word does not exist in the word list: EMU"));
}

TEST_F(WordListTest, QuizMasksTheAnswerAndAHintRevealsItOncePerQuestion) {
    Load();
    StartMode(3);
    ASSERT_EQ(controller->Quiz_Hint_Count(), 3);
    const Board& board = *controller->ActiveBoard();
    // The loop spends one hint on each of three questions, so the three hints run out exactly at
    // its end.
    ASSERT_GE(board.usedWords.size(), 3u);
    Text* counter = TextAt("UI_Quiz/Btn_Hint/Hint_Counter");
    EXPECT_TRUE(Active("UI_Quiz"));
    EXPECT_TRUE(Active("UI_Timer")) << "the Quiz is timed";
    EXPECT_EQ(counter->text, "3");

    for (int question = 0; question < 3; ++question) {
        SCOPED_TRACE(question);
        const std::string answer = Word(static_cast<size_t>(question));
        const std::u16string answer16 = board.usedWords[static_cast<size_t>(question)];
        std::vector<WordListItem*> shown = Shown("QuizContainer");
        ASSERT_FALSE(shown.empty());
        WordListItem* entry = shown.back();
        EXPECT_EQ(entry->wordText->text, Mask(answer16.size())) << "one square per character";
        EXPECT_EQ(TextAt("UI_Quiz/QuizExplaing")->text,
                  Utf16::ToUtf8(board.usedQuestions[static_cast<size_t>(question)]).value());

        list->BtnHint();
        EXPECT_EQ(entry->wordText->text, answer) << "as written, not upper-cased";
        EXPECT_EQ(controller->Quiz_Hint_Count(), 2 - question);
        list->BtnHint();  // the same question again costs nothing
        EXPECT_EQ(controller->Quiz_Hint_Count(), 2 - question);
        EXPECT_EQ(canvas->Find("Screens/Game/WordList/UI_Pop_Hint/Inbox/Text")
                      ->GetComponent<Text>()
                      ->text,
                  answer);

        // Selecting wants the letters as they lie on the board, without the spaces the answer may
        // be written with.
        ASSERT_TRUE(Select(WordSearchController::RemoveSpaces(answer)));
        Run(1.2f);  // the next question slides in
    }
    EXPECT_EQ(counter->text, "AD") << "no hints left and the refill still to come";
    // Pressing at zero leaves the count at zero.
    list->BtnHint();
    EXPECT_EQ(controller->Quiz_Hint_Count(), 0);

    // The refill sets its flag as well, after which the counter shows the number again instead of
    // AD.
    list->MoreHint();
    EXPECT_TRUE(controller->Quiz_Hint_AD_Flag());
    EXPECT_EQ(counter->text, "3");
    controller->SetQuiz_Hint_Count(2);
    list->MoreHint();
    EXPECT_EQ(controller->Quiz_Hint_Count(), 3) << "a refill makes three, not three more";
}

TEST_F(WordListTest, SequentialFindsSlideTheNextWordInAndTheLastLeavesNone) {
    Load();
    StartMode(4);
    ASSERT_EQ(controller->ActiveBoard()->usedWords.size(), 3u);
    EXPECT_FALSE(canvas->Find("Screens/Game/Btn_Pause")->ActiveSelf())
        << "no pause in the Tutorial";
    std::vector<WordListItem*> shown = Shown("TutorialContainer");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->wordText->text, "EMU");
    // The entry shows the word upper-cased, but the board's spelling is kept here, which is what
    // Select is given.
    EXPECT_EQ(list->currentSequentialWord, "emu");

    ASSERT_TRUE(Select("emu"));
    // The next word becomes current at once, before any frame runs; only its slide takes time.
    EXPECT_EQ(list->currentSequentialWord, "lion");
    // Long enough for the slide to end, so the outgoing entry is hidden and the new one rests at
    // the origin.
    Run(1.1f);
    shown = Shown("TutorialContainer");
    ASSERT_EQ(shown.size(), 1u) << "the outgoing word is hidden once it has slid out";
    EXPECT_EQ(shown[0]->wordText->text, "LION");
    EXPECT_EQ(shown[0]->GetElement().AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(TextAt("UI_Tutorial/Word_Counter")->text, "1 / 3");

    // No frames run between these two finds, so the second comes in before the slide of the first
    // has moved. The list must still end up empty.
    ASSERT_TRUE(Select("lion", true));
    ASSERT_TRUE(Select("zebra"));
    Run(1.1f);
    EXPECT_TRUE(Shown("TutorialContainer").empty());
    EXPECT_EQ(list->currentSequentialWord, "");
    EXPECT_EQ(controller->ActiveBoardState(), BoardState::Completed);
}

struct HandCase {
    int language;
    const char* states[3];
};

class TutorialHandStates : public WordListTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(TutorialHandStates, OneStatePerWordInTheGameLanguage) {
    const HandCase& k = GetParam();
    Load(k.language);
    StartMode(4);
    Element* hand = canvas->Find("Screens/Game/WordList/Hand");
    Animator* animator = hand->GetComponent<Animator>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(hand->ActiveSelf());
        // Read before the find, so state i belongs to word i. Finding the current word moves the
        // list on and the hand with it.
        EXPECT_EQ(animator->CurrentState(), k.states[i]);
        ASSERT_TRUE(Select(list->currentSequentialWord));
    }
    EXPECT_EQ(animator->CurrentState(), k.states[2]) << "after the last word it keeps its state";
}

// Languages 0 and 1 share their three states; language 2 shares only the first.
INSTANTIATE_TEST_SUITE_P(Languages, TutorialHandStates,
                         ::testing::Values(HandCase{0, {"hand_ke1", "hand_ke2", "hand_ke3"}},
                                           HandCase{1, {"hand_ke1", "hand_ke2", "hand_ke3"}},
                                           HandCase{2, {"hand_ke1", "hand_j2", "hand_j3"}}));

TEST_F(WordListTest, ChallengeBannerShowsLevelBestAndTheClockBarFollowsTheTime) {
    // Set before the scene loads. Stored levels count from zero and the banner adds one, so 14
    // reads as Lv.15 and the running level 11 as Lv.12.
    prefs->SetInt(PrefKey::ChallengeModeLevel, 14);
    Load();
    StartMode(2);
    EXPECT_TRUE(Active("UI_Challenge"));
    EXPECT_TRUE(Active("UI_Timer"));
    EXPECT_EQ(list->UI_BG->color, Rgb(49, 49, 49));
    EXPECT_EQ(canvas->Find("Screens/Game/WordList/UI_Timer")->GetComponent<Image>()->sprite,
              "timer_bg_chall");
    controller->SetChallenge_Level(11);
    // The level was changed from outside, so the banner is told to refresh before its texts are
    // read.
    list->UIModeChanger();
    EXPECT_EQ(TextAt("UI_Challenge/CurrentLevel")->text, "Lv.12");
    EXPECT_EQ(TextAt("UI_Challenge/BestLevel")->text, "My Best Lv.15");
}

TEST_F(WordListTest, QuizClockBarIsHalfWidthAtHalfTime) {
    Load();
    StartMode(3);
    EXPECT_EQ(canvas->Find("Screens/Game/WordList/UI_Timer")->GetComponent<Image>()->sprite,
              "timer_bg_quiz");
    controller->SetIsPause(false);
    while (controller->TimeLeftInSeconds() > 30) Run(1.0f / 60);
    controller->SetIsPause(true);  // the clock holds; the display keeps updating
    Run(1.2f);
    EXPECT_EQ(TextAt("UI_Timer/Counter")->text, "30");
    const Vector2 bar = canvas->Find("Screens/Game/WordList/UI_Timer/TimeBar")->Size();
    EXPECT_NEAR(bar.x, 153, 0.01);
    EXPECT_EQ(bar.y, 18);
}

// The hurry-up warning may sound once per word on show: it goes as the clock shows 4 and comes
// back with the next Quiz answer.
TEST_F(WordListTest, HurryUpIsArmedOncePerQuizAnswer) {
    Load();
    StartMode(3);
    controller->SetIsPause(false);
    EXPECT_TRUE(list->time_almost_flag);
    while (controller->TimeLeftInSeconds() > 5) Run(1.0f / 60);
    EXPECT_TRUE(list->time_almost_flag) << "not before 4";
    while (controller->TimeLeftInSeconds() > 4) Run(1.0f / 60);
    // The loop stops as soon as the controller reaches 4, so one more frame makes sure the list
    // has seen that time.
    Run(1.0f / 60);
    EXPECT_FALSE(list->time_almost_flag);
    ASSERT_TRUE(Select(WordSearchController::RemoveSpaces(list->currentSequentialWord)));
    // No frame runs in between: the find itself arms the warning.
    EXPECT_TRUE(list->time_almost_flag) << "armed again for the next answer";
    while (controller->TimeLeftInSeconds() > 4) Run(1.0f / 60);
    Run(1.0f / 60);
    EXPECT_FALSE(list->time_almost_flag);
}

// Lays text out in lines of fixed-width characters (half the size wide), wrapping at the width.
class GridMeasurer final : public TextMeasurer {
  public:
    Vector2 Measure(const std::string&, int fontSize, FontStyle, const std::string& text,
                    float wrapWidth, float lineSpacing) override {
        // Counts bytes, so it suits ASCII text only. At size 44 a letter is 22 wide and the
        // 24-letter hint below 528.
        const float width = static_cast<float>(text.size()) * fontSize * 0.5f;
        // Wrapping ignores word ends: 11 letters at size 20 are 110 wide and take two lines at a
        // wrap width of 100. A width of zero or less means a single line.
        const float lines = wrapWidth > 0 ? std::ceil(width / wrapWidth) : 1;
        return {wrapWidth > 0 ? std::min(width, wrapWidth) : width,
                lines * fontSize * 1.45f * lineSpacing};
    }
};

TEST_F(WordListTest, LongQuestionsAndHintsShrinkUntilTheyFitAndShortOnesAreFullSize) {
    GridMeasurer measurer;
    // The engine is given a pointer to this local, and the fixture's engine outlives the test
    // body, so it has to be cleared at the end. Use EXPECT in between, since a failing ASSERT
    // would return before that.
    engine.SetService<TextMeasurer>(&measurer);
    Load();
    StartMode(3);
    Board board = *controller->ActiveBoard();
    board.usedQuestions[0] =
        u"In the fairy tale, which kind young woman goes to the royal ball with help from her "
        u"fairy godmother and leaves a glass slipper behind on the palace stairs at midnight?";
    board.usedQuestions[1] = u"Short?";
    board.usedWords[0] = u"Supercalifragilisticexpi";
    list->Setup(board);
    Text* question = TextAt("UI_Quiz/QuizExplaing");
    // The question shrinks by font size until its wrapped text fits this height.
    const float room = question->GetElement().Size().y;
    EXPECT_LT(question->fontSize, 28);
    EXPECT_LE(question->PreferredHeight(), room);
    // The hint bubble's word shrinks to its bubble too.
    list->BtnHint();
    Text* bubble =
        canvas->Find("Screens/Game/WordList/UI_Pop_Hint/Inbox/Text")->GetComponent<Text>();
    EXPECT_EQ(bubble->text, "Supercalifragilisticexpi");
    EXPECT_LT(bubble->fontSize, 44);
    EXPECT_LE(bubble->PreferredWidth(), bubble->GetElement().Size().x);

    // Moves on to the second question without a find. Its full 28 shows that the shrinking of the
    // long question is not carried over.
    list->NextSequentialWord(false);
    EXPECT_EQ(question->text, "Short?");
    EXPECT_EQ(question->fontSize, 28);
    engine.SetService<TextMeasurer>(nullptr);
}

TEST_F(WordListTest, AHintWithNoQuizWordOnShowDoesNothing) {
    Load();
    controller->SetQuiz_Hint_Count(3);
    list->BtnHint();  // no board yet
    EXPECT_EQ(controller->Quiz_Hint_Count(), 3);
    StartMode(3);
    // Loops over a copy of the words, so it does not rest on the board staying unchanged while
    // they are found.
    for (const std::u16string& w :
         std::vector<std::u16string>(controller->ActiveBoard()->usedWords))
        ASSERT_TRUE(Select(WordSearchController::RemoveSpaces(Utf16::ToUtf8(w).value())));
    ASSERT_EQ(controller->ActiveBoardState(), BoardState::Completed);
    list->BtnHint();  // every answer found: nothing left to reveal
    EXPECT_EQ(controller->Quiz_Hint_Count(), 3);
    EXPECT_FALSE(list->hint_flag);
}

TEST_F(WordListTest, BgResetHidesBannersAndHandAndWhitensThePanel) {
    Load();
    // The Tutorial has the hand on show, so hiding it is a real change.
    StartMode(4);
    list->BG_Reset();
    for (const char* banner : {"UI_Classic", "UI_Challenge", "UI_Quiz", "UI_Tutorial", "Hand"})
        EXPECT_FALSE(Active(banner)) << banner;
    EXPECT_EQ(list->UI_BG->color, Color::White());
}

}  // namespace
}  // namespace lexora::test
