// The Win32-shaped file calls: temporary folder and names, copy, delete,
// folders and attributes. Paths are wide texts stored on disk as UTF-8, with
// '\\' accepted as a separator.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files_impl.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// Sets the calling thread's last error from errno.
void SetLastErrorFromErrno(int err, DWORD notFound = ERROR_FILE_NOT_FOUND) {
    // Errors without a case of their own, EACCES and EPERM among them, end as ERROR_ACCESS_DENIED.
    // ENOENT alone depends on the caller: `notFound` tells whether the file itself or a folder on
    // the way to it is what is missing.
    DWORD code;
    switch (err) {
    case ENOENT:
        code = notFound;
        break;
    case ENOTDIR:
        code = ERROR_PATH_NOT_FOUND;
        break;
    case EEXIST:
        code = ERROR_ALREADY_EXISTS;
        break;
    case ENOTEMPTY:
        code = ERROR_DIR_NOT_EMPTY;
        break;
    case ENAMETOOLONG:
        code = ERROR_FILENAME_EXCED_RANGE;
        break;
    case ENOMEM:
        code = ERROR_NOT_ENOUGH_MEMORY;
        break;
    default:
        code = ERROR_ACCESS_DENIED;
        break;
    }
    SetLastError(code);
}

// Reads errno on entry, so a caller that cleans up after the failed call must first save errno and
// put it back.
BOOL FailFromErrno(DWORD notFound = ERROR_FILE_NOT_FOUND) {
    SetLastErrorFromErrno(errno, notFound);
    return FALSE;
}

BOOL FailWith(DWORD code) {
    SetLastError(code);
    return FALSE;
}

// Native form of a wide path; false for a null or empty one.
bool Native(LPCWSTR path, std::string* out) {
    // Leaves `*out` and the last error untouched on failure; the callers report
    // ERROR_INVALID_PARAMETER themselves.
    if (!path || !*path) return false;
    *out = platform::NativePath(std::wstring_view(path));
    return true;
}

// Turns separators only and stays wide, because GetTempFileNameW hands the result back to its
// caller as wide text. `path` must not be null.
std::wstring WideNative(LPCWSTR path) {
    std::wstring out(path);
    for (wchar_t& c : out)
        if (c == L'\\') c = L'/';
    return out;
}

// Removes a temporary file while keeping errno, so that the error reported afterwards is that of
// the failed rename or link and not of this cleanup.
void Unlink(const std::string& path) {
    int saved = errno;
    unlink(path.c_str());
    errno = saved;
}

