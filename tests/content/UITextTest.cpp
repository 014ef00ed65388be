// The fixed interface texts: every slot with its label and its three strings, word for word as
// the screens show them, and the help text of each language.
#include "content/UIText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace lexora {
namespace {

// Code points, not bytes: the help texts are measured as a reader counts letters.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // In UTF-8 a continuation byte has the form 10xxxxxx, so masking it with 0xC0 leaves 0x80.
    // Counting the bytes that do not match counts one per character: 한 is ED 95 9C, of which just
    // ED is counted. The input is taken to be valid UTF-8; nothing is decoded or checked.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Adjacent literals are joined with nothing between them, so each space or "\n\n" at a seam has to
// be written inside one of the pieces. The result is compared byte for byte with the table and
// must also come to 849 code points, so wording, punctuation and spacing all count.
constexpr std::string_view kHelpEnglish =
    "This is a game where you find the word suggested at the top in randomly mixed letters "
    "and drag it from the first letter to the last letter.\n\nClassic Mode: You can start "
    "the game with the desired theme and difficulty.Easy level is 8x8, normal level is "
    "10x10, difficult level is 12x12.The higher the difficulty, the more words you need to "
    "find.\n\nQuick Start: This mode randomly starts the theme and level of a classic "
    "mode.\n\nChallenge Mode: This mode must find the word shown at the top within the time "
    "limit.The higher the level, the more letters are show and the less time "
    "allowed.\n\nQuiz Mode: This mode finds the answer to the quiz shown above within the "
    "time limit.The number of characters for the answer is displayed, and if you don't know "
    "the answer, you can see a hint. The higher the level, the more letters are show and the "
    "less time allowed.";

// Walks the expected rows and the real table side by side, so a slot that is missing, added or
// moved fails as surely as a changed string. A new slot needs its row here at the same position as
// in the table.
TEST(UITextTable, EverySlotFillsItsLabelWithItsThreeStrings) {
    struct Row {
        std::string_view slot, label;
        // Indexed by language as the preference stores it: 0 English, 1 Korean, 2 Japanese.
        std::array<std::string_view, 3> text;
    };
    // In the order the labels are registered; the Tutorial row fills no label.
    const Row rows[] = {
        {"Text_UIScreenMain_Title",
         "UIScreenMain_Title",
         {"Word Search\nPuzzle Game", "Word Search\nPuzzle Game", "Word Search\nPuzzle Game"}},
        {"Text_UIScreenMain_Btn_Classic",
         "UIScreenMain_Btn_Classic",
         {"Classic\nMode", "클래식게임", "クラシック\nモード"}},
        {"Text_UIScreenMain_Btn_Quick",
         "UIScreenMain_Btn_Quick",
         {"Quick\nStart", "빠른시작", "クイック\nスタート"}},
        {"Text_UIScreenMain_Btn_Challenge",
         "UIScreenMain_Btn_Challenge",
         {"Challenge\nMode", "도전모드", "チャレンジ\nモード"}},
        {"Text_UIScreenMain_Btn_Quiz",
         "UIScreenMain_Btn_Quiz",
         {"Quiz\nMode", "퀴즈모드", "クイズ\nモード"}},
        {"Text_UIScreenMain_Btn_Language",
         "UIScreenMain_Btn_Language",
         {"Language", "언어설정", "言語設定"}},
        {"Text_UIScreenMain_Pop_Language_ENG",
         "UIScreenMain_Pop_Language_ENG",
         {"English", "영어", "英語"}},
        {"Text_UIScreenMain_Pop_Language_KOR",
         "UIScreenMain_Pop_Language_KOR",
         {"Korean", "한국어", "韓国語"}},
        {"Text_UIScreenMain_Pop_Language_JPN",
         "UIScreenMain_Pop_Language_JPN",
         {"Japanese", "일본어", "日本語"}},
        {"Text_UIScreenOption_Easy", "UIScreenOption_Easy", {"EASY", "쉬움", "かんたん"}},
        {"Text_UIScreenOption_Normal", "UIScreenOption_Normal", {"NORMAL", "보통", "ふつう"}},
        {"Text_UIScreenOption_Hard", "UIScreenOption_Hard", {"HARD", "어려움", "むずかしい"}},
        {"Text_UIScreenOption_Tutorial", "", {"TUTORIAL", "튜토리얼", "チュートリアル"}},
        {"Text_UIScreenGame_Challenge_Mode",
         "UIScreenGame_Challenge_Mode",
         {"Challenge Mode", "도전모드", "挑戦モード"}},
        {"Text_UIScreenGame_Quiz_Mode",
         "UIScreenGame_Quiz_Mode",
         {"Quiz Mode", "퀴즈모드", "クイズモード"}},
        {"Text_PopContinue_Title",
         "PopContinue_Title",
         {"Would you like to continue \n last game", "지난게임을 이어서 하시겠습니까?",
          "前のゲームをつづぎますか。"}},
        {"Text_PopContinue_Title_Theme", "PopContinue_Title_Theme", {"Category", "테마", "テーマ"}},
        {"Text_PopContinue_Title_Level",
         "PopContinue_Title_Level",
         {"Level", "난이도", "むずかしさ"}},
        {"Text_PopContinue_Btn_Yes", "PopContinue_Btn_Yes", {"Yes", "예", "はい"}},
        {"Text_PopContinue_Btn_No", "PopContinue_Btn_No", {"No", "아니요", "いいえ"}},
        {"Text_PopSetting_Title", "PopSetting_Title", {"Setting", "설정", "設定"}},
        {"Text_PopSetting_Btn_Sound", "PopSetting_Btn_Sound", {"Sound", "사운드", "サウンド"}},
        {"Text_PopSetting_Btn_Push",
         "PopSetting_Btn_Push",
         {"Push Alert", "푸쉬알림", "プッシュメッセージ"}},
        {"Text_PopSetting_Btn_Review", "PopSetting_Btn_Review", {"Review", "리뷰", "レビュー"}},
        {"Text_PopSetting_Btn_help", "PopSetting_Btn_Help", {"Help", "도움말", "ヘルプ"}},
        {"Text_PopSetting_Btn_Confirm", "PopSetting_Btn_Confirm", {"Close", "확인", "OK"}},
        {"Text_PopPause_Title", "PopPause_Title", {"Pause", "잠시멈춤", "パズ"}},
        {"Text_PopPause_Btn_Sound", "PopPause_Btn_Sound", {"Sound", "사운드", "サウンド"}},
        {"Text_PopPause_Btn_Push",
         "PopPause_Btn_Push",
         {"Push Alert", "푸쉬알림", "プッシュメッセージ"}},
        {"Text_PopPause_Btn_Review", "PopPause_Btn_Review", {"Review", "리뷰", "レビュー"}},
        {"Text_PopPause_Btn_Help", "PopPause_Btn_Help", {"Help", "도움말", "ヘルプ"}},
        {"Text_PopPause_Btn_Main", "PopPause_Btn_Main", {"Main", "메인", "メイン"}},
        {"Text_PopPause_Btn_Confirm", "PopPause_Btn_Confirm", {"HOME", "홈으로", "ホーム"}},
        {"Text_PopEnd_Title",
         "PopEnd_Title",
         {"Are you sure \n you want to exit?", "앱을 종료 하시겠습니까?",
          "ゲームを終了しましょうか。"}},
        {"Text_PopEnd_Yes", "PopEnd_Yes", {"Yes", "예", "はい"}},
        {"Text_PopEnd_No", "PopEnd_No", {"No", "아니요", "いいえ"}},
        {"Text_PopReview_Title",
         "PopReview_Title",
         {"Please write a review \n in this game!", "이 앱을 평가해주세요!",
          "このゲームを評価してください!"}},
        {"Text_PopReview_Yes", "PopReview_Yes", {"Yes", "예", "はい"}},
        {"Text_PopReview_No", "PopReview_No", {"No", "아니요", "いいえ"}},
        {"Text_PopFinishiClassic_Title",
         "PopFinishiClassic_Title",
         {"CLEAR!", "클리어!", "クリア!"}},
        {"Text_PopFinishiClassic_Btn_NewGame",
         "PopFinishiClassic_Btn_NewGame",
         {"New Game", "새로운게임", "新しいゲーム"}},
        {"Text_PopFinishiChallenge_Title",
         "PopFinishiChallenge_Title",
         {"GAME OVER", "게임오버", "ゲームオーバー"}},
        {"Text_PopFinishiChallenge_Btn_NewGame",
         "PopFinishiChallenge_Btn_NewGame",
         {"New Game", "재도전", "新しいゲーム"}},
        {"Text_PopFinishiQuiz_Title",
         "PopFinishiQuiz_Title",
         {"GAME OVER", "게임오버", "ゲームオーバー"}},
        {"Text_PopFinishiQuiz_Btn_NewGame",
         "PopFinishiQuiz_Btn_NewGame",
         {"New Game", "재도전", "新しいゲーム"}},
        {"Text_PopFinishiTutorial_Title",
         "PopFinishiTutorial_Title",
         {"Good Job \n Let's Play!", "와우! 잘 하셨어요. 이제 시작해 볼까요?",
          "とてもお上手でした。これから始めましょう!"}},
        {"Text_PopHint_Title",
         "PopHint_Title",
         {"Would you watch the ad and get three more hints?",
          "광고를 보시고 \n힌트 3개 더 얻어보세요!", "広告を見ればヒント3個が手に入ります。"}},
        {"Text_PopHint_Yes", "PopHint_Yes", {"Yes", "예", "はい"}},
        {"Text_PopHint_No", "PopHint_No", {"No", "아니요", "いいえ"}},
        {"Text_PopHelp_Title", "PopHelp_Title", {"HELP", "도움말", "ヘルプ"}},
        {"Text_PopHelp_Yes", "PopHelp_Yes", {"Close", "확인", "確認"}},
    };
    // Held by reference, because the lookup below is compared with the address of an element of
    // this very table.
    const auto& table = UITextTable();
    // Position in the table. It runs ahead of the row number by one once the help contents have
    // been passed.
    size_t at = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.slot));
        // The help contents are a slot of the table with no row above, so the position takes one
        // extra step to keep later rows aligned. The step is taken just before a row is compared,
        // which means the slot has to stand ahead of some listed row: as the very last slot it
        // would never be stepped over and the final count would be one short.
        if (table[at].slot == "Text_PopHelp_Contents") ++at;  // checked below
        ASSERT_LT(at, table.size());
        EXPECT_EQ(table[at].slot, row.slot);
        EXPECT_EQ(table[at].label, row.label);
        // The trace names the slot and the streamed number names the language, so a failure points
        // to a single string.
        for (int language = 0; language < 3; ++language)
            EXPECT_EQ(table[at].text[language], row.text[language]) << language;
        // The lookup must return the table's own element, not merely one with equal content. This
        // also ties the slot's name to this position: a same-named slot elsewhere that the lookup
        // reached first would give another address.
        ASSERT_EQ(FindUIText(row.slot), &table[at]);
        ++at;
    }
    // Catches slots left over after the last row, which the loop by itself would not notice.
    EXPECT_EQ(at, table.size());
    // An unknown slot name yields null, so callers have to test the result before using it.
    EXPECT_EQ(FindUIText("Text_Nothing"), nullptr);
}

