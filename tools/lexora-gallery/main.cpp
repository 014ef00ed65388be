// Makes the pictures of docs/gallery: the real app, headless at 720 x 1280, played through taps,
// drags and the back key only, with a picture saved at each screen and popup. Every screen and
// popup in English; the main, option and game screens, the language list and the slot in Korean
// and Japanese (every screen and popup in those too with --every-language, to check that their
// texts fit). With --themes: every screen and popup in every language, in each theme with large
// text, each picture with NAME.texts.json beside it: the texts on show on its top layer, their
// rects in frame pixels and the contrast they must reach (for lexora-contrast).
//
//   lexora-gallery [--every-language | --themes] OUTPUT_FOLDER
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppDriver.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

// The game's numbers the gallery taps and waits for, as the state reports them.
struct Popup {
    enum : int {
        Pause = 2,
        Exit = 3,
        ClassicComplete = 5,
        ChallengeResult = 6,
        QuizResult = 7,
        TutorialComplete = 8,
        NoHints = 10,
        Calendar = 13,
        Statistics = 14
    };
};
struct Mode {  // the main screen's mode buttons
    enum : int { Classic = 0, QuickStart = 1, Challenge = 2, Quiz = 3 };
};
using appdriver::AppDriver;
using appdriver::Squeeze;
using appdriver::StateView;
using nlohmann::json;

class Session {
  public:
    Session(const fs::path& out, const fs::path& data, std::vector<std::string> extra = {},
            std::string suffix = "", double goal = 0)
        : out(out),
          suffix(std::move(suffix)),
          goal(goal),
          app(Args(data, std::move(extra)),
              (data.parent_path() / (data.filename().string() + ".log")).string()) {
        if (!app.Started()) throw std::runtime_error("the app did not start");
    }
    ~Session() {
        app.Send("quit");
        app.Finish();
    }

    StateView State() {
        std::optional<StateView> s = app.State();
        if (!s) throw std::runtime_error("the app answered no state");
        return std::move(*s);
    }
    void Wait(double seconds) { app.Wait(seconds); }
    // Runs game time until `done` holds; boards made on the worker thread are waited for too.
    void WaitFor(const std::function<bool(const StateView&)>& done, const std::string& what,
                 double seconds = 60) {
        if (!app.AdvanceUntil(done, seconds))
            throw std::runtime_error("waited in vain for " + what);
    }
    // Play has begun and the screen has stopped zooming in, so the cells hold still under a drag.
    void WaitForPlay() {
        WaitFor([](const StateView& s) { return s.BoardState() == "BoardActive" && !s.Paused(); },
                "play to begin");
        Wait(0.7);
    }
    void WaitForPopup(int index) {
        WaitFor([index](const StateView& s) { return s.PopupOpen(index); },
                "popup " + std::to_string(index), 200);
    }

    void Tap(const std::string& handler, std::optional<int> arg = std::nullopt) {
        if (!app.TapButton(handler, arg))
            throw std::runtime_error("no clickable button for " + handler);
    }
    // Leaving a finished game may bring up a full-screen ad; the player closes it.
    void CloseAdIfShown() {
        Wait(0.3);
        if (State().Device().value("interstitial", false)) Tap("OnClick_CloseInterstitial");
    }
    void Back() { app.Back(); }

    // Drags over one placed word, first letter to last.
    void Find(const std::string& word) {
        const StateView s = State();
        const auto placement = s.Placement(word);
        if (!placement || !app.DragCells(s, placement->first, placement->second))
            throw std::runtime_error("no placement for " + word);
    }
    // Finds `count` words of the board (all of them when negative), in the order a one-at-a-time
    // mode asks for them.
    void FindWords(int count = -1) {
        for (int n = 0; count < 0 || n < count; ++n) {
            const StateView s = State();
            if (s.BoardState() != "BoardActive") return;
            std::string next = s.Game().value("sequentialWord", "");
            if (next.empty()) {
                for (const json& w : s.Game()["usedWords"]) {
                    bool found = false;
                    for (const json& f : s.Game()["found"])
                        found |= Squeeze(f.get<std::string>()) == Squeeze(w.get<std::string>());
                    if (!found) {
                        next = w;
                        break;
                    }
                }
            }
            if (next.empty()) return;
            Find(next);
        }
    }