// Copies everything from `in` to `out`.
bool CopyBytes(int in, int out) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0) {
            // A signal that arrives before any data was moved is no failure; the call is made
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        ssize_t done = 0;
        while (done < n) {
            // write may take fewer bytes than asked, so the rest of the block is offered again
            // from `done`.
            ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

} // namespace

DWORD GetTempPathW(DWORD bufferChars, LPWSTR buffer) {
    std::wstring path = platform::FileNameToWide(platform::TemporaryFolder());
    if (path.empty() || path.back() != L'/') path.push_back(L'/');
    // Counts the closing NUL, whereas the success result does not. For "/tmp/" `needed` is 6: a
    // buffer of 5 is left untouched and 6 is returned, a buffer of 6 is filled and 5 is returned.
    DWORD needed = static_cast<DWORD>(path.size() + 1);
    if (!buffer || bufferChars < needed) return needed;
    path.copy(buffer, path.size());
    buffer[path.size()] = L'\0';
    return needed - 1;
}

UINT GetTempFileNameW(LPCWSTR dir, LPCWSTR prefix, UINT unique, LPWSTR out) {
    if (!dir || !*dir || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder = WideNative(dir);
    // Stops at one character so that the root stays "/"; the stem then adds no second slash to it.
    while (folder.size() > 1 && folder.back() == L'/')
        folder.pop_back();
    std::wstring stem = folder + (folder == L"/" ? L"" : L"/");
    if (prefix) stem += std::wstring(prefix).substr(0, 3);

    auto nameFor = [&](UINT number) {
        static const wchar_t digits[] = L"0123456789ABCDEF";
        std::wstring hex;
        // Only the low 16 bits enter the name: 0x12345 gives "2345.tmp" after the stem. The do
        // loop writes at least one digit, so 0x10000 gives "0.tmp".
        number &= 0xFFFFu;
        do {
            hex.insert(hex.begin(), digits[number % 16]);
            number /= 16;
        } while (number);
        return stem + hex + L".tmp";
    };
    auto store = [&](const std::wstring& name) {
        // `out` is taken to hold MAX_PATH characters, the closing NUL included, so the longest
        // name is MAX_PATH - 1.
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        name.copy(out, name.size());
        out[name.size()] = L'\0';
        return true;
    };

    // With a number given by the caller the name is only composed: no file is created and none is
    // looked for.
    if (unique != 0) return store(nameFor(unique)) ? unique : 0;

    // Numbers 1..0xFFFF from a random start; the first whose file can be
    // created exclusively is ours.
    std::random_device random;
    UINT start = random() % 0xFFFFu;
    for (UINT k = 0; k < 0xFFFFu; ++k) {
        // The start lies in 0..0xFFFE and the sum wraps, so each number comes up once: from 0xFFFE
        // the first is 0xFFFF and the next is 1. Zero never comes up, as it is the failure result.
        UINT number = (start + k) % 0xFFFFu + 1;
        std::wstring name = nameFor(number);
        // Tested before the file is created, so a name too long for `out` leaves no file behind,
        // and the later store() cannot fail.
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        std::string path = platform::WideToFileName(name);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            store(name);
            return number;
        }
        // Only a taken name is worth another number; a missing or unwritable folder would fail for
        // all of them. ENOENT here means the folder, hence the path error.
        if (errno != EEXIST) {
            SetLastErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

// Writes the copy to a temporary file beside `dst` and renames it into place once complete, so a
// failure midway leaves an existing `dst` as it was.
BOOL CopyFileW(LPCWSTR src, LPCWSTR dst, BOOL failIfExists) {
    std::string from, to;
    if (!Native(src, &from) || !Native(dst, &to)) return FailWith(ERROR_INVALID_PARAMETER);
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailFromErrno();
    struct stat st {};
    // A folder can be opened for reading too, so the type is checked, on the open descriptor
    // rather than on the name.
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    struct stat existing {};
    // Spares the copying when the name is already taken; the rename below makes the binding
    // decision. lstat lets a dangling link count as existing.
    if (failIfExists && lstat(to.c_str(), &existing) == 0) {
        close(in);
        return FailWith(ERROR_FILE_EXISTS);
    }
    // The temporary file is named and locked as every file written in place
    // of another is, and what a killed copy left is cleared first.
    platform::detail::RemoveAbandonedTemporaries(to);
    // Being in the folder of `to` keeps the rename within one file system. mkostemp replaces the
    // six X in place, so `tmp` then holds the real name.
    std::string tmp = to + std::string(platform::ReplacingFile::kTemporaryMark) + "XXXXXX";
    int out = mkostemp(tmp.data(), O_CLOEXEC);
    if (out < 0) {
        int saved = errno;
        close(in);
        errno = saved;
        return FailFromErrno(ERROR_PATH_NOT_FOUND);
    }
    flock(out, LOCK_EX | LOCK_NB);
    // mkostemp creates the file for its owner only, so the source's permission bits are set
    // explicitly. fsync comes before the rename, so that the new name does not reach the disk
    // ahead of its data.
    bool ok = CopyBytes(in, out) && fchmod(out, st.st_mode & 07777) == 0 && fsync(out) == 0;
    int saved = errno;
    close(in);
    // close can report a write error that was held back, so it counts as a failed copy; an earlier
    // error keeps precedence in `saved`.
    if (close(out) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(tmp.c_str());
        errno = saved;
        return FailFromErrno();
    }
    if (failIfExists) {
        // The rename must not replace a file that appeared meanwhile.
        if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) {
                bool exists = errno == EEXIST;
                Unlink(tmp);
                return exists ? FailWith(ERROR_FILE_EXISTS) : FailFromErrno();
            }
            // File systems without the no-replace rename: a hard link fails
            // on an existing name just the same.
            if (link(tmp.c_str(), to.c_str()) != 0) {
                bool exists = errno == EEXIST;
                Unlink(tmp);
                return exists ? FailWith(ERROR_FILE_EXISTS) : FailFromErrno();
            }
            // After the link the file has two names, and the temporary one goes.
            unlink(tmp.c_str());
        }
    } else if (rename(tmp.c_str(), to.c_str()) != 0) {
        Unlink(tmp);
        return FailFromErrno();
    }
    platform::detail::SyncFolderOf(to);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    std::string p;
    if (!Native(path, &p)) return FailWith(ERROR_INVALID_PARAMETER);
    struct stat st {};
    // lstat does not follow links, so a link to a folder is deleted as a link. If lstat fails,
    // unlink fails in turn and supplies the error.
    if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FailWith(ERROR_ACCESS_DENIED);
    return unlink(p.c_str()) == 0 ? TRUE : FailFromErrno();
}

BOOL CreateDirectoryW(LPCWSTR path, LPVOID /*securityAttributes*/) {
    std::string p;
    if (!Native(path, &p)) return FailWith(ERROR_INVALID_PARAMETER);
    // Creates the last folder only; ENOENT means that a parent is missing, hence the path error.
    return mkdir(p.c_str(), 0777) == 0 ? TRUE : FailFromErrno(ERROR_PATH_NOT_FOUND);
}

BOOL RemoveDirectoryW(LPCWSTR path) {
    std::string p;
    if (!Native(path, &p)) return FailWith(ERROR_INVALID_PARAMETER);
    return rmdir(p.c_str()) == 0 ? TRUE : FailFromErrno();
}

DWORD GetFileAttributesW(LPCWSTR path) {
    std::string p;
    if (!Native(path, &p)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st {};
    // Follows links, so a link reports its target's attributes and a dangling one counts as not
    // found.
    if (stat(p.c_str(), &st) != 0) {
        SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Judged by the owner's write bit alone, not by what the calling user may do.
    if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL stands only by itself, for a writable path that is no folder.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}
