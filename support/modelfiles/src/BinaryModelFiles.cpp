// The binary model container: saving the model and information blocks,
// reading its icons, and the export that reads either generation.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ModelFilesInternal.h"
#include "foundation/ModelCompatibility.h"
#include "foundation/PathHelpers.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/ModelFileExports.h"

namespace {

constexpr int32_t kNewVersion = 3;
constexpr int kHeaderBytes = 16;
constexpr int kIconSide = 32;
constexpr int kMinIconBlock = 8;
constexpr int kMaxIconBlock = 4110;
constexpr int kIconPixelBuffer = 4106;

int32_t WordAt(const std::string& bytes, size_t offset) {
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void AppendWord(std::string& out, int32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }

// A container as it stands on disk, each block cut to the bytes present.
struct Container {
    bool hasHeader = false;
    int32_t version = kNewVersion;
    std::string icon;
    std::string info;
    std::string model;
};

// The length a header claims, as far as the file holds it from `offset` on;
// a negative length is no block.
size_t PresentLength(int32_t claimed, const std::string& bytes, size_t offset) {
    if (claimed <= 0 || offset >= bytes.size()) return 0;
    return std::min(static_cast<size_t>(claimed), bytes.size() - offset);
}

Container ParseContainer(const std::string& bytes) {
    Container c;
    if (bytes.size() < 4) {
        c.model = bytes;
        return c;
    }
    const int32_t first = WordAt(bytes, 0);
    if (first < 0 || first > kNewVersion || bytes.size() < kHeaderBytes) {
        // No header (or no room for one): the whole file is model text.
        c.model = bytes;
        return c;
    }
    c.hasHeader = true;
    c.version = first;
    size_t at = kHeaderBytes;
    const size_t iconLength = PresentLength(WordAt(bytes, 4), bytes, at);
    c.icon = bytes.substr(at, iconLength);
    at += iconLength;
    const size_t infoLength = PresentLength(WordAt(bytes, 8), bytes, at);
    c.info = bytes.substr(at, infoLength);
    at += infoLength;
    c.model = bytes.substr(at, PresentLength(WordAt(bytes, 12), bytes, at));
    return c;
}

// The file's bytes; false when it exists but cannot be read. A missing file
// reads as empty.
bool ReadExisting(const std::string& path, std::string* bytes) {
    bytes->clear();
    if (platform::ReadWholeFile(path, bytes)) return true;
    return errno == ENOENT;
}

bool WriteContainer(const std::string& path, const Container& c) {
    std::string out;
    out.reserve(kHeaderBytes + c.icon.size() + c.info.size() + c.model.size());
    AppendWord(out, c.version);
    AppendWord(out, static_cast<int32_t>(c.icon.size()));
    AppendWord(out, static_cast<int32_t>(c.info.size()));
    AppendWord(out, static_cast<int32_t>(c.model.size()));
    out += c.icon;
    out += c.info;
    out += c.model;
    return platform::WriteFileAtomic(path, out);
}

int SaveModelBytes(const wchar_t* path, const char* data, int length) {
    if (!path || length < 0 || (length > 0 && !data)) return 0;
    const std::string native = platform::NativePath(std::wstring_view(path));
    std::string bytes;
    if (!ReadExisting(native, &bytes)) return 0;
    Container c = ParseContainer(bytes);
    if (!c.hasHeader) {
        // A plain text model is replaced as a whole.
        c = Container();
    }
    c.model.assign(data ? data : "", static_cast<size_t>(length));
    return WriteContainer(native, c) ? 1 : 0;
}

// An icon of the container's pixels: the colour bitmap at the stored bit
// count over a mask of zeros (fully opaque).
HICON BuildIcon(const unsigned char* pixels, int bitCount) {
    CBitmap colour;
    CBitmap mask;
    const std::string zeros(kIconSide * kIconSide / 8, '\0');
    if (!colour.CreateBitmap(kIconSide, kIconSide, 1, bitCount, pixels) ||
        !mask.CreateBitmap(kIconSide, kIconSide, 1, 1, zeros.data()))
        return nullptr;
    ICONINFO info;
    info.hbmColor = colour;
    info.hbmMask = mask;
    return CreateIconIndirect(&info);
}

}  // namespace

namespace support_modelfiles {

MyString& ModelText() {
    static MyString text;
    return text;
}

bool IsXmlModelPath(const wchar_t* path) {
    MyString extension;
    if (!path || !GetPathExtension(path, extension)) return false;
    const std::wstring folded = platform::FoldCase(extension.GetString() ? extension.GetString() : L"");
    return folded == L"vmx" || folded == L"tmp";
}

bool HasTmpExtension(const wchar_t* path) {
    MyString extension;
    if (!path || !GetPathExtension(path, extension)) return false;
    return platform::FoldCase(extension.GetString() ? extension.GetString() : L"") == L"tmp";
}

}  // namespace support_modelfiles

int SaveModelToFile(const wchar_t* path, const char* data, int length) { return SaveModelBytes(path, data, length); }

int SaveModelToFile36(const wchar_t* path, const char* data, int length) {
    MyString copy;
    copy.AssignWide(path);
    return SaveModelBytes(path ? copy.GetString() : nullptr, data, length);
}

int SaveModelInfoToFile(const wchar_t* path, const wchar_t* info) {
    if (!path) return 0;
    const std::string native = platform::NativePath(std::wstring_view(path));
    std::string bytes;
    if (!ReadExisting(native, &bytes)) return 0;
    Container c = ParseContainer(bytes);
    // Without a header the whole old file, from its first byte, is the model.
    c.info = platform::WideToUtf8(info ? info : L"");
    return WriteContainer(native, c) ? 1 : 0;
}

int GetModelIconsFromFile(const wchar_t* path, HICON* first, HICON* second) {
    if (!path || !first || !second) return 0;
    std::string bytes;
    if (!platform::ReadWholeFile(platform::NativePath(std::wstring_view(path)), &bytes)) return 0;
    if (bytes.size() < kHeaderBytes) return 0;
    const int32_t version = WordAt(bytes, 0);
    if (version < 0 || version > kNewVersion) return 0;
    const int32_t iconLength = WordAt(bytes, 4);
    if (iconLength < kMinIconBlock || iconLength > kMaxIconBlock) return 0;
    if (static_cast<size_t>(iconLength) > bytes.size() - kHeaderBytes) return 0;
    const int32_t bitCount = WordAt(bytes, kHeaderBytes);
    if (bitCount != 24 && bitCount != 32) return 0;
    unsigned char pixels[kIconPixelBuffer] = {};
    std::memcpy(pixels, bytes.data() + kHeaderBytes + 4, static_cast<size_t>(iconLength - 4));
    HICON one = BuildIcon(pixels, bitCount);
    if (!one) return 0;
    HICON two = one;
    if (second != first) {
        two = BuildIcon(pixels, bitCount);
        if (!two) {
            DestroyIcon(one);
            return 0;
        }
    }
    *first = one;
    *second = two;
    return 1;
}

const wchar_t* GetModelFromFile(const wchar_t* path, int* length) {
    using support_modelfiles::ModelText;
    if (support_modelfiles::IsXmlModelPath(path)) return support_modelfiles::ReadXmlModelText(path, length);
    if (!path) return nullptr;
    int bytesRead = 0;
    const wchar_t* text = ReadOldModelText(path, &bytesRead);
    if (!text) return nullptr;
    ModelText().AssignWide(text);
    if (length) *length = bytesRead;
    return ModelText().GetString() ? ModelText().GetString() : L"";
}