    void Shot(const std::string& name) {
        const fs::path file = out / (name + suffix + ".png");
        if (app.Send("shot " + file.string()) != "ok")
            throw std::runtime_error("no picture " + name);
        std::cout << file.filename().string() << "\n";
        if (goal > 0) WriteTexts(out / (name + suffix + ".texts.json"));
    }

  private:
    static std::vector<std::string> Args(const fs::path& data, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--automation", "--width",   "720",
                                      "--height",   "1280",         "--network", "on",
                                      "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // The texts a player reads in the picture: on its top layer (the newest open popup, else the
    // screens), fully opaque, with something written; and the ad banner, drawn over everything.
    void WriteTexts(const fs::path& file) {
        const StateView s = State();
        const json& tree = s.Raw()["tree"];
        const json* popups = appdriver::FindPath(tree, "Canvas/Popups");
        const json* top = nullptr;
        if (popups && popups->contains("children"))
            for (const json& p : (*popups)["children"])
                if (p.value("active", false)) top = &p;
        // The game screen's own overlays (the loading veil, the countdown, the level-up banner)
        // cover the board the same way.
        if (!top)
            for (const char* overlay :
                 {"Canvas/Screens/Game/Loading", "Canvas/Screens/Game/Popup_Ready",
                  "Canvas/Screens/Game/Popup_LevelUp"})
                if (const json* o = appdriver::FindPath(tree, overlay);
                    o && o->value("active", false))
                    top = o;
        // A reel shows its middle label; those above and below roll past under a fade.
        auto onReel = [](const json& window, const json& r) {
            const double top = window["rect"][1], h = window["rect"][3];
            const double y = r[1].get<double>() + r[3].get<double>() / 2;
            return y > top + h / 3 && y < top + 2 * h / 3;
        };
        json texts = json::array();
        // What a list's mask cuts off is not on show.
        auto inside = [](const json* clip, const json& r) {
            if (!clip) return true;
            const json& c = (*clip)["rect"];
            const double x = r[0].get<double>() + r[2].get<double>() / 2;
            const double y = r[1].get<double>() + r[3].get<double>() / 2;
            return x > c[0].get<double>() && x < c[0].get<double>() + c[2].get<double>() &&
                   y > c[1].get<double>() && y < c[1].get<double>() + c[3].get<double>();
        };
        std::function<void(const json&, float, bool, const json*, const json*)> visit =
            [&](const json& n, float alpha, bool onTop, const json* reel, const json* clip) {
                if (!n.value("active", false)) return;
                alpha *= n.value("alpha", 1.0f);
                if (&n == top) onTop = true;
                const std::string name = n.value("name", "");
                // Below an open popup only the banner is read, which is drawn over everything.
                if (name == "Device") onTop = true;
                if (name.ends_with("Window")) reel = &n;
                if (name == "Viewport" || name == "CategoryView") clip = &n;
                if (n.contains("text") && alpha > 0.99f && onTop) {
                    const std::string text = n["text"];
                    const json& r = n["rect"];
                    if (text.find_first_not_of(" \n") != std::string::npos && r[2] > 4 &&
                        r[3] > 4 && (!reel || onReel(*reel, r)) && inside(clip, r))
                        texts.push_back({{"text", text}, {"rect", r}, {"goal", goal}});
                }
                if (n.contains("children"))
                    for (const json& c : n["children"]) visit(c, alpha, onTop, reel, clip);
            };
        visit(tree, 1, top == nullptr, nullptr, nullptr);
        std::ofstream(file) << texts.dump(1) << "\n";
    }

    fs::path out;
    std::string suffix;  // "_dark" ...
    double goal;         // the contrast the texts must reach; 0: no texts written
    AppDriver app;
};

// Found words float off the board for a while; pictures wait until they have gone.
constexpr double kSettle = 2.5;

// The system language a first start takes its texts from.
constexpr const char* kLocales[] = {"en_US.UTF-8", "ko_KR.UTF-8", "ja_JP.UTF-8"};

// A first start on a system in `language`: the Tutorial, then every screen and popup. With a
// theme, in that theme with large text.
void Everything(const fs::path& out, const fs::path& data, int language, const std::string& t,
                const std::string& theme = "") {
    ::setenv("LC_ALL", kLocales[language], 1);
    if (!theme.empty()) {
        fs::create_directories(data);
        std::ofstream(data / "display.json")
            << json{{"textSize", "large"}, {"theme", theme}}.dump() << "\n";
    }
    Session s(out, data, {}, theme.empty() ? "" : "_" + theme,
              theme.empty()         ? 0
              : theme == "contrast" ? 7.0
                                    : 4.5);
    s.WaitForPlay();
    s.Wait(1.0);
    s.Shot("game_tutorial_" + t);
    s.FindWords();
    s.WaitForPopup(Popup::TutorialComplete);
    s.Wait(kSettle);
    s.Shot("pop_tutorial_" + t);
    s.Tap("OnMainMenuButtonClicked", Popup::TutorialComplete);
    s.WaitFor([](const StateView& v) { return v.Screen() == "main" && v.Popups().empty(); },
              "the main screen");
    s.Wait(0.7);
    s.Shot("main_" + t);

    s.Tap("OnClick_Language");
    s.Wait(0.5);
    s.Shot("language_" + t);
    s.Tap("OnClick_Language_Select", language);
    s.Wait(0.5);

    s.Tap("Onclick_Setting_Open");
    s.Wait(0.5);
    s.Shot("pop_setting_" + t);
    s.Tap("Onclick_Review");
    s.Wait(0.5);
    s.Shot("pop_review_" + t);
    s.Tap("Onclick_Review_No");
    s.Wait(0.4);
    s.Tap("Onclick_Help");
    s.Wait(0.5);
    s.Shot("pop_help_" + t);
    s.Back();
    s.Wait(0.4);
    s.Tap("Onclick_Display");
    s.Wait(0.5);
    s.Shot("pop_display_" + t);
    s.Back();
    s.Wait(0.4);
    s.Back();
    s.Wait(0.4);
    s.Back();
    s.WaitForPopup(Popup::Exit);
    s.Wait(0.5);
    s.Shot("pop_exit_" + t);
    s.Tap("Onclick_Close", Popup::Exit);
    s.Wait(0.4);

    // Quick start: the reels as they stop, then the Classic board it draws.
    s.Tap("OnClick_StartButton", Mode::QuickStart);
    s.Wait(2.7);
    s.Shot("slot_" + t);
    s.WaitFor([](const StateView& v) { return v.Screen() == "game" && v.Popups().empty(); },
              "the drawn game");
    s.WaitForPlay();
    s.Tap("OnClick_Pause");
    s.Wait(0.4);
    s.Tap("Onclick_Main");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main" && v.Popups().empty(); },
              "the main screen");
    s.CloseAdIfShown();

