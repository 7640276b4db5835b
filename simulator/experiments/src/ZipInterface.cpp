#include "experiments/ZipInterface.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ZipInterfaceMinizip.h"
#include "base/SimulatorLanguage.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr size_t kBlock = 16384;
constexpr uLong kUtf8NamesFlag = 0x800;  // general purpose bit 11: names and comments are UTF-8
constexpr int kExactCase = 1;            // unzLocateFile: letter case counts
constexpr uLong kEncryptedFlag = 0x1;    // general purpose bit 0: the entry is encrypted

std::string Native(const MyString& path) { return platform::NativePath(std::wstring_view(path.Text())); }

// A name as stored in the archive: UTF-8 with '/' between folders.
std::string StoredName(const MyString& name) {
    MyString copy(name);
    copy.ReplaceChar(L'\\', L'/');
    return std::string(copy.ToUtf8());
}

MyString FromStored(const char* text) { return MyString(text, 1); }

// A name or comment read from an entry: UTF-8 where the entry says so, and
// where the bytes are UTF-8 (archives made on Unix say nothing); else the
// code page 437 the format gives them (archives made by Windows' own tool).
MyString FromStoredEntry(const char* text, uLong flag) {
    const std::string_view bytes(text);
    if (flag & kUtf8NamesFlag) return FromStored(text);
    const std::wstring utf8 = platform::Utf8ToWide(bytes);
    if (utf8.find(L'\uFFFD') == std::wstring::npos || bytes.find("\xEF\xBF\xBD") != std::string_view::npos)
        return FromStored(text);
    return MyString(platform::Cp437ToWide(bytes).c_str());
}

uint32_t DosDateOf(time_t when) {
    struct tm local {};
    localtime_r(&when, &local);
    if (local.tm_year < 80) return (1u << 21) | (1u << 16);  // before 1980: 1 January 1980
    uint32_t date = uint32_t(local.tm_mday) | (uint32_t(local.tm_mon + 1) << 5) | (uint32_t(local.tm_year - 80) << 9);
    uint32_t time = uint32_t(local.tm_sec / 2) | (uint32_t(local.tm_min) << 5) | (uint32_t(local.tm_hour) << 11);
    return (date << 16) | time;
}

time_t TimeOfDosDate(uint32_t dosDate) {
    uint32_t date = dosDate >> 16, time = dosDate & 0xffff;
    struct tm local {};
    local.tm_sec = int(2 * (time & 0x1f));
    local.tm_min = int((time >> 5) & 0x3f);
    local.tm_hour = int(time >> 11);
    local.tm_mday = int(date & 0x1f);
    local.tm_mon = int((date >> 5) & 0x0f) - 1;
    local.tm_year = int(date >> 9) + 80;
    local.tm_isdst = -1;
    return mktime(&local);
}

// The mode a new file gets from the process's creation mask.
// Opens a new entry; names and comments are flagged as UTF-8.
int OpenEntry(void* writer, const std::string& name, uint32_t dosDate, const std::string& comment, int method) {
    zip_fileinfo info{};
    info.dosDate = dosDate;
    return zipOpenNewFileInZip4(writer, name.c_str(), &info, nullptr, 0, nullptr, 0,
                                comment.empty() ? nullptr : comment.c_str(), method,
                                method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, kUtf8NamesFlag);
}

