// A data file that more than one running game may write: two windows, or a window and a test, on
// one data folder. Every data file the game keeps goes through this.
//
// Each change is a read-merge-write under an advisory lock: take the lock on "<file>.lock", read
// what is on disk now (another game may have written since we last looked), let the owner merge its
// own changes into that, and replace the file atomically (AtomicFile). So one game's change never
// wipes out what another stored in the meantime, and both keep running. The lock is only ever held
// for one small read and write; a lock that is not granted within kLockWait (a stopped process
// holding it) or cannot be taken at all (a file system without locks) is skipped with a warning,
// and the write still goes ahead on a fresh read.
//
// A file that is on disk but cannot be understood (damaged, or written by a newer game) is not
// simply overwritten: KeepAside puts its bytes beside it as "<file>.damaged" first.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/io/AtomicFile.h"

namespace lexora {

class SharedFile {
  public:
    // Far longer than any write takes, even with a few games writing at once.
    static constexpr std::chrono::milliseconds kLockWait{10000};

    // Makes the new text from what is on disk now (Missing when there is no file yet), or none
    // to leave the file as it is.
    using Merge = std::function<std::optional<std::string>(const FileRead& onDisk)>;

    // `maxBytes` caps what is read back from disk (ReadRegularFile).
    SharedFile(std::filesystem::path file, size_t maxBytes);

    // Read, merge and write under the lock. False and `error` set when the write fails; the file
    // then stays as it was.
    bool Update(const Merge& merge, std::string* error) const;

    // Writes `text` (a damaged file's bytes) to "<file>.damaged", replacing an older copy. The
    // path written, or none and `error` set.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string_view text,
                                                          std::string* error);

    const std::filesystem::path& File() const { return file; }

  private:
    std::filesystem::path file;
    size_t maxBytes;
};

}  // namespace lexora
