// Reading the model text out of older model files.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "foundation/ModelCompatibility.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// The text returned by the readers and the byte buffer they fill, one of
// each per thread: a returned text stays valid until the next reader call on
// the same thread.
thread_local MyString t_returnString;

struct BufferCleaner {
    std::unique_ptr<char[]> buffer;
    // Frees the previous buffer and takes a new one of n + 8 bytes.
    char* Renew(size_t n) {
        buffer.reset();
        buffer.reset(new (std::nothrow) char[n + 8]);
        return buffer.get();
    }
};
thread_local BufferCleaner t_bufferCleaner;

class File {
public:
    explicit File(const wchar_t* path)
        : f(path ? std::fopen(platform::NativePath(std::wstring_view(path)).c_str(), "rb") : nullptr) {}
    ~File() {
        if (f) std::fclose(f);
    }
    explicit operator bool() const { return f != nullptr; }
    long long Size() {
        long long here = ftello(f);
        if (fseeko(f, 0, SEEK_END) != 0) return -1;
        long long size = ftello(f);
        fseeko(f, here, SEEK_SET);
        return size;
    }
    bool ReadInt32(int32_t* value) {
        unsigned char b[4];
        if (std::fread(b, 1, 4, f) != 4) return false;
        *value = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
                           ((uint32_t)b[3] << 24));
        return true;
    }
    bool Seek(long long offset) { return fseeko(f, offset, SEEK_SET) == 0; }
    size_t Read(char* to, size_t n) { return std::fread(to, 1, n, f); }

private:
    FILE* f;
};

// A container header: version 0 to 3 and the three section lengths.
struct Header {
    int32_t version = 0, a = 0, b = 0, c = 0;
};

// Reads n bytes into a fresh buffer, ends them with NUL and returns the text
// decoded from UTF-8; null when the buffer cannot be had or fewer bytes come.
const wchar_t* ReadText(File& file, long long n, int* length) {
    if (n < 0 || n > 0x7ffffff0LL) return nullptr;
    char* buffer = t_bufferCleaner.Renew((size_t)n);
    if (!buffer) return nullptr;
    size_t got = file.Read(buffer, (size_t)n);
    buffer[got] = 0;
    if (length) *length = (int)got;
    t_returnString.Empty();
    t_returnString.AssignWide(platform::Utf8ToWide(std::string_view(buffer, got)).c_str());
    return t_returnString.GetString();
}

bool IsContainerVersion(int32_t version) {
    return version >= 0 && version <= 3;
}

// The lengths of sections 1 and 2 must fit the file.
bool SectionsFit(const Header& h, long long size) {
    return h.a >= 0 && h.b >= 0 && 16LL + h.a + h.b <= size;
}

} // namespace

const wchar_t* ReadOldModelText(const wchar_t* path, int* length) {
    File file(path);
    if (!file) return nullptr;
    long long size = file.Size();
    if (size < 0) return nullptr;
    Header h;
    if (!file.ReadInt32(&h.version) || !IsContainerVersion(h.version)) {
        // A plain model text: the whole file.
        if (!file.Seek(0)) return nullptr;
        return ReadText(file, size, length);
    }
    if (!file.ReadInt32(&h.a) || !file.ReadInt32(&h.b) || !file.ReadInt32(&h.c)) return nullptr;
    if (!SectionsFit(h, size)) return nullptr;
    long long textLength = h.c;
    // A wrong length of the model text: the text runs to the end of the file.
    if (h.c < 0 || 16LL + h.a + h.b + h.c != size) textLength = size - 16 - h.a - h.b;
    if (!file.Seek(16LL + h.a + h.b)) return nullptr;
    return ReadText(file, textLength, length);
}

const wchar_t* ReadOldModelSecondSection(const wchar_t* path) {
    File file(path);
    if (!file) return nullptr;
    long long size = file.Size();
    Header h;
    if (size < 0 || !file.ReadInt32(&h.version) || !IsContainerVersion(h.version)) return nullptr;
    if (!file.ReadInt32(&h.a) || !file.ReadInt32(&h.b) || !file.ReadInt32(&h.c)) return nullptr;
    if (!SectionsFit(h, size) || !file.Seek(16LL + h.a)) return nullptr;
    return ReadText(file, h.b, nullptr);
}