// The help text is too long for the table of rows, so it is checked here by content, length and
// structure. English is compared in full; Korean and Japanese are held by their code point count
// and their opening paragraph, and Korean by its ending as well.
TEST(UITextTable, HelpTextsHoldFiveParagraphsInEachLanguage) {
    const UITextSlot* help = FindUIText("Text_PopHelp_Contents");
    // Fatal on null, since every check that follows reads through this pointer.
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->label, "PopHelp_Contents");
    EXPECT_EQ(help->text[0], kHelpEnglish);
    // The equality above would still hold if the constant and the table were edited alike; the
    // fixed count makes such a change show up.
    EXPECT_EQ(CodePoints(help->text[0]), 849u);

    const std::string_view korean = help->text[1];
    // Counted in code points because each Hangul syllable takes three bytes in UTF-8, so size()
    // would give a much larger number.
    EXPECT_EQ(CodePoints(korean), 413u);
    EXPECT_TRUE(
        korean.starts_with("랜덤으로 섞인 글자들 속에서 상단에 제시되는 단어를 찾아 첫 "
                           "글자부터 마지막 글자까지 드래그하여 맞추는 게임입니다.\n\n"));
    // The blank line in front of the mark belongs to this ending and not to the paragraphs, which
    // is why the count further down removes it first.
    EXPECT_TRUE(korean.ends_with(" \n\n v103")) << "the version mark closes the Korean text";

    const std::string_view japanese = help->text[2];
    EXPECT_EQ(CodePoints(japanese), 379u);
    EXPECT_TRUE(
        japanese.starts_with("ランダムな文字の中で上段に提示される単語を探して初文字から最後"
                             "の文字までドラッグして合わせるゲームです。\n\n"));

    // One paragraph on the play, then Classic, Quick start, Challenge and Quiz.
    for (int language = 0; language < 3; ++language) {
        // A view of its own for each round, so trimming it leaves the table's text untouched.
        std::string_view text = help->text[language];
        // The Korean ending contains a "\n\n" of its own, which would count as a fifth break. The
        // length is taken from the same literal that the ending was checked against, eight bytes.
        if (language == 1) text.remove_suffix(std::string_view(" \n\n v103").size());
        size_t breaks = 0;
        // Searching on from p + 2 steps over both newlines of a match. With p + 1 a run of three
        // newlines would count as two breaks instead of one.
        for (size_t p = text.find("\n\n"); p != std::string_view::npos;
             p = text.find("\n\n", p + 2))
            ++breaks;
        // Five paragraphs are separated by four breaks.
        EXPECT_EQ(breaks, 4u) << language;
    }
}

}  // namespace
}  // namespace lexora
