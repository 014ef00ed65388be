/*
 * Turns the game's requests into desktop actions: shared text goes to the clipboard, links go to a
 * hook or a spawned program, and toasts end in one display queue. A toast shown through the
 * application context is first stored there under a mutex, and CollectToasts later moves it to the
 * queue and the history; the runtime's own toasts skip that step. Only the context's list is
 * locked, so the queue, the history, the clipboard text and the list of openers must be used from
 * one thread.
 */
#include "platform/device/desktop/DesktopRuntime.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/device/Intent.h"
#include "platform/engine/core/Log.h"

extern char** environ;

namespace lexora {

// The application context: toasts shown on the UI thread wait here for the game's thread.
class DesktopRuntime::Context final : public ApplicationContext {
  public:
    // May run on the UI thread while the game's thread is in Take, so both hold the same lock.
    void ShowToast(const std::string& text, ToastLength length) override {
        std::lock_guard lock(mutex);
        shown.push_back({text, length});
    }
    std::vector<ToastRequest> Take() {
        std::lock_guard lock(mutex);
        // The exchange leaves an empty list behind, so each toast is handed over once.
        return std::exchange(shown, {});
    }

  private:
    std::mutex mutex;
    std::vector<ToastRequest> shown;
};

class DesktopRuntime::DesktopActivity final : public Activity {
  public:
    explicit DesktopActivity(DesktopRuntime& runtime) : runtime(runtime) {}

    // The only intent the game sends is "share this text"; on the desktop it lands on the
    // clipboard, and a toast says so since there is no share sheet to see.
    void startActivity(const Intent& intent) override {
        if (intent.action != Intent::ACTION_SEND || intent.type != "text/plain") {
            Log::Warning("[DesktopRuntime] No app on this desktop handles the intent " +
                         intent.action + " (" + intent.type + ").");
            return;
        }
        const std::string text = intent.GetExtra(Intent::EXTRA_TEXT);
        runtime.clipboard = text;
        // The runtime's own copy is set with or without this hook, so Clipboard() reports the
        // shared text even when no system clipboard is attached.
        if (runtime.options.systemClipboard) runtime.options.systemClipboard(text);
        runtime.ShowSystemToast("Copied the invitation to the clipboard.");
    }
    void runOnUiThread(std::function<void()> runnable) override {
        runtime.uiThread->Post(std::move(runnable));
    }
    ApplicationContext& getApplicationContext() override { return *runtime.context; }

