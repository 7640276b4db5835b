// The minizip calls of the zip class over zlib, for builds without the
// minizip package (see ZipInterfaceMinizip.h). Plain archives only: stored and
// deflated entries, no encryption, no zip64, one disk. The reader bounds
// everything by the archive's size: the directory must lie inside the file,
// every record inside the directory, every entry's data before the
// directory, and no entry yields more bytes than its directory record says.
#include "ZipInterfaceMinizip.h"
#include "platform/text.h"

#if !VELTRA_HAVE_MINIZIP


#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
// Size of both working buffers: the deflate output on the stack in Deflate and the compressed
// input held in Reader.
constexpr size_t kChunk = 16384;

// Zip fields are little-endian, so the low byte goes first: 0x1234 is appended as 34 12. Bits
// above the sixteenth are dropped without a report, so callers check lengths and counts
// beforehand.
void Put16(std::string& out, unsigned v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// The bytes must be unsigned char; with a signed char a byte such as 0x80 would be sign-extended
// and spoil the higher bits. Get32 widens the upper half to uint32_t before shifting, so a set top
// bit does not land in a signed int.
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) { return uint32_t(Get16(p)) | (uint32_t(Get16(p + 2)) << 16); }

// What the directory record of one entry needs. It stays in memory until zipClose, because the
// directory follows the data of the last entry.
struct WrittenEntry {
    std::string name, comment;
    uint32_t dosDate = 0, crc = 0, compressedSize = 0, size = 0, offset = 0;
    uint32_t internalAttributes = 0, externalAttributes = 0;
    uint16_t flag = 0, method = 0, madeBy = 0;
};

struct Writer {
    std::FILE* file = nullptr;
    std::vector<WrittenEntry> entries;
    bool entryOpen = false;
    bool failed = false;  // an entry could not be written: the archive is damaged
    z_stream stream{};
    // Counted in 64 bits although the format stores 32, so that zipCloseFileInZip can notice an
    // entry that grew past 0xffffffff instead of storing a wrapped size.
    uint64_t compressed = 0, size = 0;
};

// The failure is sticky: after one short write each later call returns false too, even if its own
// bytes went out. With n of 0 nothing is written and the call merely reports that state.
bool WriteBytes(Writer* w, const void* bytes, size_t n) {
    if (n && std::fwrite(bytes, 1, n, w->file) != n) w->failed = true;
    return !w->failed;
}

// Feeds n bytes to the open deflate stream and writes what comes out. Every false return leaves
// w->failed set, which lets zipCloseFileInZip ignore the result and test the flag.
bool Deflate(Writer* w, const unsigned char* in, unsigned n, int flush) {
    unsigned char out[kChunk];
    w->stream.next_in = const_cast<unsigned char*>(in);
    w->stream.avail_in = n;
    do {
        w->stream.next_out = out;
        w->stream.avail_out = sizeof out;
        int rc = deflate(&w->stream, flush);
        // Z_BUF_ERROR is deliberately not a failure here: it just says that no progress was
        // possible, as when the previous round filled the buffer exactly and nothing was left.
        if (rc == Z_STREAM_ERROR) return w->failed = true, false;
        size_t produced = sizeof out - w->stream.avail_out;
        w->compressed += produced;
        if (!WriteBytes(w, out, produced)) return false;
    } while (w->stream.avail_out == 0);
    return true;
}

struct CentralEntry {
    std::string name, comment;
    unz_file_info info{};
    uint32_t offset = 0;
};

struct Reader {
    std::FILE* file = nullptr;
    // Start of the directory and thus the upper limit for entry data; unzOpenCurrentFile checks
    // against it.
    uint64_t directoryOffset = 0;
    std::vector<CentralEntry> entries;
    // Index into entries. A value equal to entries.size() means that no entry is selected, and the
    // calls that need one then refuse.
    size_t current = 0;
    // The open entry.
    bool entryOpen = false;
    z_stream stream{};
    bool inflating = false;
    uint64_t position = 0;        // next compressed byte in the file
    uint64_t compressedLeft = 0;  // compressed bytes not yet read
    uint64_t sizeLeft = 0;        // bytes still owed to the caller
    uLong crc = 0;
    bool streamEnded = false;
    // Lives in the Reader and not on the stack because stream.next_in keeps pointing into it
    // between two calls of unzReadCurrentFile.
    unsigned char input[kChunk];
};

