#include "platform/engine/io/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// flock() on a file beside the data file, not on it: the data file is replaced by a rename at
// every write, and a lock on the old one would guard nothing.
class LockGuard {
  public:
    explicit LockGuard(const std::filesystem::path& data) {
        const std::string path = data.string() + ".lock";
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A read-only folder: the write that follows fails and says so.
            return;
        }
        const auto until = std::chrono::steady_clock::now() + SharedFile::kLockWait;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= until) {
                Log::Warning("[SharedFile] Writing " + data.filename().string() +
                             " without its lock (" +
                             (errno == EWOULDBLOCK ? std::string("another game holds it")
                                                   : std::string(std::strerror(errno))) +
                             ").");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LockGuard() {
        if (fd >= 0) ::close(fd);  // closing lets the lock go
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

  private:
    int fd = -1;
};

}  // namespace

SharedFile::SharedFile(std::filesystem::path f, size_t maxBytes)
    : file(std::move(f)), maxBytes(maxBytes) {}

bool SharedFile::Update(const Merge& merge, std::string* error) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    LockGuard lock(file);
    const std::optional<std::string> text = merge(ReadRegularFile(file, maxBytes));
    if (!text) return true;
    return WriteFileAtomically(file, *text, error);
}

std::optional<std::filesystem::path> SharedFile::KeepAside(const std::filesystem::path& file,
                                                           std::string_view text,
                                                           std::string* error) {
    std::filesystem::path aside = file;
    aside += ".damaged";
    if (!WriteFileAtomically(aside, std::string(text), error)) return std::nullopt;
    return aside;
}

}  // namespace lexora
