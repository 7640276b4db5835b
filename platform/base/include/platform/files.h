// Folders of the system, atomic file writes, file locks, temporary files, the
// process's command line and the simple Win32-shaped file calls.
//
// Configuration folder: $VELTRA_HOME, else $XDG_CONFIG_HOME/veltra, else
// ~/.config/veltra. Runtime folder: $XDG_RUNTIME_DIR/veltra, else a private
// folder (mode 0700) under the temporary folder. Both are created on first use.
//
// Paths: wide paths are stored on disk as UTF-8. The Win32-shaped calls below
// accept '\\' as well as '/' as a separator (file names of the system never
// contain a backslash), so paths built from stored texts work as they are.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lasterror.h"
#include "platform/types.h"

#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#endif
#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001
#endif
#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#endif
#ifndef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#endif

namespace platform {

PLATFORM_API std::string ConfigurationFolder();
PLATFORM_API std::string RuntimeFolder();
// $TMPDIR when it names a folder, else /tmp.
PLATFORM_API std::string TemporaryFolder();
// The user's documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents (not created).
PLATFORM_API std::string DocumentsFolder();

// Creates a folder and its missing parents (mode 0700 when `privateMode`).
PLATFORM_API bool CreateFolders(const std::string& path, bool privateMode = false);

// The mode of a file that is written in place of `path`: the existing file's
// mode, else that of a new file under the process's umask (0666 less it).
PLATFORM_API unsigned ReplacementFileMode(const std::string& path);
// Gives the file `temporary`, which is to be renamed over `target`, the mode
// ReplacementFileMode(target); false when it cannot.
PLATFORM_API bool SetReplacementFileMode(const std::string& temporary, const std::string& target);

// Writes `bytes` to a temporary file beside `path` (a ReplacingFile), flushes
// it and renames it over `path`, so a reader sees either the old or the new
// file, never a part.
// The file gets ReplacementFileMode(path). A path that names no regular file
// (a pipe, a device, a socket, or a link to one) is refused and left as it is;
// a link of the user's own to a regular file stays, and the file it names is
// replaced.
// On failure the old file is untouched, the temporary file removed and
// *error (when given) says why.
PLATFORM_API bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                                  std::string* error = nullptr);
// A file written in place of another piece by piece, the streaming form of
// WriteFileAtomic: the bytes go to a temporary file beside the target, which
// Commit flushes to the disk and renames over the target, so a reader (and a
// machine that crashes) sees either the old or the new file, never a part.
// The target is taken as WriteFileAtomic takes it (no pipe or device; a link
// of the user's own to a file is written through). A writer that opens the
// file by name itself (a library given a path) writes to TemporaryPath().
//
// Every such temporary is named "<target>.tmp-XXXXXX" (six letters or
// digits) and is locked while it is written. One a killed or crashed writer
// left behind is removed when the same target is written again, once it is
// an hour old and no writer holds it: only a regular file of this user, of
// one link, of exactly that name.
class PLATFORM_API ReplacingFile {
public:
    // When the file is flushed to the disk around its rename: always (a
    // document, which must outlive a crash once saved); only when it replaces
    // a file (data a run can write again, where a crash must not leave an
    // empty file in place of the old one, but a new file need not wait for
    // the disk); never (files of the runtime folder, which need not outlive a
    // crash).
    enum class Flush { Durable, WhenReplacing, Skipped };
    // Creates the temporary file (mode ReplacementFileMode(target)).
    explicit ReplacingFile(const std::string& target, Flush flush = Flush::Durable);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Whether the temporary file is there and every write so far succeeded.
    bool ok() const { return fd_ >= 0 && error_.empty(); }
    // Why the file cannot be or was not written (empty while all is well).
    const std::string& error() const { return error_; }
    // The temporary file, and the file it replaces (a link resolved).
    const std::string& TemporaryPath() const { return temporary_; }
    const std::string& TargetPath() const { return target_; }
    // The temporary file's descriptor (-1 when there is none).
    int Descriptor() const { return fd_; }