    // Classic through the option screen: normal difficulty, celebrities.
    s.Tap("OnClick_StartButton", Mode::Classic);
    s.Wait(0.8);
    s.Shot("option_" + t);
    s.Tap("OnClick_Select_Category", 2);
    s.WaitForPlay();
    s.FindWords(2);
    s.Wait(kSettle);
    s.Shot("game_classic_" + t);
    s.Tap("OnClick_Pause");
    s.Wait(0.5);
    s.Shot("pop_pause_" + t);
    s.Tap("Onclick_Close", Popup::Pause);
    s.Wait(0.4);
    s.FindWords();
    s.WaitForPopup(Popup::ClassicComplete);
    s.Wait(kSettle);
    s.Shot("pop_complete_" + t);
    s.Tap("OnMainMenuButtonClicked", Popup::ClassicComplete);
    s.CloseAdIfShown();
    s.Wait(0.7);

    // Challenge: the countdown, a cleared level, then a time-out with a new record.
    s.Tap("OnClick_StartButton", Mode::Challenge);
    s.WaitFor([](const StateView& v) { return v.BoardState() == "BoardActive"; }, "a board");
    s.Wait(0.8);
    s.Shot("game_challenge_ready_" + t);
    s.WaitForPlay();
    s.Wait(0.5);
    s.Shot("game_challenge_" + t);
    s.FindWords();
    s.Wait(1.0);
    s.Shot("game_levelup_" + t);
    s.WaitForPlay();
    s.WaitForPopup(Popup::ChallengeResult);
    s.Wait(0.5);
    s.Shot("pop_challenge_" + t);
    s.Tap("OnMainMenuButtonClicked", Popup::ChallengeResult);
    s.CloseAdIfShown();
    s.Wait(0.7);