// The current entry's name and comment.
bool CurrentEntryInfo(void* reader, unz_file_info* info, MyString* name, MyString* comment) {
    if (unzGetCurrentFileInfo(reader, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::vector<char> nameBytes(info->size_filename + 2), commentBytes(info->size_file_comment + 2);
    if (unzGetCurrentFileInfo(reader, info, nameBytes.data(), uLong(nameBytes.size()), nullptr, 0,
                              commentBytes.data(), uLong(commentBytes.size())) != UNZ_OK)
        return false;
    if (name) *name = FromStoredEntry(nameBytes.data(), info->flag);
    if (comment) *comment = FromStoredEntry(commentBytes.data(), info->flag);
    return true;
}

MyString ZipMessage(const wchar_t* key, const wchar_t* english) {
    return MyString(SimulatorMessage(key, english).c_str());
}

// A name quoted in a message: at most 200 characters of it.
MyString Quoted(const MyString& name) { return MyString(ShortenedForMessage(name.Text()).c_str()); }

bool EndsWithSeparator(const MyString& text) {
    int n = text.GetLength();
    return n > 0 && IsPathSeparator(text.GetAt(n - 1));
}

// An archive of nothing but its end record (no entries), which the library
// cannot open.
bool IsArchiveWithoutEntries(const std::string& path) {
    constexpr size_t kEndRecord = 22;
    if (platform::StatusOfPath(path).size > kEndRecord + 0xffff) return false;
    std::string bytes;
    if (!platform::ReadWholeFile(path, &bytes) || bytes.size() < kEndRecord) return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const size_t comment = byte(20) | size_t(byte(21)) << 8;
    return bytes.size() == kEndRecord + comment && bytes.compare(0, 4, "PK\x05\x06") == 0 &&
           bytes.compare(4, 8, std::string(8, '\0')) == 0;
}

}  // namespace

ZipInterface::ZipInterface() = default;

ZipInterface::~ZipInterface() {
    CloseZipFile();
    DeleteTemporaryFiles();
}

void ZipInterface::SetZipFileName(const MyString& name) {
    CloseZipFile();
    zipFileName = name;
}

void ZipInterface::SetGlobalComment(const MyString& comment) { globalComment = comment; }

int ZipInterface::OpenZipFile(int forReading) {
    CloseZipFile();
    return forReading ? OpenForReading() : OpenForWriting();
}

int ZipInterface::OpenForReading() {
    CloseZipFile();
    if (zipFileName.IsEmpty()) return 0;
    const std::string path = Native(zipFileName);
    reader = unzOpen(path.c_str());
    if (reader) return 1;
    if (platform::StatusOfPath(path).kind != platform::FileStatus::kFile)
        lastError.Format(ZipMessage(L"ZipArchiveMissing", L"The packed file \"%s\" does not exist.").Text(),
                         Quoted(zipFileName).Text());
    else if (IsArchiveWithoutEntries(path))
        lastError.Format(ZipMessage(L"ZipArchiveEmpty", L"The packed file \"%s\" holds no files.").Text(),
                         Quoted(zipFileName).Text());
    else
        SetDamagedArchiveError();
    return 0;
}

void ZipInterface::SetDamagedArchiveError() {
    lastError.Format(
        ZipMessage(L"ZipArchiveDamaged", L"The packed file \"%s\" cannot be read: it is damaged or no zip archive.")
            .Text(),
        Quoted(zipFileName).Text());
}

bool ZipInterface::DirectoryWalksToItsEnd() {
    int rc = unzGoToFirstFile(reader);
    while (rc == UNZ_OK) rc = unzGoToNextFile(reader);
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

int ZipInterface::OpenForWriting() {
    CloseZipFile();
    if (zipFileName.IsEmpty()) return 0;
    // The archive is written beside its place and renamed over it when closed.
    auto file = std::make_unique<platform::ReplacingFile>(Native(zipFileName));
    if (!file->ok()) return 0;
    writer = zipOpen(file->TemporaryPath().c_str(), APPEND_STATUS_CREATE);
    if (!writer) return 0;
    writing = std::move(file);
    return 1;
}

int ZipInterface::FinishWriting(bool keep) {
    if (!writer) return 0;
    std::string comment = StoredName(globalComment);
    int closed = zipClose(writer, comment.empty() ? nullptr : comment.c_str());
    writer = nullptr;
    std::unique_ptr<platform::ReplacingFile> file = std::move(writing);
    // The archive has the mode of the one it replaces (of a new file when
    // there is none), so a private archive stays private.
    if (!keep || closed != ZIP_OK || !file || !file->Commit()) return 0;
    return 1;
}

int ZipInterface::CloseZipFile() {
    int result = 1;
    if (writer) result = FinishWriting(true);
    if (reader) {
        unzClose(reader);
        reader = nullptr;
    }
    return result;
}

int ZipInterface::IsOpen() const { return writer || reader ? 1 : 0; }
int ZipInterface::IsOpenForWriting() const { return writer ? 1 : 0; }
int ZipInterface::IsOpenForReading() const { return reader ? 1 : 0; }

int ZipInterface::MayOverwriteFile(const MyString&) { return 1; }

int ZipInterface::WriteFileToCurrentEntry(const char* nativePath) {
    std::FILE* in = platform::OpenRegularFile(nativePath);
    if (!in) return 0;
    std::vector<char> block(kBlock);
    int ok = 1;
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), in)) > 0)
        if (zipWriteInFileInZip(writer, block.data(), unsigned(n)) != ZIP_OK) {
            ok = 0;
            break;
        }
    if (std::ferror(in)) ok = 0;
    std::fclose(in);
    return ok;
}

