// Files behind named kernel objects shared by the processes of one user.
// Private to the platform library.
//
// An object of kind K named N has, in <runtime folder>/sync:
//   K-<safe name>.guard  short exclusive lock that orders opening and creating;
//   K-<safe name>.ref    shared lock held by every process that has the
//                        object open (so a creator can tell it already exists);
//   K-<safe name>.data   the object's own file (the lock of a mutex, the
//                        state of an event).
// <safe name> keeps letters, digits, '.', '-' and '_' of the name (others
// become '_', at most 48 of them) followed by a 64-bit hash of the whole
// name, so names never reach outside the folder and distinct names get
// distinct files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::detail {

class NamedObjectFiles {
public:
    ~NamedObjectFiles();
    NamedObjectFiles(const NamedObjectFiles&) = delete;
    NamedObjectFiles& operator=(const NamedObjectFiles&) = delete;

    // Opens the object `name` of `kind` ("mutex", "event"). When no process
    // has it open, `create` decides: false gives NULL (ERROR_FILE_NOT_FOUND),
    // true makes it. `initialize` runs while the guard is held, with the data
    // file and whether the object is new (it resets a new object's state).
    // On failure returns NULL and sets *error to a last-error value.
    static std::unique_ptr<NamedObjectFiles> Open(const char* kind, std::wstring_view name, bool create,
                                                  const std::function<void(int dataFd, bool created)>& initialize,
                                                  bool* created, DWORD* error);

    // The in-process key of a name (kind plus the safe file name).
    static std::string Key(const char* kind, std::wstring_view name);

    int dataFd() const { return dataFd_; }
    const std::string& key() const { return key_; }

private:
    NamedObjectFiles() = default;
    int refFd_ = -1;
    int dataFd_ = -1;
    std::string key_;
};

// Reads and writes single bytes of a data file at an offset; false on failure.
bool ReadByteAt(int fd, off_t offset, char* byte);
bool WriteByteAt(int fd, off_t offset, char byte);

}  // namespace platform::detail
