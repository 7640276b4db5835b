// Folders of the system, atomic file writes, file locks and temporary files.
// The Win32-shaped file calls live in files_calls.cpp, the command line in
// files_command_line.cpp.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <unordered_map>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files_impl.h"
#include "platform/log.h"
#include "platform/text.h"

namespace platform {

namespace {

std::string EnvFolder(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string();
}

// A folder of the XDG base directories: only an absolute path counts, a
// relative one is ignored as unset (it would name another folder after each
// change of the working folder).
std::string XdgFolder(const char* name) {
    std::string folder = EnvFolder(name);
    return !folder.empty() && folder[0] == '/' ? folder : std::string();
}

std::string HomeFolder() {
    std::string home = EnvFolder("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
    return "/";
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder that only this user may use: a real folder (not a link), owned by
// us, closed to everybody else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

// Closes a descriptor without changing errno.
void CloseKeepErrno(int fd) {
    int saved = errno;
    close(fd);
    errno = saved;
}

// Writes all the bytes at the descriptor's offset, through interruptions;
// false with errno set when a write failed (ENOSPC where one wrote nothing).
bool WriteAllBytes(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reserves the disk space of the bytes [from, to) without changing the
// file's size; false when the file system gives none.
bool ReserveSpace(int fd, uint64_t from, uint64_t to) {
    int result;
    do {
        result = fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from), static_cast<off_t>(to - from));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Keeps the first failure's reason, with the system's, in error; false, and
// errno as it was.
bool KeepFirstFailure(std::string& error, const std::string& what) {
    const int saved = errno;
    if (error.empty()) error = what + ": " + std::strerror(saved);
    errno = saved;
    return false;
}

} // namespace

namespace detail {

void SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace detail

using detail::SyncFolderOf;

bool CreateFolders(const std::string& path, bool privateMode) {
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    mode_t mode = privateMode ? 0700 : 0755;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        if (!partial.empty() && !IsFolder(partial)) {
            if (mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
        }
        pos = next;
    }
    return IsFolder(path);
}

std::string ConfigurationFolder() {
    std::string folder = EnvFolder("VELTRA_HOME");
    if (folder.empty()) {
        std::string xdg = XdgFolder("XDG_CONFIG_HOME");
        folder = (xdg.empty() ? HomeFolder() + "/.config" : xdg) + "/veltra";
    }
    CreateFolders(folder, true);
    return folder;
}

std::string TemporaryFolder() {
    std::string tmp = EnvFolder("TMPDIR");
    if (!tmp.empty() && IsFolder(tmp)) {
        while (tmp.size() > 1 && tmp.back() == '/')
            tmp.pop_back();
        return tmp;
    }
    return "/tmp";
}

namespace {

// Makes `folder` (its parents as needed) and closes it to everybody else when
// it is ours; true when it is then private (a real folder of ours, mode 0700).
bool MakePrivateFolder(const std::string& folder) {
    if (!IsFolder(folder)) CreateFolders(folder, true);
    struct stat st {};
    if (lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 077) != 0)
        chmod(folder.c_str(), 0700);
    return IsPrivateFolder(folder);
}

}  // namespace

std::string RuntimeFolder() {
    // The named objects (the single-instance checks among them) live here,
    // so the folder must be this user's alone: $XDG_RUNTIME_DIR/veltra when
    // it is, else the folder under the temporary folder.
    std::string xdg = XdgFolder("XDG_RUNTIME_DIR");
    if (!xdg.empty()) {
        std::string folder = xdg + "/veltra";
        if (MakePrivateFolder(folder)) return folder;
        static std::once_flag warned;
        std::call_once(warned, [&folder] {
            Log(LogLevel::Warning, "the runtime folder " + folder + " is not private to this user; not used");
        });
    }
    // The shared temporary folder: the per-user folder is used only when it
    // is really ours and private; a name taken by someone else (or a link)
    // gives way to a fresh private folder for this process.
    std::string folder = TemporaryFolder() + "/veltra-" + std::to_string(getuid());
    if (MakePrivateFolder(folder)) return folder;

    static std::mutex fallbackMutex; // guards `fallback`
    static std::string fallback;
    std::lock_guard<std::mutex> lock(fallbackMutex);
    if (fallback.empty() || !IsPrivateFolder(fallback)) {
        std::string tmpl = folder + "-XXXXXX";
        if (mkdtemp(tmpl.data())) {
            Log(LogLevel::Warning,
                "the runtime folder " + folder + " is not private to this user; using " + tmpl);
            fallback = tmpl;
        }
    }
    return fallback;
}

std::string DocumentsFolder() {
    std::string docs = EnvFolder("XDG_DOCUMENTS_DIR");
    return docs.empty() ? HomeFolder() + "/Documents" : docs;
}

namespace {

// The process's umask, read without changing it (umask() would set it for
// every thread at once); 022 where the kernel does not say.
mode_t ProcessUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status) return 022;
    mode_t mask = 022;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value & 0777);
            break;
        }
    }
    std::fclose(status);
    return mask;
}

} // namespace