int ZipInterface::AddToFile(const MyString& source, const MyString& entryName, const MyString& comment) {
    std::string path = Native(source);
    const platform::FileStatus status = platform::StatusOfPath(path);
    if (status.kind != platform::FileStatus::kFile) return 0;
    // A file larger than an entry may be would make an archive whose entry
    // no unpacking takes (past 4 GiB the entry's sizes would not even fit).
    if (status.size > kEntryLimit) {
        lastError.Format(ZipMessage(L"ZipSourceTooLarge",
                                    L"The file \"%s\" holds %I64u bytes, more than the %I64u bytes an entry of the "
                                    L"archive may have; it is not packed.")
                             .Text(),
                         Quoted(source).Text(), (unsigned long long)status.size, (unsigned long long)kEntryLimit);
        return 0;
    }
    // A source that cannot be opened adds no entry.
    if (!platform::FileAccessible(path, platform::kFileReadable)) return 0;
    int opened = 0;
    if (!writer) {
        if (!OpenForWriting()) return 0;
        opened = 1;
    }
    const uint32_t date = DosDateOf(static_cast<time_t>(status.modified));
    int ok = OpenEntry(writer, StoredName(entryName), date, StoredName(comment), Z_DEFLATED) == ZIP_OK;
    if (ok) ok = WriteFileToCurrentEntry(path.c_str());
    if (zipCloseFileInZip(writer) != ZIP_OK) ok = 0;
    // A failed entry leaves a damaged archive: one written here is dropped.
    // The archive is whole only once it is closed and in place, so a close
    // that fails (the disk filled as the last bytes went out) fails the add.
    if (opened && !FinishWriting(ok != 0)) ok = 0;
    return ok;
}

int ZipInterface::AddAllFiles(MyArray<MyString*>& sources, MyArray<MyString*>& entryNames) {
    if (sources.GetCount() != entryNames.GetCount()) {
        CloseZipFile();
        return 0;
    }
    int opened = 0;
    if (!writer) {
        if (!OpenForWriting()) return 0;
        opened = 1;
    }
    int ok = 1;
    for (int i = 0; i < sources.GetCount(); ++i)
        if (!AddToFile(*sources[i], *entryNames[i], MyString())) ok = 0;
    if (opened && !CloseZipFile()) ok = 0;
    return ok;
}

void ZipInterface::DeleteTemporaryFiles() {
    for (int i = 0; i < entries.GetCount(); ++i)
        if (!entries[i]->temporaryFileName.IsEmpty()) platform::RemoveFile(Native(entries[i]->temporaryFileName));
    entries.DeleteAll();
}

int ZipInterface::ExtractAllToTemporaryFiles() {
    lastError.Empty();
    if (!OpenForReading()) return 0;
    DeleteTemporaryFiles();
    int rc = unzGoToFirstFile(reader);
    while (rc == UNZ_OK) {
        auto* entry = new fileInZipInfo;
        entries.Add(entry);
        unz_file_info info{};
        if (!CurrentEntryInfo(reader, &info, &entry->name, &entry->comment)) {
            rc = UNZ_BADZIPFILE;
            break;
        }
        entry->dosDate = uint32_t(info.dosDate);
        entry->compressionMethod = int(info.compression_method);
        std::string temporary = platform::CreateTemporaryFile("QRM");
        if (temporary.empty()) {
            rc = UNZ_ERRNO;
            break;
        }
        entry->temporaryFileName = MyString(temporary.c_str(), 1);
        if (!ExtractCurrentTo(entry->temporaryFileName, false)) {
            rc = UNZ_BADZIPFILE;
            break;
        }
        rc = unzGoToNextFile(reader);
    }
    CloseZipFile();
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        if (lastError.IsEmpty()) SetDamagedArchiveError();
        DeleteTemporaryFiles();
        return 0;
    }
    return 1;
}

template <class AddNew>
int ZipInterface::RewriteArchive(AddNew addNew) {
    if (!OpenForWriting()) {
        DeleteTemporaryFiles();
        return 0;
    }
    int ok = 1;
    for (int i = 0; ok && i < entries.GetCount(); ++i) {
        fileInZipInfo* entry = entries[i];
        int method = entry->compressionMethod == 0 ? 0 : Z_DEFLATED;
        ok = OpenEntry(writer, StoredName(entry->name), entry->dosDate, StoredName(entry->comment), method) == ZIP_OK &&
             WriteFileToCurrentEntry(Native(entry->temporaryFileName).c_str());
        if (zipCloseFileInZip(writer) != ZIP_OK) ok = 0;
    }
    if (ok) ok = addNew();
    // The old archive is replaced only by a complete new one.
    if (!FinishWriting(ok != 0)) ok = 0;
    DeleteTemporaryFiles();
    return ok;
}

