// Zip archives: writing disk files as entries, listing entries and
// extracting them with their stored modification time.
//
// An object keeps the archive's name and comment and holds at most one open
// handle, for writing or for reading. Operations that open the archive
// themselves close it again before they return; one that finds the right
// handle open already leaves it open. Opening for writing closes a reader and
// vice versa, and always creates the archive anew (an existing file is
// replaced when the archive is closed).
//
// Entry names are stored with '/' as separator and flagged as UTF-8; a '\\'
// in a name handed in is stored as '/'. An entry is found by its exact name,
// else by the one name that matches it without regard to letter case; two or
// more such names (Model.vmx and model.vmx looked for as MODEL.VMX) are a
// clash that finds nothing. Results are 1 for success and 0 for failure
// unless said otherwise; a failure leaves its reason in LastErrorText().
//
// An entry is extracted against its declared size and a limit (kEntryLimit
// unless the caller states a smaller one): an entry that declares more is
// refused before anything is written, and the copy stops where the bytes
// outgrow what was declared; one that yields fewer is damaged. Only stored
// and deflated entries without encryption are read; others are refused
// with their reason.
//
// Extraction below a folder refuses an entry name that holds a ".." step in
// either separator, puts an absolute one (a leading separator or a drive
// colon) under its file-name part, and never writes outside the folder. A
// missing entry, an unreadable source and a damaged entry are failures.
// Every file is written under a temporary name beside it and renamed into
// place, so a failure leaves an existing file whole.
//
// Not thread-safe: one object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

namespace platform {
class ReplacingFile;
}

// An entry of an existing archive while the archive is rewritten.
class VELTRA_EXPORT fileInZipInfo {
public:
    MyString name;
    MyString temporaryFileName;  // where the entry's bytes wait; empty before
    MyString comment;
    uint32_t dosDate = 0;        // the entry's DOS date (high word) and time
    int compressionMethod = 0;   // as stored: 0 stored, 8 deflated
};

class VELTRA_EXPORT ZipInterface {
public:
    // The most bytes one entry may declare and yield (the archive format's
    // sizes are 32-bit; a model's files stay far below this).
    static constexpr uint64_t kEntryLimit = uint64_t(1) << 30;

    ZipInterface();
    // Closes an open archive and deletes every temporary file still held.
    virtual ~ZipInterface();
    ZipInterface(const ZipInterface&) = delete;
    ZipInterface& operator=(const ZipInterface&) = delete;

    // Closes whatever is open, then takes the name.
    void SetZipFileName(const MyString& name);
    const MyString& GetZipFileName() const { return zipFileName; }
    // The archive comment written when a written archive is closed.
    void SetGlobalComment(const MyString& comment);

    // Closes whatever is open; forReading non-zero opens the archive for
    // reading, zero creates it anew for writing. 1 when the handle was got.
    int OpenZipFile(int forReading);
    // Closes whatever is open; a written archive gets its directory and
    // comment now. Returns 1 (0 when finishing a written archive failed).
    int CloseZipFile();
    int IsOpen() const;
    int IsOpenForWriting() const;
    int IsOpenForReading() const;

    // Asked before an extraction replaces an existing file: 1 overwrite, 0
    // skip the file, 2 cancel. The base class answers 1.
    virtual int MayOverwriteFile(const MyString& path);
    // Adds the file as one entry. 0 when the source cannot be read (nothing
    // is added) or the entry cannot be written.
    virtual int AddToFile(const MyString& source, const MyString& entryName, const MyString& comment);
    // One entry per pair (empty comments); 0, with the archive closed, when
    // the lists differ in length or an entry fails.
    virtual int AddAllFiles(MyArray<MyString*>& sources, MyArray<MyString*>& entryNames);
    // Adds an entry to the existing archive (which must exist and be readable)
    // and drops an entry of the same name (letter case counts); the other
    // entries keep their dates, comments and compression. The archive is
    // written under a temporary name and renamed over the old one.
    virtual int AppendOrReplace(const MyString& source, const MyString& entryName, const MyString& comment);
    virtual int AppendOrReplaceAllFiles(MyArray<MyString*>& sources, MyArray<MyString*>& entryNames);
    // Appends the name of every entry (the list is not emptied first).
    virtual int GetContentsOfFile(MyArray<MyString*>& out);
    // Extracts one entry to the target path (its folders are created).
    virtual int ExtractFile(const MyString& entryName, const MyString& target);
    // Extracts one entry below a folder: with useEntryPath at the entry's
    // relative path, else under its file-name part. The name is trimmed in
    // place.
    virtual int ExtractFileToPath(MyString& entryName, const MyString& folder, int useEntryPath);
    // Extracts the listed entries below a folder; stops at the first failure.
    virtual int ExtractAllFilesToPath(MyArray<MyString*>& entryNames, const MyString& folder, int useEntryPath);

    // Opens for reading when needed and makes the entry current; the archive
    // stays open for reading. 1 when found.
    int LocateFile(const MyString& entryName);
    // Writes the current entry to the target file; 0 when the entry declares
    // or yields more than `limit` bytes (nothing is left at the target).
    int ExtractCurrentFile(const MyString& target, uint64_t limit = kEntryLimit);
    // Why the last operation failed; empty when it gave no reason.
    const MyString& LastErrorText() const { return lastError; }

    // Deletes the strings and empties the array.
    static void CleanStringArray(MyArray<MyString*>& list);

    // 1 when an entry name may be extracted below a folder: not empty and
    // without a ".." step in either separator.
    static int IsSafeEntryName(const MyString& entryName);

protected:
    static void AllocateCStringToList(MyArray<MyString*>& list, const MyString& text);

    MyArray<fileInZipInfo*> entries;  // the old entries while the archive is rewritten
    MyString zipFileName;
    MyString globalComment;
    void* writer = nullptr;  // minizip zipFile while writing
    void* reader = nullptr;  // minizip unzFile while reading
    // The file a written archive goes to, put in the archive's place (flushed
    // to the disk first) when it is closed whole.
    std::unique_ptr<platform::ReplacingFile> writing;
    MyString lastError;      // why the last operation failed

private:
    int OpenForWriting();
    // Ends writing: keep renames the written file over the archive, else it
    // is removed. 1 when the archive was written and kept.
    int FinishWriting(bool keep);
    int OpenForReading();
    // Copies a file into the entry just opened; 0 when it cannot be read.
    int WriteFileToCurrentEntry(const char* nativePath);
    // The current entry into a file, asking first when askOverwrite is set.
    int ExtractCurrentTo(const MyString& target, bool askOverwrite, uint64_t limit = kEntryLimit);
    // The reason of an archive whose directory cannot be read.
    void SetDamagedArchiveError();
    // Whether the open reader's directory can be walked to its end.
    bool DirectoryWalksToItsEnd();
    // The reason of an entry name that would leave the target folder.
    void SetUnsafeNameError(const MyString& entryName);
    // Makes the entry of the name current (see the class comment).
    bool LocateEntry(const MyString& name);
    // The entry's name is exactly `stored`, or (when `noCase`) equal to it
    // without letter case; 1 found (current), 0 none, -1 a clash.
    int FindStoredName(const std::string& stored, bool noCase);
    // Every entry of the archive into temporary files of the entry list.
    int ExtractAllToTemporaryFiles();
    // Writes the kept entries and then calls addNew, into a temporary archive
    // that replaces the old one when everything was written.
    template <class AddNew>
    int RewriteArchive(AddNew addNew);
    void DeleteTemporaryFiles();
};