    // Quiz: its board, the hints used up, the offer of more, and the result.
    s.Tap("OnClick_StartButton", Mode::Quiz);
    s.WaitForPlay();
    s.Wait(0.5);
    s.Shot("game_quiz_" + t);
    // One hint per question: each is spent, then its answer found.
    for (int i = 0; i < 3; ++i) {
        s.Tap("BtnHint");
        s.Wait(0.5);
        s.FindWords(1);
        s.Wait(0.5);
    }
    s.Wait(kSettle);
    s.Tap("BtnHint");
    s.WaitForPopup(Popup::NoHints);
    s.Wait(0.5);
    s.Shot("pop_hint_" + t);
    s.Tap("Onclick_Close", Popup::NoHints);
    s.WaitForPopup(Popup::QuizResult);
    s.Wait(0.5);
    s.Shot("pop_quiz_" + t);
}

// Korean (1) or Japanese (2), picked in the language list after skipping the Tutorial.
void Menus(const fs::path& out, const fs::path& data, int language, const std::string& t) {
    ::setenv("LC_ALL", kLocales[0], 1);
    Session s(out, data);
    s.WaitForPlay();
    s.Tap("OnClicked_Skip");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main"; }, "the main screen");
    s.Wait(0.7);
    s.Tap("OnClick_Language");
    s.Wait(0.5);
    s.Tap("OnClick_Language_Select", language);
    s.Wait(0.5);
    s.Shot("main_" + t);
    s.Tap("OnClick_Language");
    s.Wait(0.5);
    s.Shot("language_" + t);
    s.Tap("PopupLanguage_CLose");
    s.Wait(0.5);

    s.Tap("OnClick_StartButton", Mode::QuickStart);
    s.Wait(2.7);
    s.Shot("slot_" + t);
    s.WaitFor([](const StateView& v) { return v.Screen() == "game" && v.Popups().empty(); },
              "the drawn game");
    s.WaitForPlay();
    s.Tap("OnClick_Pause");
    s.Wait(0.4);
    s.Tap("Onclick_Main");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main" && v.Popups().empty(); },
              "the main screen");
    s.CloseAdIfShown();

    // Classic: easy difficulty, brands.
    s.Tap("OnClick_StartButton", Mode::Classic);
    s.Wait(0.8);
    s.Shot("option_" + t);
    s.Tap("OnClick_Select_Level", 0);
    s.Wait(0.4);
    s.Tap("OnClick_Select_Category", 1);
    s.WaitForPlay();
    s.FindWords(2);
    s.Wait(kSettle);
    s.Shot("game_classic_" + t);
    s.Tap("OnClick_Pause");
    s.Wait(0.4);
    s.Tap("Onclick_Main");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main" && v.Popups().empty(); },
              "the main screen");
    s.CloseAdIfShown();
    s.Wait(0.7);

    s.Tap("OnClick_StartButton", Mode::Challenge);
    s.WaitForPlay();
    s.Wait(0.5);
    s.Shot("game_challenge_" + t);
}