int ZipInterface::AppendOrReplace(const MyString& source, const MyString& entryName, const MyString& comment) {
    if (!ExtractAllToTemporaryFiles()) return 0;
    for (int i = 0; i < entries.GetCount(); ++i)
        if (MyStringEquals(entries[i]->name, entryName)) {
            platform::RemoveFile(Native(entries[i]->temporaryFileName));
            delete entries[i];
            entries.RemoveAt(i);
            break;
        }
    return RewriteArchive([&] { return AddToFile(source, entryName, comment); });
}

int ZipInterface::AppendOrReplaceAllFiles(MyArray<MyString*>& sources, MyArray<MyString*>& entryNames) {
    if (sources.GetCount() != entryNames.GetCount()) return 0;
    if (!ExtractAllToTemporaryFiles()) return 0;
    for (int i = entries.GetCount() - 1; i >= 0; --i)
        for (int k = 0; k < entryNames.GetCount(); ++k)
            if (MyStringEquals(entries[i]->name, *entryNames[k])) {
                platform::RemoveFile(Native(entries[i]->temporaryFileName));
                delete entries[i];
                entries.RemoveAt(i);
                break;
            }
    return RewriteArchive([&] { return AddAllFiles(sources, entryNames); });
}

int ZipInterface::GetContentsOfFile(MyArray<MyString*>& out) {
    lastError.Empty();
    int opened = 0;
    if (!reader) {
        if (!OpenForReading()) return 0;
        opened = 1;
    }
    int rc = unzGoToFirstFile(reader);
    while (rc == UNZ_OK) {
        unz_file_info info{};
        MyString name;
        if (!CurrentEntryInfo(reader, &info, &name, nullptr)) {
            rc = UNZ_BADZIPFILE;
            break;
        }
        AllocateCStringToList(out, name);
        rc = unzGoToNextFile(reader);
    }
    if (opened) CloseZipFile();
    if (rc != UNZ_END_OF_LIST_OF_FILE) SetDamagedArchiveError();
    return rc == UNZ_END_OF_LIST_OF_FILE ? 1 : 0;
}

int ZipInterface::FindStoredName(const std::string& stored, bool noCase) {
    if (!noCase) return unzLocateFile(reader, stored.c_str(), kExactCase) == UNZ_OK ? 1 : 0;
    std::wstring wanted(MyString(stored.c_str(), 1).Text());
    int matches = 0, at = -1, index = 0;
    for (int rc = unzGoToFirstFile(reader); rc == UNZ_OK; rc = unzGoToNextFile(reader), ++index) {
        unz_file_info info{};
        MyString name;
        if (!CurrentEntryInfo(reader, &info, &name, nullptr)) return 0;
        if (platform::EqualsNoCase(std::wstring_view(name.Text()), wanted)) {
            ++matches;
            at = index;
        }
    }
    if (matches != 1) return matches == 0 ? 0 : -1;
    int rc = unzGoToFirstFile(reader);
    for (int i = 0; rc == UNZ_OK && i < at; ++i) rc = unzGoToNextFile(reader);
    return rc == UNZ_OK ? 1 : 0;
}

// The name as given, else with '/' for every '\\' (names written here always
// use '/'): exactly first, then without letter case.
bool ZipInterface::LocateEntry(const MyString& name) {
    MyString given(name);
    std::string forms[2] = {given.ToUtf8(), StoredName(name)};
    int formCount = forms[1] == forms[0] ? 1 : 2;
    for (int f = 0; f < formCount; ++f)
        if (FindStoredName(forms[f], false) == 1) return true;
    for (int f = 0; f < formCount; ++f) {
        int found = FindStoredName(forms[f], true);
        if (found == 1) return true;
        if (found < 0) {
            lastError.Format(ZipMessage(L"ZipEntryNameClash",
                                        L"The archive holds several entries named \"%s\" apart from letter case; none is taken.")
                                 .Text(),
                             Quoted(name).Text());
            return false;
        }
    }
    // A directory that cannot be walked hides its entries.
    if (!DirectoryWalksToItsEnd()) {
        SetDamagedArchiveError();
        return false;
    }
    lastError.Format(ZipMessage(L"ZipEntryMissing", L"The archive holds no entry named \"%s\".").Text(),
                     Quoted(name).Text());
    return false;
}