    // Appends bytes to the temporary file; false (and error() says why) when
    // they cannot all be written, or an earlier write failed.
    bool Write(std::string_view bytes);
    // Reserves the file's disk space up to `bytes` from its start, without
    // changing its size, where the file system can: the writes up to there
    // then take less work. The space past the bytes written is given back
    // when the file is committed. False, and nothing changed, where it
    // cannot (a write still reports a full disk).
    bool Reserve(uint64_t bytes);
    // Flushes the file, closes it and renames it over the target, then
    // flushes the folder (as the Flush mode says); false (the target untouched, the temporary file
    // removed, error() saying why) when any step fails or a write failed.
    // errno tells the cause of a failure.
    bool Commit();
    // Gives up: removes the temporary file, the target stays as it was.
    void Abandon();

    // The temporary files' name, and how long one is left before it counts
    // as abandoned.
    static constexpr std::string_view kTemporaryMark = ".tmp-";
    static constexpr long long kAbandonedAfterSeconds = 3600;

private:
    bool Fail(const std::string& what);
    std::string target_;
    std::string temporary_;
    std::string error_;
    int fd_ = -1;
    Flush flush_ = Flush::Durable;
    // The bytes reserved from the file's start (0: none).
    uint64_t reserved_ = 0;
    // The folder's modification time (ns) when its leftovers were looked
    // for, and right after the temporary file was made (-1: unknown).
    long long folderSeen_ = -1;
    long long folderCreated_ = -1;
};

// WriteFileAtomic without flushing to the disk, for files of the runtime
// folder, which need not outlive the machine's crash: readers still see the
// old or the new file whole.
PLATFORM_API bool ReplaceRuntimeFile(const std::string& path, std::string_view bytes,
                                     std::string* error = nullptr);

// A file added to at its end piece by piece, in place: the bytes go after the
// end the file had when it was opened, and a file whose writing fails (a full
// disk) or that is given up is cut back to that end, so it holds either all
// of the bytes added or none of them, and what was there stays as it was.
// Nothing is copied, so an append costs only its own bytes. The file is
// created (with NewFileMode()) when missing. A path that names no regular
// file (a pipe, a device, a socket, a link to one) is refused, as is a link
// of another user (say in a shared temporary folder); a link of the user's
// own is written through. The added bytes are not flushed to the disk: a
// crash can lose them, never what the file held before.
class PLATFORM_API AppendingFile {
public:
    // Whether the file is locked while it is written: `Wait` waits for
    // other appends that lock it (AppendToFile) to end, and they wait for
    // this one; `Unlocked` takes no lock, for a writer that may hold the file
    // for long.
    enum class Lock { Wait, Unlocked };
    explicit AppendingFile(const std::string& path, Lock lock = Lock::Wait);
    // Gives up unless committed (the file cut back).
    ~AppendingFile();
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Whether the file is open and every write so far succeeded.
    bool ok() const { return fd_ >= 0 && error_.empty(); }
    // Why the file cannot be or was not written (empty while all is well).
    const std::string& error() const { return error_; }
    // The file's size when it was opened, where a failure cuts it back to.
    uint64_t StartSize() const { return start_; }

    // Appends bytes; false (and error() says why) when they cannot all be
    // written, or an earlier write failed.
    bool Write(std::string_view bytes);
    // Reserves the file's disk space up to `bytes` from its start, without
    // changing its size, as ReplacingFile::Reserve does; the space past the
    // bytes written is given back when the file is committed.
    bool Reserve(uint64_t bytes);
    // Closes the file; false (the file cut back to its start size, error()
    // saying why, errno the cause) when a write failed. A file removed while
    // it was written is written again whole under its name (as a
    // ReplacingFile); false when that fails too (its folder went as well).
    bool Commit();
    // Gives up: the file is cut back to its start size and closed.
    void Abandon();

private:
    bool Fail(const std::string& what);
    bool WriteRemovedFileAgain();
    std::string path_;
    std::string error_;
    int fd_ = -1;
    uint64_t start_ = 0;
    uint64_t reserved_ = 0;
};