// Seeks before each read, so no caller depends on where the last one left the file. A short read
// counts as failure.
bool ReadAt(std::FILE* f, uint64_t offset, void* out, size_t n) {
    return fseeko(f, off_t(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// Reads the directory into r->entries; false for anything that is not a plain
// single-disk archive lying within the file.
bool ReadDirectory(Reader* r) {
    if (fseeko(r->file, 0, SEEK_END) != 0) return false;
    off_t end = ftello(r->file);
    if (end < off_t(kEndRecordSize)) return false;
    uint64_t fileSize = uint64_t(end);
    // The end record is 22 bytes followed by a comment of at most 65535, so it must start within
    // the last 65557 bytes. A file of 100 bytes is read whole.
    size_t tail = size_t(std::min<uint64_t>(fileSize, kEndRecordSize + 0xffff));
    std::vector<unsigned char> buffer(tail);
    if (!ReadAt(r->file, fileSize - tail, buffer.data(), tail)) return false;
    long found = -1;
    // Searches from the last place where a whole record fits towards the front. The index is
    // signed so that the loop can end below 0. A signature whose declared comment would run past
    // the end of the file is passed over and the search goes on.
    for (long i = long(tail - kEndRecordSize); i >= 0; --i) {
        if (Get32(&buffer[size_t(i)]) == kEndSignature &&
            size_t(i) + kEndRecordSize + Get16(&buffer[size_t(i) + 20]) <= tail) {
            found = i;
            break;
        }
    }
    if (found < 0) return false;
    const unsigned char* e = &buffer[size_t(found)];
    uint64_t endRecordOffset = fileSize - tail + uint64_t(found);
    unsigned count = Get16(e + 10);
    uint64_t directorySize = Get32(e + 12), directoryOffset = Get32(e + 16);
    // Both disk numbers must be 0 and the count for this disk must equal the total, which rules
    // out a part of a split archive.
    if (Get16(e + 4) != 0 || Get16(e + 6) != 0 || Get16(e + 8) != count) return false;
    // Both values are 32 bits wide but held in 64, so the sum cannot wrap. This also bounds the
    // allocation of the directory buffer below by the size of the file.
    if (directoryOffset + directorySize > endRecordOffset) return false;
    if (uint64_t(count) * kCentralHeaderSize > directorySize) return false;
    std::vector<unsigned char> directory(static_cast<size_t>(directorySize));
    if (directorySize && !ReadAt(r->file, directoryOffset, directory.data(), directory.size())) return false;
    size_t at = 0;
    for (unsigned k = 0; k < count; ++k) {
        if (at + kCentralHeaderSize > directory.size()) return false;
        const unsigned char* c = &directory[at];
        if (Get32(c) != kCentralSignature) return false;
        size_t nameLength = Get16(c + 28), extraLength = Get16(c + 30), commentLength = Get16(c + 32);
        // The three lengths come from the archive, so the whole record is checked before its name
        // and comment are touched.
        if (at + kCentralHeaderSize + nameLength + extraLength + commentLength > directory.size()) return false;
        CentralEntry entry;
        unz_file_info& i = entry.info;
        i.version = Get16(c + 4);
        i.version_needed = Get16(c + 6);
        i.flag = Get16(c + 8);
        i.compression_method = Get16(c + 10);
        // The date goes into the upper half and the time into the lower, as zipOpenNewFileInZip4
        // expects when it splits dosDate again.
        i.dosDate = (uLong(Get16(c + 14)) << 16) | Get16(c + 12);
        i.crc = Get32(c + 16);
        i.compressed_size = Get32(c + 20);
        i.uncompressed_size = Get32(c + 24);
        i.size_filename = nameLength;
        i.size_file_extra = extraLength;
        i.size_file_comment = commentLength;
        i.disk_num_start = Get16(c + 34);
        i.internal_fa = Get16(c + 36);
        i.external_fa = Get32(c + 38);
        uLong date = i.dosDate >> 16, time = i.dosDate & 0xffff;
        // Seconds are stored in steps of two. A time of 0x6D2F gives 15 * 2 = 30 seconds, 41
        // minutes and 13 hours.
        i.tmu_date.tm_sec = uInt(2 * (time & 0x1f));
        i.tmu_date.tm_min = uInt((time >> 5) & 0x3f);
        i.tmu_date.tm_hour = uInt(time >> 11);
        i.tmu_date.tm_mday = uInt(date & 0x1f);
        // The stored month counts from 1 and tm_mon from 0. A date of 0x5A67 gives day 7, month 3
        // - 1 = 2 and year 45 + 1980 = 2025.
        i.tmu_date.tm_mon = uInt(((date >> 5) & 0x0f) - 1);
        i.tmu_date.tm_year = uInt((date >> 9) + 1980);
        entry.offset = Get32(c + 42);
        if (entry.offset >= directoryOffset) return false;
        const char* text = reinterpret_cast<const char*>(c + kCentralHeaderSize);
        entry.name.assign(text, nameLength);
        // The extra field lies between name and comment; it is stepped over and not kept, though
        // its length stays in the info.
        entry.comment.assign(text + nameLength + extraLength, commentLength);
        r->entries.push_back(std::move(entry));
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;
    }
    r->directoryOffset = directoryOffset;
    return true;
}

// Copies as much as fits and adds the terminator only if there is room. A name of 5 bytes in a
// buffer of 5 comes back without a terminator, in a buffer of 6 with one. A null buffer or a
// capacity of 0 is skipped.
void CopyText(const std::string& text, char* out, uLong capacity) {
    if (!out || !capacity) return;
    size_t n = std::min<size_t>(text.size(), capacity);
    std::memcpy(out, text.data(), n);
    if (n < capacity) out[n] = '\0';
}

}  // namespace

extern "C" {

// Only creating is supported; other append modes give null before the file is touched. An existing
// file of that name is emptied. The handle is the Writer itself and belongs to the caller until
// zipClose deletes it.
zipFile zipOpen(const char* pathname, int append) {
    if (!pathname || append != APPEND_STATUS_CREATE) return nullptr;
    std::FILE* f = std::fopen(pathname, "wb");
    if (!f) return nullptr;
    auto* w = new Writer;
    w->file = f;
    return w;
}

int zipOpenNewFileInZip4(zipFile file, const char* filename, const zip_fileinfo* zipfi, const void*, uInt,
                         const void*, uInt, const char* comment, int method, int level, int raw, int,
                         int, int, const char* password, uLong, uLong versionMadeBy, uLong flagBase) {
    auto* w = static_cast<Writer*>(file);
    // Raw data, passwords and methods other than stored and deflated are refused before anything
    // is written.
    if (!w || raw || password || (method != 0 && method != Z_DEFLATED)) return ZIP_PARAMERROR;
    if (w->entryOpen && zipCloseFileInZip(file) != ZIP_OK) return ZIP_ERRNO;
    WrittenEntry entry;
    entry.name = filename ? filename : "";
    entry.comment = comment ? comment : "";
    // The name and comment lengths and the number of entries are 16-bit fields in the archive, so
    // 65535 is the most of each.
    if (entry.name.size() > 0xffff || entry.comment.size() > 0xffff || w->entries.size() >= 0xffff)
        return ZIP_PARAMERROR;
    // Must be taken before the header is written: it goes into the directory and is also where
    // zipCloseFileInZip returns to fill in the sizes.
    off_t offset = ftello(w->file);
    if (offset < 0 || uint64_t(offset) > 0xffffffffu) return ZIP_ERRNO;
    entry.offset = uint32_t(offset);
    entry.method = uint16_t(method);
    entry.flag = uint16_t(flagBase & 0xffff);
    entry.madeBy = uint16_t(versionMadeBy & 0xffff);
    if (zipfi) {
        entry.dosDate = uint32_t(zipfi->dosDate);
        entry.internalAttributes = uint32_t(zipfi->internal_fa);
        entry.externalAttributes = uint32_t(zipfi->external_fa);
    }
    std::string header;
    Put32(header, kLocalSignature);
    Put16(header, 20);
    Put16(header, entry.flag);
    Put16(header, entry.method);
    Put16(header, entry.dosDate & 0xffff);
    Put16(header, entry.dosDate >> 16);
    Put32(header, 0);  // crc and sizes, written when the entry is closed
    Put32(header, 0);
    Put32(header, 0);
    Put16(header, unsigned(entry.name.size()));
    Put16(header, 0);
    header += entry.name;
    if (!WriteBytes(w, header.data(), header.size())) return ZIP_ERRNO;
    w->stream = z_stream{};
    // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
    // what a zip entry holds.
    if (method == Z_DEFLATED &&
        deflateInit2(&w->stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return ZIP_INTERNALERROR;
    w->compressed = w->size = 0;
    w->entries.push_back(std::move(entry));
    w->entryOpen = true;
    return ZIP_OK;
}

int zipWriteInFileInZip(zipFile file, const void* buf, unsigned len) {
    auto* w = static_cast<Writer*>(file);
    if (!w || !w->entryOpen) return ZIP_PARAMERROR;
    WrittenEntry& entry = w->entries.back();
    // The checksum covers the bytes as the caller gave them, before compression. It continues from
    // the entry's last value, so an entry may be written in pieces.
    entry.crc = uint32_t(crc32(entry.crc, static_cast<const Bytef*>(buf), len));
    w->size += len;
    if (entry.method == Z_DEFLATED)
        return Deflate(w, static_cast<const unsigned char*>(buf), len, Z_NO_FLUSH) ? ZIP_OK : ZIP_ERRNO;
    w->compressed += len;
    return WriteBytes(w, buf, len) ? ZIP_OK : ZIP_ERRNO;
}

int zipCloseFileInZip(zipFile file) {
    auto* w = static_cast<Writer*>(file);
    if (!w || !w->entryOpen) return ZIP_PARAMERROR;
    // Cleared first, so that a failed close is not tried again by zipClose and deflateEnd runs
    // once.
    w->entryOpen = false;
    WrittenEntry& entry = w->entries.back();
    if (entry.method == Z_DEFLATED) {
        Deflate(w, nullptr, 0, Z_FINISH);
        deflateEnd(&w->stream);
    }
    if (w->failed) return ZIP_ERRNO;
    if (w->size > 0xffffffffu || w->compressed > 0xffffffffu) return w->failed = true, ZIP_PARAMERROR;
    entry.size = uint32_t(w->size);
    entry.compressedSize = uint32_t(w->compressed);
    std::string sizes;
    Put32(sizes, entry.crc);
    Put32(sizes, entry.compressedSize);
    Put32(sizes, entry.size);
    off_t end = ftello(w->file);
    // The checksum and sizes start 14 bytes into the local header, after the signature (4) and
    // five 16-bit fields (10). For an entry at offset 100 they fill bytes 114 to 125. The file
    // then has to return to its end, or the next header would overwrite data.
    if (end < 0 || fseeko(w->file, off_t(entry.offset) + 14, SEEK_SET) != 0 ||
        !WriteBytes(w, sizes.data(), sizes.size()) || fseeko(w->file, end, SEEK_SET) != 0)
        return w->failed = true, ZIP_ERRNO;
    return ZIP_OK;
}

// Ends an open entry, writes directory and end record, and frees the Writer on success and failure
// alike, so the handle is dead afterwards. The result of closing the entry need not be looked at,
// because each failure there is also kept in w->failed.
int zipClose(zipFile file, const char* global_comment) {
    auto* w = static_cast<Writer*>(file);
    if (!w) return ZIP_PARAMERROR;
    if (w->entryOpen) zipCloseFileInZip(file);
    std::string comment = global_comment ? global_comment : "";
    std::string directory;
    for (const WrittenEntry& e : w->entries) {
        Put32(directory, kCentralSignature);
        Put16(directory, e.madeBy);
        Put16(directory, 20);
        Put16(directory, e.flag);
        Put16(directory, e.method);
        Put16(directory, e.dosDate & 0xffff);
        Put16(directory, e.dosDate >> 16);
        Put32(directory, e.crc);
        Put32(directory, e.compressedSize);
        Put32(directory, e.size);
        Put16(directory, unsigned(e.name.size()));
        Put16(directory, 0);
        Put16(directory, unsigned(e.comment.size()));
        Put16(directory, 0);
        Put16(directory, e.internalAttributes & 0xffff);
        Put32(directory, e.externalAttributes);
        Put32(directory, e.offset);
        directory += e.name;
        directory += e.comment;
    }
    off_t start = ftello(w->file);
    // The end record stores the start in 32 bits, so an archive beyond that limit gets no
    // directory. The same holds after an earlier failure.
    bool ok = !w->failed && start >= 0 && uint64_t(start) + directory.size() <= 0xffffffffu &&
              comment.size() <= 0xffff;
    if (ok) {
        std::string end;
        Put32(end, kEndSignature);
        Put16(end, 0);
        Put16(end, 0);
        Put16(end, unsigned(w->entries.size()));
        Put16(end, unsigned(w->entries.size()));
        Put32(end, uint32_t(directory.size()));
        Put32(end, uint32_t(start));
        Put16(end, unsigned(comment.size()));
        end += comment;
        ok = WriteBytes(w, directory.data(), directory.size()) && WriteBytes(w, end.data(), end.size());
    }
    // Closing flushes what is still buffered, so a full disk may show up here first and must turn
    // the result into an error.
    if (std::fclose(w->file) != 0) ok = false;
    delete w;
    return ok ? ZIP_OK : ZIP_ERRNO;
}

unzFile unzOpen(const char* path) {
    if (!path) return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    auto* r = new Reader;
    r->file = f;
    if (!ReadDirectory(r)) {
        std::fclose(f);
        delete r;
        return nullptr;
    }
    return r;
}

int unzClose(unzFile file) {
    auto* r = static_cast<Reader*>(file);
    if (!r) return UNZ_PARAMERROR;
    if (r->entryOpen) unzCloseCurrentFile(file);
    std::fclose(r->file);
    delete r;
    return UNZ_OK;
}

// In an empty archive current is 0 and equals the number of entries, so opening or asking for
// information is refused.
int unzGoToFirstFile(unzFile file) {
    auto* r = static_cast<Reader*>(file);
    if (!r) return UNZ_PARAMERROR;
    if (r->entryOpen) unzCloseCurrentFile(file);
    r->current = 0;
    return r->entries.empty() ? UNZ_END_OF_LIST_OF_FILE : UNZ_OK;
}

int unzGoToNextFile(unzFile file) {
    auto* r = static_cast<Reader*>(file);
    if (!r) return UNZ_PARAMERROR;
    if (r->current >= r->entries.size()) return UNZ_END_OF_LIST_OF_FILE;
    // The open entry must be closed before current moves, because closing looks up the expected
    // checksum under current.
    if (r->entryOpen) unzCloseCurrentFile(file);
    if (r->current + 1 >= r->entries.size()) {
        // Stepping past the last entry deselects it: with three entries current goes from 2 to 3,
        // and further calls keep returning the end of the list.
        r->current = r->entries.size();
        return UNZ_END_OF_LIST_OF_FILE;
    }
    ++r->current;
    return UNZ_OK;
}

// The first match in directory order wins when names repeat. If nothing matches, the current entry
// and its reading state stay as they were. A case value of 1 compares exactly, any other ignores
// case.
int unzLocateFile(unzFile file, const char* szFileName, int iCaseSensitivity) {
    auto* r = static_cast<Reader*>(file);
    if (!r || !szFileName) return UNZ_PARAMERROR;
    for (size_t k = 0; k < r->entries.size(); ++k) {
        const std::string& name = r->entries[k].name;
        bool same = iCaseSensitivity == 1 ? name == szFileName : platform::EqualsNoCaseUtf8(name, szFileName);
        if (same && name.find('\0') == std::string::npos) {
            if (r->entryOpen) unzCloseCurrentFile(file);
            r->current = k;
            return UNZ_OK;
        }
    }
    return UNZ_END_OF_LIST_OF_FILE;
}

int unzGetCurrentFileInfo(unzFile file, unz_file_info* pfile_info, char* szFileName, uLong fileNameBufferSize,
                          void*, uLong, char* szComment, uLong commentBufferSize) {
    auto* r = static_cast<Reader*>(file);
    if (!r || r->current >= r->entries.size()) return UNZ_PARAMERROR;
    const CentralEntry& e = r->entries[r->current];
    if (pfile_info) *pfile_info = e.info;
    CopyText(e.name, szFileName, fileNameBufferSize);
    CopyText(e.comment, szComment, commentBufferSize);
    return UNZ_OK;
}

int unzOpenCurrentFile(unzFile file) {
    auto* r = static_cast<Reader*>(file);
    if (!r || r->current >= r->entries.size()) return UNZ_PARAMERROR;
    if (r->entryOpen) unzCloseCurrentFile(file);
    const CentralEntry& e = r->entries[r->current];
    // Bit 0 of the flags marks an encrypted entry.
    if ((e.info.flag & 1) || (e.info.compression_method != 0 && e.info.compression_method != Z_DEFLATED))
        return UNZ_BADZIPFILE;
    unsigned char header[kLocalHeaderSize];
    if (!ReadAt(r->file, e.offset, header, sizeof header) || Get32(header) != kLocalSignature)
        return UNZ_BADZIPFILE;
    // The local header has its own name and extra lengths, and the extra field may differ from the
    // directory's, so the data's start comes from here. An entry at 0 with a 5-byte name and no
    // extra field starts its data at 35. Sizes and checksum are taken from the directory.
    uint64_t data = uint64_t(e.offset) + kLocalHeaderSize + Get16(header + 26) + Get16(header + 28);
    if (data + e.info.compressed_size > r->directoryOffset) return UNZ_BADZIPFILE;
    r->stream = z_stream{};
    r->inflating = e.info.compression_method == Z_DEFLATED;
    // Stands before entryOpen is set, so that after a failure no later close ends a stream that
    // was not set up.
    if (r->inflating && inflateInit2(&r->stream, -MAX_WBITS) != Z_OK) return UNZ_INTERNALERROR;
    r->position = data;
    r->compressedLeft = e.info.compressed_size;
    r->sizeLeft = e.info.uncompressed_size;
    r->crc = crc32(0, nullptr, 0);
    r->streamEnded = false;
    r->entryOpen = true;
    return UNZ_OK;
}

int unzReadCurrentFile(unzFile file, voidp buf, unsigned len) {
    auto* r = static_cast<Reader*>(file);
    if (!r || !r->entryOpen) return UNZ_PARAMERROR;
    // Limits the read to what the entry still owes, then to 2^30 so that the count fits the int
    // result. A return of 0 therefore means the end of the entry, or a len of 0.
    len = unsigned(std::min<uint64_t>(len, r->sizeLeft));
    len = std::min(len, 1u << 30);
    if (len == 0) return 0;
    auto* out = static_cast<unsigned char*>(buf);
    unsigned produced = 0;
    if (!r->inflating) {
        if (!ReadAt(r->file, r->position, out, len)) return UNZ_ERRNO;
        r->position += len;
        r->compressedLeft -= std::min<uint64_t>(len, r->compressedLeft);
        produced = len;
    } else {
        r->stream.next_out = out;
        r->stream.avail_out = len;
        while (r->stream.avail_out > 0 && !r->streamEnded) {
            // Input left over from the last call is used up before more is read from the file.
            if (r->stream.avail_in == 0) {
                if (r->compressedLeft == 0) return UNZ_BADZIPFILE;  // the data ends before the entry
                size_t n = size_t(std::min<uint64_t>(sizeof r->input, r->compressedLeft));
                if (!ReadAt(r->file, r->position, r->input, n)) return UNZ_ERRNO;
                r->position += n;
                r->compressedLeft -= n;
                r->stream.next_in = r->input;
                r->stream.avail_in = unsigned(n);
            }
            int rc = inflate(&r->stream, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) r->streamEnded = true;
            else if (rc != Z_OK) return UNZ_BADZIPFILE;
        }
        produced = len - r->stream.avail_out;
        // If the directory says 10 bytes and the stream ends after 6, the first call returns 6 and
        // the next one arrives here with nothing produced.
        if (produced == 0) return UNZ_BADZIPFILE;  // the stream ended before the entry's size
    }
    r->sizeLeft -= produced;
    r->crc = crc32(r->crc, out, produced);
    return int(produced);
}

int unzCloseCurrentFile(unzFile file) {
    auto* r = static_cast<Reader*>(file);
    if (!r || !r->entryOpen) return UNZ_PARAMERROR;
    r->entryOpen = false;
    if (r->inflating) inflateEnd(&r->stream);
    const CentralEntry& e = r->entries[r->current];
    // The checksum can be judged only after the whole entry was read; a caller that stops early
    // gets UNZ_OK. The calls that close an entry implicitly drop this result, so whoever wants it
    // has to close the entry directly.
    if (r->sizeLeft == 0 && r->crc != e.info.crc) return UNZ_CRCERROR;
    return UNZ_OK;
}

}  // extern "C"

#endif
