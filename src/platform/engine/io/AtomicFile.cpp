/*
 * Reads and replaces small files with plain POSIX calls. A read opens the path first and then
 * judges the open descriptor, so the file that was checked is the file that is read. A write
 * passes through a temporary file, fsync, rename and a flush of the folder, in that order, and
 * only then sweeps up what earlier writers left.
 */
#include "platform/engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

namespace lexora {
namespace {

// write may take only part of the data, so the loop drops what was taken and offers the rest: if 4
// of 10 bytes go out, the next call gets 6. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A writer killed between creating its temporary file and the rename leaves the file behind.
// Old ones are swept after a later write; a young one may belong to another window writing now.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // Must match the template in WriteFileAtomically: display.json gives names such as
    // display.json.tmp.aB3xYz.
    const std::string prefix = file.filename().string() + ".tmp.";
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // The body's calls share ec, but increment sets it afresh before the condition looks at it, so
    // a file that vanishes during the sweep is skipped and does not end the loop.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !it->is_regular_file(ec)) continue;
        const auto written = it->last_write_time(ec);
        if (!ec && now - written > std::chrono::minutes(10)) fs::remove(it->path(), ec);
    }
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileRead out;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Missing is kept apart because callers may treat it as normal, as
        // DisplaySettingsFile::Load does.
        out.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Unreadable;
        out.error = std::strerror(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = FileRead::Status::NotRegular;
        out.error = "not a regular file";
        return out;
    }
    // Refuses by the recorded size before anything is read; the loop below checks what really
    // arrives.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        out.status = FileRead::Status::TooLarge;
        out.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    // Read one byte past the cap so a file that grows while we read is caught as well.
    std::string text;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = FileRead::Status::Unreadable;
            out.error = std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        text.append(buffer.data(), static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            out.status = FileRead::Status::TooLarge;
            out.error = "larger than " + std::to_string(maxBytes) + " bytes";
            return out;
        }
    }
    ::close(fd);
    out.status = FileRead::Status::Ok;
    out.text = std::move(text);
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string* error) {
    auto fail = [&](const std::string& what) {
        // Reads errno late, so each failure path restores the errno of the call that failed before
        // coming here.
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    // An error here is not reported by itself: without the folder, mkstemp fails next and gives
    // the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The same folder means the same filesystem, which rename needs. mkstemp replaces the X's in
    // place, so tmp then holds the real name.
    std::string tmp = file.string() + ".tmp.XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a temporary file beside " + file.string());
    ::fchmod(fd, 0644);
    // The data must be on disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tmp.c_str());
        errno = savedErrno;
        return fail("cannot write " + file.string());
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tmp.c_str());
        errno = renameErrno;
        return fail("cannot replace " + file.string());
    }
    // Make the rename itself durable.
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    RemoveStaleTemporaries(file);
    return true;
}

}  // namespace lexora