  private:
    DesktopRuntime& runtime;
};

// The activity only stores the reference to the runtime here, while the members after it are still
// unbuilt; it uses them once an intent or a step arrives.
DesktopRuntime::DesktopRuntime(Options options)
    : options(std::move(options)),
      context(std::make_unique<Context>()),
      activity(std::make_unique<DesktopActivity>(*this)),
      uiThread(std::make_unique<UiThread>()) {}

DesktopRuntime::~DesktopRuntime() {
    uiThread.reset();  // its steps may still reach the context
    // Does not wait: an opener that is still running is left to run on.
    ReapOpeners();
}

Activity& DesktopRuntime::CurrentActivity() {
    return *activity;
}

std::optional<std::string> DesktopRuntime::DesktopUrlFor(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    // The scheme may hold letters, digits, '+', '-' and '.', so "my app:x" is refused at the
    // space.
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return std::nullopt;
    const std::string scheme = url.substr(0, colon);
    if (scheme == "market") {
        // The store app's links have web pages of the same shape, which a desktop can open.
        static constexpr std::string_view kPrefix = "market://";
        // The prefix is cut off by its length below, so "market:" without the two slashes must
        // stop here.
        if (url.rfind(kPrefix, 0) != 0) return std::nullopt;
        const std::string rest = url.substr(kPrefix.size());
        // "details?id=x" becomes "apps/details?id=x" under the store's web address, while
        // "search?q=x" is appended as it stands.
        const char* section = rest.rfind("details?", 0) == 0 ? "apps/" : "";
        return "https://play.google.com/store/" + std::string(section) + rest;
    }
    // The schemes are compared exactly, in lower case; a file link, for example, gives none and
    // OpenUrl logs it as refused.
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return std::nullopt;
    return url;
}

void DesktopRuntime::OpenUrl(const std::string& url) {
    // Openers that have ended are collected before another starts, so they do not pile up as
    // zombie processes.
    ReapOpeners();
    const std::optional<std::string> target = DesktopUrlFor(url);
    if (!target) {
        Log::Warning("[DesktopRuntime] Not a link the desktop opens: \"" + url + "\"");
        return;
    }
    if (options.linkOpener) {
        // The record keeps the link as the game gave it, while the opener gets the converted
        // target.
        openedUrls.push_back(url);
        Log::Info("[DesktopRuntime] Opening " + *target);
        options.linkOpener(*target);
        return;
    }
    if (options.urlOpener.empty()) {
        // No opener (a headless run): the link is recorded, as if opened, and nothing starts.
        openedUrls.push_back(url);
        Log::Info("[DesktopRuntime] Not opening (no link opener): " + *target);
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build opens links through linkOpener.
    Log::Error("[DesktopRuntime] Cannot start the link opener \"" + options.urlOpener +
               "\" in a browser.");
#else
    // The link is one argument of the opener itself: no shell ever reads it.
    std::string program = options.urlOpener;
    // The argument array needs writable char pointers, so both strings are copied into locals that
    // last through the call.
    std::string argument = *target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // Looks the program up on PATH and returns the error number itself instead of setting errno,
    // hence strerror(rc) below.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("[DesktopRuntime] Cannot start the link opener \"" + program +
                   "\": " + std::strerror(rc));
        return;
    }
    openers.push_back(pid);
    openedUrls.push_back(url);
    Log::Info("[DesktopRuntime] Opening " + *target);
#endif
}

void DesktopRuntime::ReapOpeners() {
    std::erase_if(openers, [this](pid_t pid) {
        int status = 0;
        // WNOHANG makes this return 0 at once for a running child, so the game's thread does not
        // stall on a slow opener.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;  // still running
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning("[DesktopRuntime] The link opener \"" + options.urlOpener +
                         "\" failed with exit code " + std::to_string(WEXITSTATUS(status)) + ".");
        else if (r == pid && WIFSIGNALED(status))
            Log::Warning("[DesktopRuntime] The link opener \"" + options.urlOpener +
                         "\" was killed by signal " + std::to_string(WTERMSIG(status)) + ".");
        // Reached for a normal exit, a signal and a failed waitpid (-1) alike: none of these pids
        // can be waited for again.
        return true;
    });
}

void DesktopRuntime::CollectToasts() {
    // Without this wait, a toast posted just before could still be on its way and would miss the
    // Take below.
    uiThread->WaitIdle();
    for (ToastRequest& t : context->Take()) {
        // The history copies the text first, because the next line moves it away.
        toastHistory.push_back(t.text);
        display.push_back(std::move(t));
    }
}

void DesktopRuntime::ShowSystemToast(std::string text) {
    toastHistory.push_back(text);
    display.push_back({std::move(text), ToastLength::Short});
}

std::optional<ToastRequest> DesktopRuntime::NextToast() {
    if (display.empty()) return std::nullopt;
    ToastRequest t = std::move(display.front());
    display.pop_front();
    return t;
}

// A prefix counts only when no letter follows it: "ko" and "ko_KR" give Korean, but in "kok_IN"
// the third character is a letter, so the result is Other.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    auto starts = [&](std::string_view p) {
        return locale.size() >= p.size() && locale.substr(0, p.size()) == p &&
               (locale.size() == p.size() ||
                !std::isalpha(static_cast<unsigned char>(locale[p.size()])));
    };
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("ja")) return SystemLanguage::Japanese;
    return SystemLanguage::Other;
}

}  // namespace lexora