unsigned ReplacementFileMode(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0666 & ~ProcessUmask();
}

bool SetReplacementFileMode(const std::string& temporary, const std::string& target) {
    return chmod(temporary.c_str(), ReplacementFileMode(target)) == 0;
}

namespace {

// Whether a name is that of a temporary file of ReplacingFile for `file`:
// "<file>.tmp-" and six letters or digits.
bool IsTemporaryNameOf(const std::string& name, const std::string& file) {
    const std::string_view mark = ReplacingFile::kTemporaryMark;
    if (name.size() != file.size() + mark.size() + 6 || name.compare(0, file.size(), file) != 0 ||
        name.compare(file.size(), mark.size(), mark) != 0)
        return false;
    for (size_t i = file.size() + mark.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

} // namespace

namespace {

// The leftover scan of each folder, remembered so that a folder unchanged
// since it was last listed is not listed again: the folder (device, inode,
// modification time in ns) as seen right after the listing or after a commit
// of our own there, the file whose leftovers were looked for, and the names
// of its temporaries that were left (too young, held, or not plainly ours).
// Those few are looked at again on every write, since their age, lock or
// links can change without the folder changing.
struct FolderScan {
    dev_t device = 0;
    ino_t inode = 0;
    long long modified = -1;
    std::string file;
    std::vector<std::string> left;
};

std::mutex& FolderScansMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by FolderScansMutex(); a few folders at a time.
std::unordered_map<std::string, FolderScan>& FolderScans() {
    static std::unordered_map<std::string, FolderScan> scans;
    return scans;
}

constexpr size_t kRememberedFolders = 256;

long long ModifiedNs(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

void SplitFolder(const std::string& path, std::string* folder, std::string* file) {
    const size_t slash = path.rfind('/');
    *folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    *file = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes `candidate` when it is a leftover that qualifies; whether it did.
bool RemoveIfAbandoned(const std::string& candidate, long long oldest) {
    int fd = open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
        static_cast<long long>(st.st_mtime) < oldest && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the file looked at (not one renamed there meanwhile).
        struct stat now {};
        if (lstat(candidate.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
            removed = unlink(candidate.c_str()) == 0;
    }
    close(fd);
    return removed;
}

} // namespace

namespace detail {

long long RemoveAbandonedTemporaries(const std::string& path) {
    std::string folder, file;
    SplitFolder(path, &folder, &file);
    if (file.empty()) return -1;
    struct stat before {};
    const bool known = stat(folder.c_str(), &before) == 0 && S_ISDIR(before.st_mode);
    std::vector<std::string> candidates;
    bool listed = true;
    if (known) {
        std::lock_guard<std::mutex> lock(FolderScansMutex());
        auto it = FolderScans().find(folder);
        if (it != FolderScans().end() && it->second.file == file && it->second.device == before.st_dev &&
            it->second.inode == before.st_ino && it->second.modified == ModifiedNs(before)) {
            candidates = it->second.left;
            listed = false;
        }
    }
    if (listed) {
        std::vector<std::string> names;
        if (!ListFolder(folder, &names)) return -1;
        for (std::string& name : names)
            if (IsTemporaryNameOf(name, file)) candidates.push_back(std::move(name));
    }
    const long long oldest = static_cast<long long>(time(nullptr)) - ReplacingFile::kAbandonedAfterSeconds;
    std::vector<std::string> left;
    bool removedAny = false;
    for (std::string& name : candidates) {
        if (RemoveIfAbandoned(folder + "/" + name, oldest)) removedAny = true;
        else left.push_back(std::move(name));
    }
    if (!known) return -1;
    if (!listed && !removedAny) return ModifiedNs(before);
    // Remembered only when the folder did not change while it was looked at
    // (a removal of ours changes it too: the next write lists again).
    struct stat after {};
    if (removedAny || stat(folder.c_str(), &after) != 0 || after.st_dev != before.st_dev ||
        after.st_ino != before.st_ino || ModifiedNs(after) != ModifiedNs(before)) {
        std::lock_guard<std::mutex> lock(FolderScansMutex());
        FolderScans().erase(folder);
        return -1;
    }
    std::lock_guard<std::mutex> lock(FolderScansMutex());
    if (FolderScans().size() >= kRememberedFolders) FolderScans().clear();
    FolderScans()[folder] = FolderScan{before.st_dev, before.st_ino, ModifiedNs(before), file, std::move(left)};
    return ModifiedNs(before);
}

long long FolderModifiedNs(const std::string& path) {
    std::string folder, file;
    SplitFolder(path, &folder, &file);
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 ? ModifiedNs(st) : -1;
}

void NoteOwnCommit(const std::string& path, long long seen) {
    std::string folder, file;
    SplitFolder(path, &folder, &file);
    struct stat st {};
    std::lock_guard<std::mutex> lock(FolderScansMutex());
    auto it = FolderScans().find(folder);
    if (it == FolderScans().end()) return;
    // Only our own temporary file and its rename changed the folder since it
    // was seen; anything else (another writer, a removal) lists it again.
    if (seen < 0 || it->second.file != file || it->second.modified != seen || stat(folder.c_str(), &st) != 0 ||
        st.st_dev != it->second.device || st.st_ino != it->second.inode) {
        FolderScans().erase(it);
        return;
    }
    it->second.modified = ModifiedNs(st);
}

} // namespace detail

using detail::RemoveAbandonedTemporaries;

ReplacingFile::ReplacingFile(const std::string& named, Flush flush) : target_(named), flush_(flush) {
    // Only a regular file (or nothing yet) is replaced: a pipe, a device or
    // a socket, or a link to one, stays what it is instead of turning into
    // a file of the bytes.
    struct stat existing {};
    const bool exists = stat(named.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        errno = EINVAL;
        Fail("cannot replace " + named + ", which is no regular file");
        return;
    }
    // A link of the user's own to a file is written through, as a plain
    // write to its name would be: the file it names takes the bytes and the
    // link stays. A link someone else made (say in a shared temporary
    // folder) is not followed.
    struct stat link {};
    if (exists && S_ISREG(existing.st_mode) && lstat(named.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        link.st_uid == geteuid()) {
        if (char* resolved = realpath(named.c_str(), nullptr)) {
            target_ = resolved;
            std::free(resolved);
        }
    }
    folderSeen_ = RemoveAbandonedTemporaries(target_);
    std::string tmpl = target_ + std::string(kTemporaryMark) + "XXXXXX";
    fd_ = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0) {
        Fail("cannot create a temporary file beside " + target_);
        return;
    }
    temporary_ = tmpl;
    if (folderSeen_ >= 0) folderCreated_ = detail::FolderModifiedNs(target_);
    // Held until the file is renamed or removed, so that no later writer of
    // the target takes it for abandoned.
    flock(fd_, LOCK_EX | LOCK_NB);
    fchmod(fd_, ReplacementFileMode(target_));
}

ReplacingFile::~ReplacingFile() {
    Abandon();
}

bool ReplacingFile::Fail(const std::string& what) { return KeepFirstFailure(error_, what); }

bool ReplacingFile::Write(std::string_view bytes) {
    if (!ok()) return false;
    return WriteAllBytes(fd_, bytes) || Fail("cannot write " + temporary_);
}

bool ReplacingFile::Reserve(uint64_t bytes) {
    if (!ok() || bytes <= reserved_) return ok();
    if (!ReserveSpace(fd_, reserved_, bytes)) return false;
    reserved_ = bytes;
    return true;
}

bool ReplacingFile::Commit() {
    if (!ok()) {
        const int saved = errno;
        Abandon();
        errno = saved;
        return false;
    }
    // Space reserved past the end goes back (a truncation to the file's own
    // size frees what lies beyond it). The bytes are whole without it.
    struct stat written {};
    if (reserved_ != 0 && fstat(fd_, &written) == 0 && static_cast<uint64_t>(written.st_size) < reserved_)
        (void)ftruncate(fd_, written.st_size);
    struct stat replaced {};
    const bool durable = flush_ == Flush::Durable ||
                         (flush_ == Flush::WhenReplacing && lstat(target_.c_str(), &replaced) == 0);
    bool done = !durable || fsync(fd_) == 0 || Fail("cannot flush " + temporary_);
    const int fd = fd_;
    fd_ = -1;
    if (!done) CloseKeepErrno(fd);
    else if (close(fd) != 0) done = Fail("cannot flush " + temporary_);
    // Whether only our temporary file changed the folder since its leftovers
    // were looked for: then the folder after the rename needs no new look.
    const bool onlyOurs = folderCreated_ >= 0 && detail::FolderModifiedNs(target_) == folderCreated_;
    if (done && rename(temporary_.c_str(), target_.c_str()) != 0)
        done = Fail("cannot rename the temporary file to " + target_);
    if (done) detail::NoteOwnCommit(target_, onlyOurs ? folderSeen_ : -1);
    if (!done) {
        const int saved = errno;
        unlink(temporary_.c_str());
        temporary_.clear();
        errno = saved;
        return false;
    }
    temporary_.clear();
    if (durable) SyncFolderOf(target_);
    return true;
}

void ReplacingFile::Abandon() {
    if (fd_ >= 0) CloseKeepErrno(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        const int saved = errno;
        unlink(temporary_.c_str());
        errno = saved;
    }
    temporary_.clear();
}

namespace {

// WriteFileAtomic, and with `durable` false its form for runtime files, which
// skips flushing to the disk.
bool WriteReplacing(const std::string& named, std::string_view bytes, std::string* error, bool durable) {
    ReplacingFile file(named, durable ? ReplacingFile::Flush::Durable : ReplacingFile::Flush::Skipped);
    if (file.Write(bytes) && file.Commit()) return true;
    if (error) *error = file.error();
    return false;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteReplacing(path, bytes, error, true);
}

bool ReplaceRuntimeFile(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteReplacing(path, bytes, error, false);
}

AppendingFile::AppendingFile(const std::string& path, Lock lock) : path_(path) {
    // A link is written through only when it is the user's own; the open
    // does not follow one that appears after the look.
    struct stat link {};
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (link.st_uid != geteuid()) {
            errno = EPERM;
            Fail("cannot append to " + path + ", a link of another user");
            return;
        }
        flags &= ~O_NOFOLLOW;
    }
    // Read as well where it may be, so that a file removed while it is
    // written can be written again whole (Commit).
    int fd = open(path.c_str(), (flags & ~O_WRONLY) | O_RDWR, 0666);
    if (fd < 0 && errno == EACCES) fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        Fail("cannot open " + path);
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        Fail("cannot open " + path);
        CloseKeepErrno(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        Fail("cannot append to " + path + ", which is no regular file");
        return;
    }
    while (lock == Lock::Wait && flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            Fail("cannot lock " + path);
            CloseKeepErrno(fd);
            return;
        }
    }
    // The end as it is now that no other locked append runs: a part written
    // is cut back to it.
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end < 0) {
        Fail("cannot open " + path);
        CloseKeepErrno(fd);
        return;
    }
    start_ = static_cast<uint64_t>(end);
    fd_ = fd;
}

AppendingFile::~AppendingFile() {
    Abandon();
}

bool AppendingFile::Fail(const std::string& what) { return KeepFirstFailure(error_, what); }

bool AppendingFile::Write(std::string_view bytes) {
    if (!ok()) return false;
    if (WriteAllBytes(fd_, bytes)) return true;
    // What was written of the bytes goes at once, so that a reader finds the
    // file as it was.
    const int saved = errno;
    (void)ftruncate(fd_, static_cast<off_t>(start_));
    errno = saved;
    return Fail("cannot write " + path_);
}

bool AppendingFile::Reserve(uint64_t bytes) {
    if (!ok()) return false;
    const uint64_t from = std::max(reserved_, start_);
    if (bytes <= from) return true;
    if (!ReserveSpace(fd_, from, bytes)) return false;
    reserved_ = bytes;
    return true;
}

bool AppendingFile::Commit() {
    if (fd_ < 0) return false;
    struct stat written {};
    bool done = ok();
    if (done && fstat(fd_, &written) != 0) done = Fail("cannot write " + path_);
    // A file removed meanwhile holds the bytes under no name: they are
    // written whole to a new file of the name, which fails where the folder
    // went too.
    if (done && written.st_nlink == 0 && !WriteRemovedFileAgain()) {
        errno = ENOENT;
        done = Fail(path_ + " was removed while it was written");
    }
    if (!done) {
        const int saved = errno;
        Abandon();
        errno = saved;
        return false;
    }
    // Space reserved past the end goes back.
    if (reserved_ != 0 && static_cast<uint64_t>(written.st_size) < reserved_)
        (void)ftruncate(fd_, written.st_size);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return Fail("cannot write " + path_);
    return true;
}

bool AppendingFile::WriteRemovedFileAgain() {
    ReplacingFile again(path_, ReplacingFile::Flush::WhenReplacing);
    std::string chunk(size_t(1) << 20, '\0');
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(fd_, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (!again.Write(std::string_view(chunk.data(), static_cast<size_t>(n)))) return false;
        at += n;
    }
    return again.Commit();
}

void AppendingFile::Abandon() {
    if (fd_ < 0) return;
    const int saved = errno;
    struct stat now {};
    if (fstat(fd_, &now) == 0 && (static_cast<uint64_t>(now.st_size) != start_ || reserved_ != 0))
        (void)ftruncate(fd_, static_cast<off_t>(start_));
    close(fd_);
    fd_ = -1;
    errno = saved;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
    AppendingFile file(path, AppendingFile::Lock::Wait);
    if (file.Write(bytes) && file.Commit()) return true;
    if (error) *error = file.error();
    return false;
}

namespace {

// A descriptor of a regular file opened for reading, or -1 with errno set.
// O_NONBLOCK keeps the open of a pipe without a writer from waiting; it is
// cleared again for the reads.
int OpenRegularDescriptor(const std::string& path, struct stat* st) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (fstat(fd, st) != 0) {
        CloseKeepErrno(fd);
        return -1;
    }
    if (!S_ISREG(st->st_mode)) {
        close(fd);
        errno = S_ISDIR(st->st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        CloseKeepErrno(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes) {
    bytes->clear();
    struct stat st;
    int fd = OpenRegularDescriptor(path, &st);
    if (fd < 0) return false;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxWholeFileBytes) {
        close(fd);
        errno = EFBIG;
        return false;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            CloseKeepErrno(fd);
            bytes->clear();
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is still bounded.
        if (bytes->size() + static_cast<size_t>(n) > kMaxWholeFileBytes) {
            close(fd);
            bytes->clear();
            errno = EFBIG;
            return false;
        }
        bytes->append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

std::FILE* OpenRegularFile(const std::string& path) {
    struct stat st;
    int fd = OpenRegularDescriptor(path, &st);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "r");
    if (!file) CloseKeepErrno(fd);
    return file;
}

FileLock::FileLock(const std::string& lockPath) {
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            CloseKeepErrno(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        close(fd_);
    }
}

std::string NativePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string NativePath(std::wstring_view path) {
    return NativePath(std::string_view(WideToFileName(path)));
}

std::string CreateTemporaryFile(std::string_view prefix, const std::string& folder, std::string* error,
                                std::string_view suffix) {
    std::string dir = folder.empty() ? TemporaryFolder() : folder;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::string tmpl = dir + "/" + std::string(prefix) + "XXXXXX" + std::string(suffix);
    int fd = mkostemps(tmpl.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
        return std::string();
    }
    close(fd);
    return tmpl;
}

std::string CreateTemporaryFileBeside(const std::string& target, std::string* error) {
    RemoveAbandonedTemporaries(target);
    std::string tmpl = target + std::string(ReplacingFile::kTemporaryMark) + "XXXXXX";
    int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot create a temporary file beside " + target + ": " + std::strerror(errno);
        return std::string();
    }
    close(fd);
    return tmpl;
}

std::string CreateTemporaryFolder(std::string_view prefix, const std::string& folder, std::string* error) {
    std::string dir = folder.empty() ? TemporaryFolder() : folder;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::string tmpl = dir + "/" + std::string(prefix) + "XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        if (error) *error = "cannot create a temporary folder in " + dir + ": " + std::strerror(errno);
        return std::string();
    }
    return tmpl;
}

namespace {
int RemoveTreeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // Depth first: a folder comes after its contents; links are entries of
    // their own (FTW_PHYS), so what they point at is never touched. An entry
    // that cannot go does not stop the walk; the caller checks what is left.
    if (type == FTW_DP) rmdir(path);
    else unlink(path);
    return 0;
}
}  // namespace

bool RemoveFolderTree(const std::string& path) {
    struct stat st {};
    if (path.empty() || lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
    nftw(path.c_str(), RemoveTreeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace platform