// Appends `bytes` to the end of the file at `path` in one piece, as an
// AppendingFile (Lock::Wait) written once: other appends through this call
// wait meanwhile, and a write cut short (a full disk) is cut back off, so the
// file holds either all of the bytes at its end or none. On failure *error
// (when given) says why.
PLATFORM_API bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The largest file ReadWholeFile reads.
constexpr size_t kMaxWholeFileBytes = size_t(1) << 30;

// Reads a whole regular file of at most kMaxWholeFileBytes. Returns false
// (and leaves *bytes empty) when it cannot; errno then tells why (ENOENT:
// there is no such file; EINVAL: not a regular file, such as a pipe or a
// device, which may never end; EISDIR: a folder; EFBIG: too large).
PLATFORM_API bool ReadWholeFile(const std::string& path, std::string* bytes);

// Opens a regular file for reading as a stream (closed with fclose); null,
// with errno as for ReadWholeFile, for anything else. Opening never waits
// (a pipe without a writer is refused at once).
PLATFORM_API std::FILE* OpenRegularFile(const std::string& path);

// An exclusive advisory lock on a lock file (created when missing), held for
// the object's lifetime. It excludes other processes and, because each
// object opens its own descriptor, other threads of this process too.
class PLATFORM_API FileLock {
public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A stored or user-given path made ready for opening: UTF-8 (the bytes
// FileNameToWide kept given back), with every '\\' turned into '/'.
PLATFORM_API std::string NativePath(std::wstring_view path);
PLATFORM_API std::string NativePath(std::string_view path);

// Creates a new, empty file with a unique name "<prefix>XXXXXX" (mode 0600)
// in `folder` (the temporary folder when empty) and returns its path; the
// empty text when it cannot (*error then says why). The name cannot be taken
// over by another user: the file is created exclusively, never opened.
// With a suffix the name is "<prefix>XXXXXX<suffix>".
PLATFORM_API std::string CreateTemporaryFile(std::string_view prefix,
                                             const std::string& folder = std::string(),
                                             std::string* error = nullptr, std::string_view suffix = {});

// Creates a new, empty file (mode 0600) beside `target` named as the
// temporary files of ReplacingFile are ("<target>.tmp-XXXXXX"), for a writer
// that renames a file of its own making over the target; the empty text when
// it cannot (*error then says why). Old ones a killed writer left of the
// same target are removed first, as ReplacingFile does.
PLATFORM_API std::string CreateTemporaryFileBeside(const std::string& target, std::string* error = nullptr);

// Removes the file at `path` when it goes out of scope, unless `Release` was
// called first (the file was renamed into place): a temporary file is gone on
// every path out of a function, returns and exceptions alike.
class RemovedOnExit {
public:
    explicit RemovedOnExit(std::string path) : path_(std::move(path)) {}
    ~RemovedOnExit() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    RemovedOnExit(const RemovedOnExit&) = delete;
    RemovedOnExit& operator=(const RemovedOnExit&) = delete;
    const std::string& path() const { return path_; }
    void Release() { path_.clear(); }

private:
    std::string path_;
};

// Creates a new folder "<prefix>XXXXXX" (mode 0700, a unique name made
// exclusively) in `folder` (the temporary folder when empty) and returns its
// path; the empty text when it cannot (*error then says why).
PLATFORM_API std::string CreateTemporaryFolder(std::string_view prefix,
                                               const std::string& folder = std::string(),
                                               std::string* error = nullptr);

// Deletes a folder with everything in it. Symbolic links inside are removed
// as links, never followed; a `path` that is itself a link is removed as
// such. True when nothing is left at `path` (also when nothing was there).
PLATFORM_API bool RemoveFolderTree(const std::string& path);

// The process's arguments, the program's own (argument 0) first, as it was
// started (from /proc/self/cmdline, decoded by FileNameToWide, so a name
// that is no UTF-8 still names its file).
PLATFORM_API std::vector<std::wstring> CommandLineArguments();
// The same arguments as the bytes the process was given: a name that is no
// UTF-8 (a file named in another code page) stays the name of its file.
PLATFORM_API std::vector<std::string> CommandLineArgumentBytes();

// Splits a command line into arguments: blanks and tabs separate arguments;
// a double quote starts or ends a quoted part in which blanks are kept;
// 2n backslashes before a quote give n backslashes (the quote then acts as a
// delimiter), 2n+1 give n backslashes and a literal quote; other backslashes
// are literal. Inside a quoted part, two quotes in a row give one literal
// quote. GetCommandLineW's text splits back into CommandLineArguments().
PLATFORM_API std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

// Splits a command a user wrote into words: blanks and tabs separate words,
// a double quote starts or ends a quoted part in which blanks are kept (the
// quotes themselves are dropped, so "" is an empty word); nothing else is
// special, so backslashes in folder names stay as they are.
PLATFORM_API std::vector<std::wstring> SplitCommandWords(std::wstring_view command);

// Joins arguments into one command line as GetCommandLineW quotes them (each
// one in double quotes when it is empty or holds a blank or tab, quotes and
// the backslashes before them escaped), so SplitCommandLine gives them back.
PLATFORM_API std::wstring QuoteCommandLine(const std::vector<std::wstring>& arguments);
// The same for arguments given as bytes: the quoting concerns only blanks,
// tabs, quotes and backslashes, and every other byte stays as it is.
PLATFORM_API std::string QuoteCommandLine(const std::vector<std::string>& arguments);

// ---- Paths on disk ---------------------------------------------------------
// The calls the system's code makes on native paths (UTF-8, '/'): what a path
// names, access, the working folder, folders and their entries.

// What a path names: its kind, size and time of last change. With
// `followLinks` false a final symbolic link is described itself (kLink).
struct FileStatus {
    enum Kind { kNone, kFile, kFolder, kLink, kOther };
    Kind kind = kNone;              // kNone: nothing there (or it cannot be reached)
    unsigned long long size = 0;    // bytes
    long long modified = 0;         // seconds since 1970-01-01 UTC
};
PLATFORM_API FileStatus StatusOfPath(const std::string& path, bool followLinks = true);

// The uses of FileAccessible, combinable: whether the path exists, and may be
// read, written or run by this process.
inline constexpr int kFileExists = 0;
inline constexpr int kFileRunnable = 1;
inline constexpr int kFileWritable = 2;
inline constexpr int kFileReadable = 4;
PLATFORM_API bool FileAccessible(const std::string& path, int uses);

// The process's working folder; the empty text when it cannot be read.
PLATFORM_API std::string CurrentFolder();
// Makes a folder the working folder; false when it cannot.
PLATFORM_API bool ChangeCurrentFolder(const std::string& path);
// Creates one folder (its parent must exist), mode 0777 less the process's
// mask; false when it cannot or something is there already.
PLATFORM_API bool CreateFolder(const std::string& path);
// Deletes a file or a link (never a folder); false when nothing was deleted.
PLATFORM_API bool RemoveFile(const std::string& path);
// The permission bits of a new file: 0666 less the process's mask, read
// without changing the mask (so no other thread sees it changed).
PLATFORM_API unsigned NewFileMode();
// Sets a path's permission bits; false when it cannot.
PLATFORM_API bool SetFileMode(const std::string& path, unsigned mode);
// Sets a path's time of last change (seconds since 1970-01-01 UTC), keeping
// its time of last access; false when it cannot.
PLATFORM_API bool SetFileModified(const std::string& path, long long modified);
// The names in a folder, without "." and ".."; false when it cannot be read.
PLATFORM_API bool ListFolder(const std::string& path, std::vector<std::string>* names);
// The absolute path without links, "." or ".." parts; the empty text when the
// path does not exist.
PLATFORM_API std::string ResolvedPath(const std::string& path);
// The absolute form of a path: relative to the working folder when it is
// not absolute, "." parts and repeated '/' dropped, a ".." part taking away
// the part before it (without looking at the disk); the empty text for an
// empty path.
PLATFORM_API std::string AbsolutePath(const std::string& path);
// Whether two paths name the same file: when both exist, the same device
// and inode (so a relative name or one through a link matches); otherwise
// equal absolute paths. Names that differ in case name different files.
PLATFORM_API bool IsSameFile(const std::string& first, const std::string& second);
PLATFORM_API bool IsSameFile(std::wstring_view first, std::wstring_view second);
// The running program's file (its absolute path); the empty text when it
// cannot be read.
PLATFORM_API std::string ProgramPath();
// The name of this machine; the empty text when it has none.
PLATFORM_API std::string MachineName();

} // namespace platform

// The temporary folder with a trailing '/'. Returns its length without the
// terminator; when the buffer is too small, returns the size needed including
// the terminator and writes nothing; 0 on failure.
PLATFORM_API DWORD GetTempPathW(DWORD bufferChars, LPWSTR buffer);

// Makes the name "<dir>/<up to 3 characters of prefix><hex number>.tmp" into
// `out` (at least MAX_PATH characters). With `unique` 0 it picks a number
// whose file does not exist yet and creates that file exclusively (empty, mode
// 0600), so the name belongs to the caller; it returns the number used. With
// another `unique` it only makes the name (creating nothing) and returns
// `unique`. Returns 0 on failure (folder missing, name longer than MAX_PATH).
PLATFORM_API UINT GetTempFileNameW(LPCWSTR dir, LPCWSTR prefix, UINT unique, LPWSTR out);

// The process's command line: its arguments separated by blanks, each one in
// double quotes when it is empty or contains a blank or tab, with quotes and
// the backslashes before them escaped by backslashes (SplitCommandLine reads
// it back). The text lives as long as the process.
PLATFORM_API LPWSTR GetCommandLineW();

// Copies a file's bytes and mode. The copy is written under a temporary name
// and renamed into place, so `dst` is either the old or the complete new file.
// With `failIfExists` an existing `dst` is left alone and the call fails
// (last error ERROR_FILE_EXISTS).
PLATFORM_API BOOL CopyFileW(LPCWSTR src, LPCWSTR dst, BOOL failIfExists);
// Deletes a file (not a folder).
PLATFORM_API BOOL DeleteFileW(LPCWSTR path);
// Creates one folder (its parent must exist); fails when it exists
// (ERROR_ALREADY_EXISTS). The security attributes are not used.
PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPVOID securityAttributes);
// Removes an empty folder.
PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path);
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_READONLY for an entry
// its owner may not write, FILE_ATTRIBUTE_NORMAL for a plain file;
// INVALID_FILE_ATTRIBUTES when the path does not exist.
PLATFORM_API DWORD GetFileAttributesW(LPCWSTR path);

// The failing calls above set the calling thread's last error.

inline DWORD GetTempPath(DWORD bufferChars, LPWSTR buffer) {
    return GetTempPathW(bufferChars, buffer);
}
inline UINT GetTempFileName(LPCWSTR dir, LPCWSTR prefix, UINT unique, LPWSTR out) {
    return GetTempFileNameW(dir, prefix, unique, out);
}
inline LPWSTR GetCommandLine() {
    return GetCommandLineW();
}
inline BOOL CopyFile(LPCWSTR src, LPCWSTR dst, BOOL failIfExists) {
    return CopyFileW(src, dst, failIfExists);
}
inline BOOL DeleteFile(LPCWSTR path) {
    return DeleteFileW(path);
}
inline BOOL CreateDirectory(LPCWSTR path, LPVOID securityAttributes) {
    return CreateDirectoryW(path, securityAttributes);
}
inline BOOL RemoveDirectory(LPCWSTR path) {
    return RemoveDirectoryW(path);
}
inline DWORD GetFileAttributes(LPCWSTR path) {
    return GetFileAttributesW(path);
}