int ZipInterface::LocateFile(const MyString& entryName) {
    lastError.Empty();
    if (!reader && !OpenForReading()) return 0;
    return LocateEntry(entryName) ? 1 : 0;
}

int ZipInterface::ExtractCurrentFile(const MyString& target, uint64_t limit) {
    return ExtractCurrentTo(target, true, limit);
}

int ZipInterface::ExtractCurrentTo(const MyString& target, bool askOverwrite, uint64_t limit) {
    if (!reader) return 0;
    std::string path = Native(target);
    if (path.empty()) return 0;
    if (askOverwrite && platform::StatusOfPath(path, false).kind != platform::FileStatus::kNone) {
        int answer = MayOverwriteFile(target);
        if (answer == 2) return 0;
        if (answer == 0) return 1;
    }
    unz_file_info info{};
    MyString name;
    if (!CurrentEntryInfo(reader, &info, &name, nullptr)) return 0;
    const uint64_t declared = uint64_t(info.uncompressed_size);
    limit = std::min(limit, kEntryLimit);
    if (declared > limit) {
        lastError.Format(ZipMessage(L"ZipEntryTooLarge",
                                    L"The entry \"%s\" of the archive holds %I64u bytes, more than the %I64u bytes it may have.")
                             .Text(),
                         Quoted(name).Text(), (unsigned long long)declared, (unsigned long long)limit);
        return 0;
    }
    // The library hands over the bytes of an entry of another method as they
    // are stored and reads an encrypted one without its key: either would be
    // written as the file.
    if (info.flag & kEncryptedFlag) {
        lastError.Format(ZipMessage(L"ZipEntryEncrypted", L"The entry \"%s\" of the archive is encrypted; it cannot be extracted.")
                             .Text(),
                         Quoted(name).Text());
        return 0;
    }
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        lastError.Format(ZipMessage(L"ZipEntryMethodUnknown",
                                    L"The entry \"%s\" of the archive is compressed by a method (%d) that cannot be read; "
                                    L"only stored and deflated entries can.")
                             .Text(),
                         Quoted(name).Text(), int(info.compression_method));
        return 0;
    }
    if (unzOpenCurrentFile(reader) != UNZ_OK) return 0;
    // Written beside the target and renamed over it, so a damaged entry leaves
    // an existing file whole (and a link at the target is replaced, never followed).
    platform::RemovedOnExit temporary(platform::CreateTemporaryFileBeside(path));
    std::FILE* out = temporary.path().empty() ? nullptr : std::fopen(temporary.path().c_str(), "wb");
    if (!out) {
        unzCloseCurrentFile(reader);
        return 0;
    }
    std::vector<char> block(kBlock);
    int n, ok = 1;
    uint64_t copied = 0;
    while ((n = unzReadCurrentFile(reader, block.data(), unsigned(block.size()))) > 0) {
        copied += uint64_t(n);
        if (copied > declared) {
            // More bytes than the directory declares: a damaged or hostile entry.
            lastError.Format(ZipMessage(L"ZipEntryLongerThanDeclared",
                                        L"The entry \"%s\" of the archive holds more bytes than it declares.")
                                 .Text(),
                             Quoted(name).Text());
            ok = 0;
            break;
        }
        if (std::fwrite(block.data(), 1, size_t(n), out) != size_t(n)) {
            ok = 0;
            break;
        }
    }
    if (n < 0) ok = 0;
    // The checksum is checked only once every declared byte came: an entry
    // that ends short is damaged.
    if (ok && copied != declared) {
        lastError.Format(ZipMessage(L"ZipEntryShorterThanDeclared",
                                    L"The entry \"%s\" of the archive holds fewer bytes than it declares.")
                             .Text(),
                         Quoted(name).Text());
        ok = 0;
    }
    if (unzCloseCurrentFile(reader) != UNZ_OK) ok = 0;  // a checksum that does not match
    if (std::fclose(out) != 0) ok = 0;
    if (ok) {
        platform::SetFileModified(temporary.path(), static_cast<long long>(TimeOfDosDate(uint32_t(info.dosDate))));
        ok = platform::SetFileMode(temporary.path(), platform::NewFileMode()) &&
             std::rename(temporary.path().c_str(), path.c_str()) == 0;
        if (ok) temporary.Release();
    }
    if (!ok && lastError.IsEmpty())
        lastError.Format(ZipMessage(L"ZipEntryNotExtracted", L"The entry \"%s\" of the archive could not be extracted.")
                             .Text(),
                         Quoted(name).Text());
    return ok;
}

