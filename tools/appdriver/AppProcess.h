// The real `lexora` binary as a child process, driven through its automation interface: commands
// go to its standard input, one answer line per command comes back from its standard output.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lexora {

class AppProcess {
  public:
    // Starts ${LEXORA_BINARY_DIR}/app/lexora with `args`; its standard error goes to `logFile`.
    AppProcess(const std::vector<std::string>& args, const std::string& logFile);
    // The same with another binary (the bot can drive any build of the app).
    AppProcess(const std::string& binary, const std::vector<std::string>& args,
               const std::string& logFile);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool Started() const { return pid > 0; }
    // Sends one command and returns its answer line ("" if the app went away).
    std::string Send(const std::string& command);
    // Sends one command without waiting for its answer (to kill the app in the middle of it).
    void Post(const std::string& command);
    // Closes its input and waits for it to end; the exit status (-1 if it did not exit normally).
    int Finish();
    // Ends it at once with SIGKILL, as a power cut or the system's task killer would.
    void Kill();
    pid_t Pid() const { return pid; }

    static std::string BinaryPath();

  private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string pending;  // read past the last answer
};

}  // namespace lexora
