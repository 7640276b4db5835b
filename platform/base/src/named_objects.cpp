// Files behind named kernel objects (see named_objects.h).
#include "named_objects.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/text.h"

namespace platform::detail {

namespace {

constexpr size_t kMaxReadableChars = 48;

// Drops the namespace prefixes that name the user's object anyway.
std::wstring_view WithoutPrefix(std::wstring_view name) {
    for (std::wstring_view prefix : {std::wstring_view(L"Global\\"), std::wstring_view(L"Local\\")}) {
        if (name.substr(0, prefix.size()) == prefix) return name.substr(prefix.size());
    }
    return name;
}

std::string SafeName(std::wstring_view name) {
    std::string utf8 = WideToUtf8(WithoutPrefix(name));
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : utf8) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::string safe;
    for (unsigned char c : utf8) {
        if (safe.size() == kMaxReadableChars) break;
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
        safe.push_back(keep ? static_cast<char>(c) : '_');
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "-%016llx", static_cast<unsigned long long>(hash));
    return safe + hex;
}

int OpenFile(const std::string& path) {
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int Flock(int fd, int operation) {
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

bool ReadByteAt(int fd, off_t offset, char* byte) { return pread(fd, byte, 1, offset) == 1; }

bool WriteByteAt(int fd, off_t offset, char byte) { return pwrite(fd, &byte, 1, offset) == 1; }

std::string NamedObjectFiles::Key(const char* kind, std::wstring_view name) {
    return std::string(kind) + "-" + SafeName(name);
}

NamedObjectFiles::~NamedObjectFiles() {
    if (dataFd_ >= 0) close(dataFd_);
    if (refFd_ >= 0) close(refFd_);
}

std::unique_ptr<NamedObjectFiles> NamedObjectFiles::Open(const char* kind, std::wstring_view name, bool create,
                                                         const std::function<void(int, bool)>& initialize,
                                                         bool* created, DWORD* error) {
    *created = false;
    std::string folder = RuntimeFolder() + "/sync";
    if (!CreateFolders(folder, true)) {
        *error = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    std::unique_ptr<NamedObjectFiles> files(new NamedObjectFiles);
    files->key_ = Key(kind, name);
    std::string base = folder + "/" + files->key_;

    FileLock guard(base + ".guard");
    if (!guard.locked()) {
        *error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    files->refFd_ = OpenFile(base + ".ref");
    if (files->refFd_ < 0) {
        *error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    // Other processes that have the object open hold shared locks on the
    // reference file, so an exclusive lock is granted only when none has.
    // Every holder takes its shared lock under the guard, so the exclusive
    // lock below is never seen by another opener.
    bool isNew = Flock(files->refFd_, LOCK_EX | LOCK_NB) == 0;
    if (isNew && !create) {
        *error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    if (Flock(files->refFd_, LOCK_SH) != 0) {
        *error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    files->dataFd_ = OpenFile(base + ".data");
    if (files->dataFd_ < 0) {
        *error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    if (initialize) initialize(files->dataFd_, isNew);
    *created = isNew;
    return files;
}

}  // namespace platform::detail
