// The header record and the record walk, bounded by the bytes present.
#include "metafile/EmfReader.h"

#include "platform/format.h"

namespace metafile {

namespace {

const uint8_t* EmfBytesOf(std::string_view bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }

}  // namespace

bool LooksLikeEmf(std::string_view bytes) {
    // The signature ends at byte 44 (40 plus its 4), so this test keeps both reads below inside
    // the bytes; empty input is answered with false here.
    if (bytes.size() < 44) return false;
    const uint8_t* p = EmfBytesOf(bytes);
    return EmfU32(p) == kEmfHeaderType && EmfU32(p + 40) == kEmfSignature;
}

bool ReadEmfHeader(std::string_view bytes, EmfHeader* header, std::wstring* reason) {
    auto fail = [&](std::wstring text) {
        if (reason) *reason = std::move(text);
        return false;
    };
    if (!LooksLikeEmf(bytes)) return fail(L"the bytes do not begin with an enhanced-metafile header");
    const uint8_t* p = EmfBytesOf(bytes);
    // The size field is held against both limits before it is stored: at least 88 covers the two
    // rectangles read below, and no more than the bytes present keeps the record inside the
    // metafile.
    const uint32_t size = EmfU32(p + 4);
    if (size < kEmfBaseHeaderBytes)
        return fail(platform::FormatW(L"the header claims %u bytes, below the %u of its base form", size,
                                      unsigned(kEmfBaseHeaderBytes)));
    if (size > bytes.size())
        return fail(platform::FormatW(L"the header claims %u bytes, the metafile has %Iu", size, bytes.size()));
    // Filled as a local copy, so a refused header leaves the caller's `*header` as it was.
    EmfHeader h;
    h.size = size;
    for (int i = 0; i < 4; ++i) {
        h.bounds[i] = EmfI32(p + 8 + 4 * i);
        h.frame[i] = EmfI32(p + 24 + 4 * i);
    }
    // The difference is taken in 64 bits because edges of -2147483648 and 2147483647 are
    // 4294967295 apart, beyond int32_t. Only zero is refused; reversed edges pass and give a
    // negative extent.
    if (int64_t(h.bounds[2]) - h.bounds[0] == 0 || int64_t(h.bounds[3]) - h.bounds[1] == 0)
        return fail(L"the header's bounds have no width or no height");
    if (header) *header = h;
    return true;
}

bool WalkEmfRecords(std::string_view bytes, const EmfRecordHandler& handler, std::wstring* reason) {
    const uint8_t* p = EmfBytesOf(bytes);
    size_t offset = 0;
    // Empty input never enters the loop and counts as a complete walk.
    for (size_t index = 0; offset < bytes.size(); ++index) {
        const size_t left = bytes.size() - offset;
        auto fail = [&](const std::wstring& text) {
            if (reason)
                *reason = platform::FormatW(L"record %Iu at byte %Iu: ", index, offset) + text;
            return false;
        };
        if (left < 8) return fail(platform::FormatW(L"only %Iu bytes are left, its type and size need 8", left));
        EmfRecord record;
        record.type = EmfU32(p + offset);
        record.size = EmfU32(p + offset + 4);
        record.data = p + offset;
        record.index = index;
        record.offset = offset;
        // This also keeps the walk moving: a size of 0 would leave `offset` where it is and repeat
        // the same record forever.
        if (record.size < 8)
            return fail(platform::FormatW(L"it claims %u bytes, below the 8 of its type and size", record.size));
        if (record.size > left)
            return fail(platform::FormatW(L"it claims %u bytes, %Iu are left", record.size, left));
        std::wstring refused;
        // The handler gets its own string, so it can write a reason even when the caller passed a
        // null `reason`.
        if (!handler(record, &refused)) return fail(refused);
        if (record.type == kEmfEndOfFileType) break;
        offset += record.size;
    }
    return true;
}

}  // namespace metafile
