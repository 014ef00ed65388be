/*
 * Runs a program as a child process and talks to it over two pipes. The constructor forks and
 * connects the pipes, Send and Post write command lines, and Send takes answers out of the buffer
 * `pending`. Finish closes the pipes and collects the exit status; Kill and the destructor send
 * SIGKILL first and then rely on it. After Finish the descriptors and the pid are -1, so Send
 * returns "" and another Finish returns -1.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lexora {

std::string AppProcess::BinaryPath() {
    return std::string(LEXORA_BINARY_DIR) + "/app/lexora";
}

AppProcess::AppProcess(const std::vector<std::string>& args, const std::string& logFile)
    : AppProcess(BinaryPath(), args, logFile) {}

namespace {

// LEXORA_DISPLAY_SETTINGS holds a display file's text: a run without one of its own starts with
// it, so a whole suite can be run again, say with reduced motion, unchanged.
void SeedDisplaySettings(const std::vector<std::string>& args) {
    const char* seed = std::getenv("LEXORA_DISPLAY_SETTINGS");
    if (!seed || !*seed) return;
    // Stopping one short of the end keeps args[i + 1] valid when "--data-dir" is the last
    // argument.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--data-dir") continue;
        const std::filesystem::path dir = args[i + 1];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / "display.json";
        if (!std::filesystem::exists(file, ec)) std::ofstream(file) << seed;
    }
}

}  // namespace

AppProcess::AppProcess(const std::string& binary, const std::vector<std::string>& args,
                       const std::string& logFile) {
    // Must come before the fork, so that the file is there when the app starts.
    SeedDisplaySettings(args);
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]), close(in[1]);
        return;
    }
    // The pointers borrow from `binary` and `args`, which outlive the exec; execv needs the
    // closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) dup2(log, 2);
        // If the child kept its copy of in[1], its input would never reach end of file when the
        // parent closes its own end.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        execv(binary.c_str(), argv.data());
        // _exit skips the exit handlers and stream buffers copied from the parent, which must run
        // or be flushed only there.
        _exit(127);
    }
    close(in[0]);
    // While the parent holds this write end, read cannot report end of file after the child has
    // gone.
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    signal(SIGPIPE, SIG_IGN);  // a crashed app must fail the test, not kill it
}

AppProcess::~AppProcess() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        Finish();
    }
}

std::string AppProcess::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (toChild < 0 ||
        write(toChild, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return "";
    while (true) {
        // One read can bring several lines: from "ok\nok\n" this call takes the first and leaves
        // the second in `pending`.
        if (const size_t nl = pending.find('\n'); nl != std::string::npos) {
            std::string answer = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            return answer;
        }
        // Generous: a slow CI machine may take a while for a long wait, but never forever.
        pollfd p{fromChild, POLLIN, 0};
        if (poll(&p, 1, 120000) <= 0) return "";
        char buf[65536];
        const ssize_t n = read(fromChild, buf, sizeof buf);
        if (n <= 0) return "";
        pending.append(buf, static_cast<size_t>(n));
    }
}

void AppProcess::Post(const std::string& command) {
    const std::string line = command + "\n";
    // The answer stays unread, and a later Send would take it for its own.
    if (toChild >= 0) (void)!write(toChild, line.data(), line.size());
}

void AppProcess::Kill() {
    if (pid > 0) kill(pid, SIGKILL);
    Finish();
}

int AppProcess::Finish() {
    // End of input is the child's cue to quit; the wait below has no time limit.
    if (toChild >= 0) close(toChild), toChild = -1;
    if (fromChild >= 0) close(fromChild), fromChild = -1;
    if (pid <= 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lexora