// The daily puzzle on a fixed day (so its board and calendar are the same on every run): its
// calendar, the board, the solved day, the main screen's tile, the statistics and the
// achievements list.
void Daily(const fs::path& out, const fs::path& data, int language, const std::string& t) {
    ::setenv("LC_ALL", kLocales[0], 1);
    Session s(out, data, {"--today", "2026-12-25", "--ad-fill", "off"});
    s.WaitForPlay();
    s.Tap("OnClicked_Skip");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main"; }, "the main screen");
    s.Wait(0.7);
    if (language != 0) {
        s.Tap("OnClick_Language");
        s.Wait(0.5);
        s.Tap("OnClick_Language_Select", language);
        s.Wait(0.7);
    }
    s.Tap("OnClick_Daily");
    s.Wait(0.5);
    s.Shot("pop_calendar_" + t);
    s.Tap("OnClick_Action");
    s.WaitForPlay();
    s.FindWords(4);
    s.Wait(kSettle);
    s.Shot("game_daily_" + t);
    s.FindWords();
    s.WaitForPopup(Popup::Calendar);
    s.Wait(0.5);
    s.Shot("pop_calendar_solved_" + t);
    s.Tap("OnClick_Close");
    s.Wait(0.4);
    s.Tap("OnClick_Pause");
    s.Wait(0.4);
    s.Tap("Onclick_Main");
    s.WaitFor([](const StateView& v) { return v.Screen() == "main" && v.Popups().empty(); },
              "the main screen");
    s.Wait(2.5);  // past the unlock toasts
    s.Shot("main_daily_" + t);
    s.Tap("OnClick_Open");
    s.WaitForPopup(Popup::Statistics);
    s.Wait(0.5);
    s.Shot("pop_statistics_" + t);
    s.Tap("OnClick_Close");
    s.Wait(0.4);
    s.Tap("ShowAchievement");
    s.Wait(0.5);
    s.Shot("achievements_" + t);
    s.Tap("OnClick_CloseAchievements");
}

}  // namespace
}  // namespace lexora

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const bool everyLanguage = argc == 3 && std::string(argv[1]) == "--every-language";
    const bool themes = argc == 3 && std::string(argv[1]) == "--themes";
    if (argc != 2 && !everyLanguage && !themes) {
        std::cerr << "usage: lexora-gallery [--every-language | --themes] OUTPUT_FOLDER\n"
                     "  --every-language  every screen and popup in Korean and Japanese too\n"
                     "  --themes          every screen and popup in every language, in each theme\n"
                     "                    with large text, and the texts each picture shows\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[argc - 1]);
    const fs::path work =
        fs::temp_directory_path() / ("lexora-gallery-" + std::to_string(getpid()));
    const char* locale = std::getenv("LC_ALL");
    const std::string savedLocale = locale ? locale : "";
    int status = 0;
    try {
        fs::create_directories(out);
        fs::remove_all(work);
        const char* tags[] = {"en", "ko", "ja"};
        for (int language = 0; language < 3 && themes; ++language)
            for (const char* theme : {"light", "dark", "contrast"})
                lexora::Everything(out, work / (std::string(tags[language]) + "-" + theme),
                                   language, tags[language], theme);
        for (int language = 0; language < 3 && !themes; ++language) {
            fs::create_directories(work / tags[language]);
            if (language == 0 || everyLanguage)
                lexora::Everything(out, work / tags[language], language, tags[language]);
            else
                lexora::Menus(out, work / tags[language], language, tags[language]);
            fs::create_directories(work / (std::string(tags[language]) + "-daily"));
            lexora::Daily(out, work / (std::string(tags[language]) + "-daily"), language,
                          tags[language]);
        }
        fs::remove_all(work);
    } catch (const std::exception& e) {
        std::cerr << "lexora-gallery: " << e.what() << " (app logs in " << work.string() << ")\n";
        status = 1;
    }
    if (locale)
        ::setenv("LC_ALL", savedLocale.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    return status;
}
