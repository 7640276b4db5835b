// The calls on native paths of platform/files.h: what a path names, access,
// the working folder, folders and their entries.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

// On an empty path or a failed call the status keeps its default values. kLink can come out only
// when `followLinks` is false, since stat reports the target instead.
FileStatus StatusOfPath(const std::string& path, bool followLinks) {
    FileStatus status;
    struct stat st {};
    if (path.empty() || (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return status;
    status.kind = S_ISREG(st.st_mode)   ? FileStatus::kFile
                  : S_ISDIR(st.st_mode) ? FileStatus::kFolder
                  : S_ISLNK(st.st_mode) ? FileStatus::kLink
                                        : FileStatus::kOther;
    status.size = st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
    status.modified = static_cast<long long>(st.st_mtime);
    return status;
}

// F_OK is zero, so with no use asked for this tests existence only. access() judges by the real
// user and group, not the effective ones.
bool FileAccessible(const std::string& path, int uses) {
    int mode = F_OK;
    if (uses & kFileReadable) mode |= R_OK;
    if (uses & kFileWritable) mode |= W_OK;
    if (uses & kFileRunnable) mode |= X_OK;
    return !path.empty() && ::access(path.c_str(), mode) == 0;
}

std::string CurrentFolder() {
    std::string buffer(PATH_MAX, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        // Only a buffer that is too small is worth another try, at double the size; beyond 1 MiB
        // the search ends with an empty result.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    // Cuts the buffer at the NUL that getcwd wrote, so the padding does not count as text.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

// The working folder belongs to the whole process, so this moves relative paths for every thread.
bool ChangeCurrentFolder(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

bool CreateFolder(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

bool RemoveFile(const std::string& path) {
    struct stat st {};
    // Folders are refused, but a link to a folder is removed as a link, because lstat looks at the
    // link itself.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

// Gives the permission bits that a file created with 0666 would get: a mask of 022 yields 0644.
unsigned NewFileMode() {
    // The mask as the kernel reports it, which leaves it unchanged.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        char* end = nullptr;
        // Starts after the six characters of "Umask:"; strtoul skips the blank space and reads
        // octal. `end` stays at the start when no digit was found, and the search goes on.
        const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
        if (end != line.c_str() + 6) return 0666u & ~static_cast<unsigned>(mask);
    }
    // umask() tells the mask only by replacing it, so the old one is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

bool SetFileMode(const std::string& path, unsigned mode) {
    // Masking drops the file type bits, so a whole st_mode may be passed.
    return !path.empty() && ::chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

bool SetFileModified(const std::string& path, long long modified) {
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time in whole seconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modified), 0}};
    return !path.empty() && ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Names come without their folder and in the order readdir yields them, unsorted. `names` may be
// null, to test only whether the folder opens, and is emptied even on failure.
bool ListFolder(const std::string& path, std::vector<std::string>* names) {
    if (names) names->clear();
    DIR* folder = path.empty() ? nullptr : ::opendir(path.c_str());
    if (!folder) return false;
    while (const struct dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (names) names->push_back(entry->d_name);
    }
    ::closedir(folder);
    return true;
}

std::string ResolvedPath(const std::string& path) {
    if (path.empty()) return std::string();
    // Every part of the path must exist, or the result is empty. With a null buffer realpath
    // allocates the text, which is freed here after copying.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// Works on the text alone: nothing need exist and links are not resolved. In "/home/u",
// "../x//./y" becomes "/home/x/y".
std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return std::string();
    std::string whole = path;
    if (whole[0] != '/') {
        const std::string folder = CurrentFolder();
        whole = (folder.empty() ? std::string("/") : folder) + "/" + whole;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        std::string part = whole.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing left to drop, so "/.." stays "/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? std::string("/") : out;
}

bool IsSameFile(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return false;
    struct stat a {}, b {};
    // Device and inode together identify a file, so hard links and links to one target count as
    // the same.
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // When either path cannot be looked up, the cleaned-up texts decide, so two spellings of a
    // file not yet created still match.
    return AbsolutePath(first) == AbsolutePath(second);
}

bool IsSameFile(std::wstring_view first, std::wstring_view second) {
    return IsSameFile(NativePath(first), NativePath(second));
}

std::string ProgramPath() {
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n <= 0) return std::string();
        // readlink cuts silently and writes no NUL, so a completely filled buffer may hold a
        // shortened path and is read again at double the size.
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
        if (buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string MachineName() {
    char name[256] = {};
    // Leaving out the last byte, which is zero from the start, keeps the name terminated even if
    // it was cut.
    if (::gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

}  // namespace platform
