// The automation command parser: every line gets exactly one answer (at once, or after the frames
// it waits for), and nothing it is fed crashes the session.
#include "FuzzInput.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"

using namespace lexora;

namespace {

class NoShots final : public AutomationHost {
  public:
    bool SaveScreenshot(const std::string&, std::string* error) override {
        *error = "no screenshots here";
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    Engine engine;
    engine.SetScreenSize({360, 640});
    Element& canvas = engine.CreateElement("Canvas");
    canvas.AddComponent<Canvas>();
    Element& b = engine.CreateElement("Button", &canvas);
    b.SetSizeDelta({200, 100});
    b.AddComponent<Image>().raycastTarget = true;
    b.AddComponent<Button>();
    NoShots host;
    AutomationSession session(engine, host);
    session.AddCommand("device", [](const std::vector<std::string_view>& words) {
        return std::string(words.size() == 3 ? "ok" : "error: expected: device WHAT on|off");
    });

    std::string_view text = fuzz::AsText(data, size);
    int lines = 0;
    while (!text.empty() && lines < 64) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lines;
        std::optional<std::string> answer = session.Begin(line);
        // A wait answers after its frames; run a bounded number of them.
        for (int frame = 0; !answer && session.Waiting() && frame < 120; ++frame) {
            engine.Tick(1.0f / 60);
            answer = session.AfterFrame(1.0f / 60);
        }
        if (answer) {
            fuzz::Require(answer->find('\n') == std::string::npos, "an answer is one line");
            fuzz::Require(answer->size() < 4096 || answer->front() == '{',
                          "an error answer stays short");
        } else {
            fuzz::Require(session.Waiting(), "no answer only while waiting for frames");
            return 0;  // a long wait: the rest of the input would wait behind it
        }
        if (session.QuitRequested()) return 0;
    }
    return 0;
}