int ZipInterface::ExtractFile(const MyString& entryName, const MyString& target) {
    lastError.Empty();
    MyString folder;
    if (GetPathDirectory(target.Text(), folder, 1) && !folder.IsEmpty() && !DirectoryExists(folder.Text()) &&
        !CreateDirectoryRecursive(folder)) {
        // A file where a folder of the path should be (an entry "a" before
        // "a/b"), or a folder that may not be written.
        lastError.Format(ZipMessage(L"ZipFolderNotMade",
                                    L"The folder \"%s\" for the entry \"%s\" of the archive cannot be made.")
                             .Text(),
                         Quoted(folder).Text(), Quoted(entryName).Text());
        return 0;
    }
    int opened = 0;
    if (!reader) {
        if (!OpenForReading()) return 0;
        opened = 1;
    }
    // A missing entry is a failure: the caller asked for a file it does not get.
    int result = 0;
    if (LocateEntry(entryName)) result = ExtractCurrentTo(target, true);
    if (opened) CloseZipFile();
    return result;
}

int ZipInterface::IsSafeEntryName(const MyString& entryName) {
    MyString name(entryName);
    name.Trim();
    if (name.IsEmpty()) return 0;
    const wchar_t* text = name.Text();
    int n = name.GetLength();
    for (int start = 0; start <= n;) {
        int end = start;
        while (end < n && !IsPathSeparator(text[end])) ++end;
        if (end - start == 2 && text[start] == L'.' && text[start + 1] == L'.') return 0;
        start = end + 1;
    }
    return 1;
}

void ZipInterface::SetUnsafeNameError(const MyString& entryName) {
    lastError.Format(ZipMessage(L"ZipEntryNameLeavesFolder",
                                L"The entry name \"%s\" would leave the folder it is unpacked into; nothing of it is written.")
                         .Text(),
                     Quoted(entryName).Text());
}

int ZipInterface::ExtractFileToPath(MyString& entryName, const MyString& folder, int useEntryPath) {
    if (entryName.IsEmpty()) return 0;
    entryName.Trim();
    if (!IsSafeEntryName(entryName)) {
        SetUnsafeNameError(entryName);
        return 0;
    }
    bool relative = !IsPathSeparator(entryName.GetAt(0)) && entryName.FindChar(L':') < 0;
    MyString base(folder);
    if (base.IsEmpty()) base = L".";
    if (EndsWithSeparator(entryName)) {
        // A folder entry: the folder is made when its path is kept.
        if (!useEntryPath || !relative) return 1;
        MyString made(base);
        made.AppendWide(L"/");
        made.Append(entryName);
        // Without its closing separators: the folder made from its parents
        // would be made once more under the name with them, and fail.
        while (EndsWithSeparator(made)) made.Delete(made.GetLength() - 1, 1);
        return DirectoryExists(made.Text()) || CreateDirectoryRecursive(made) ? 1 : 0;
    }
    MyString target(base);
    target.AppendWide(L"/");
    if (useEntryPath && relative) {
        target.Append(entryName);
    } else {
        MyString fileName;
        GetPathFileName(entryName.Text(), fileName);
        target.Append(fileName);
    }
    return ExtractFile(entryName, target);
}

int ZipInterface::ExtractAllFilesToPath(MyArray<MyString*>& entryNames, const MyString& folder, int useEntryPath) {
    // A name that would leave the folder refuses the whole list before anything is written.
    lastError.Empty();
    for (int i = 0; i < entryNames.GetCount(); ++i)
        if (!IsSafeEntryName(*entryNames[i])) {
            SetUnsafeNameError(*entryNames[i]);
            return 0;
        }
    int opened = 0;
    if (!reader) {
        if (!OpenForReading()) return 0;
        opened = 1;
    }
    int ok = 1;
    for (int i = 0; ok && i < entryNames.GetCount(); ++i) {
        MyString name(*entryNames[i]);
        ok = ExtractFileToPath(name, folder, useEntryPath);
    }
    if (opened) CloseZipFile();
    return ok;
}

void ZipInterface::CleanStringArray(MyArray<MyString*>& list) { list.DeleteAll(); }

void ZipInterface::AllocateCStringToList(MyArray<MyString*>& list, const MyString& text) {
    list.Add(new MyString(text));
}
