// The reader of enhanced-metafile bytes: the header record and the walk over
// the records in file order. Every size is checked against the bytes present
// before anything is read; a record that claims more bytes than are left
// ends the walk with its reason.
//
// A record is a 32-bit type and a 32-bit size (bytes, the eight of type and
// size included), then its body; all values are little-endian. The first
// record is the header (type 1): its bounds rectangle (device units) at byte
// 8, its frame rectangle (0.01 mm) at byte 24 and the signature " EMF" at
// byte 40, in a record of at least 88 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace metafile {

constexpr uint32_t kEmfHeaderType = 1;
constexpr uint32_t kEmfEndOfFileType = 14;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr size_t kEmfBaseHeaderBytes = 88;

struct EmfHeader {
    int32_t bounds[4] = {0, 0, 0, 0};  // left, top, right, bottom
    int32_t frame[4] = {0, 0, 0, 0};
    uint32_t size = 0;  // the header record's size
};

// One record as the walk hands it on: `data` points at its type, `size`
// bytes of it lie in the metafile.
struct EmfRecord {
    uint32_t type = 0;
    uint32_t size = 0;
    const uint8_t* data = nullptr;
    size_t index = 0;   // 0 for the header
    size_t offset = 0;  // its first byte in the metafile
};

// Whether the bytes begin as an enhanced metafile: a header record type and
// the signature where the header keeps it.
bool LooksLikeEmf(std::string_view bytes);

// Reads the header record; false with the reason when it is shorter than
// its base form, claims more bytes than the metafile has, or its bounds have
// no width or no height (the scale divides by them).
bool ReadEmfHeader(std::string_view bytes, EmfHeader* header, std::wstring* reason);

// Hands the records from the header on, in file order, to `handler` until
// the end-of-file record (handed on too) or the end of the bytes. False, with
// the reason naming the record, when a record claims a size below its own
// type and size or beyond the bytes left, or when `handler` refuses one (its
// reason then follows the record's place).
using EmfRecordHandler = std::function<bool(const EmfRecord& record, std::wstring* reason)>;
bool WalkEmfRecords(std::string_view bytes, const EmfRecordHandler& handler, std::wstring* reason);

// Little-endian values at a byte of a record; the caller has checked that
// they lie inside it.
inline uint32_t EmfU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t EmfI32(const uint8_t* p) { return static_cast<int32_t>(EmfU32(p)); }
inline int16_t EmfI16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

}  // namespace metafile
