// Small files the game keeps across runs (preferences, reminders): read them only if they are
// what they claim to be, and replace them so that a crash leaves the old file or the new one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace lexora {

struct FileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;   // the whole file when Ok
    std::string error;  // what is wrong, for a log line, when not Ok
    bool Ok() const { return status == Status::Ok; }
};

// Reads a regular file of at most `maxBytes` bytes. A FIFO, a device or a directory at the path
// is refused without blocking; so is a file that is (or grows) larger than the cap.
FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

// Writes `text` to a fresh temporary file beside `file` (a unique name per write, so two writers
// at once never share one), flushes it to disk and renames it over `file`. False and `error` set
// when any step fails; the old file then stays as it was.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string* error);

}  // namespace lexora
