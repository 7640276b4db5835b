// Fields of the binary stream form: little-endian integers, 80-bit extended
// doubles (most significant byte first), UTF-8 texts with a byte count.
//
// Reading is bounded: while a message is read, a budget of the bytes it may
// still hold is kept for the thread, and every count or length read from the
// stream is checked against it before anything is allocated. Reads that
// cannot be completed (end of stream) fail.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/stream.h>
#include <wx/string.h>

namespace xrl_stream {

// Keeps the byte budget of the message being read on this thread. The
// outermost budget counts: a nested one (a value reader inside a message
// reader) changes nothing. Without a message reader the budget is the
// process's message-size limit, or the bytes the stream still holds when
// it knows them, whichever is smaller.
class ReadBudget {
public:
    ReadBudget(wxInputStream* stream, uint64_t limit);
    ~ReadBudget();
    ReadBudget(const ReadBudget&) = delete;
    ReadBudget& operator=(const ReadBudget&) = delete;

private:
    bool owner_;
};

// True when n more bytes fit into the budget (nothing is consumed).
bool Fits(uint64_t n);
// Counts n more values of the message being read against its limit
// (XRLFunctions::GetMaxValues) and takes their memory (xrlChargeMemory);
// false, logged, when either is exceeded.
bool TakeValues(uint64_t n);

bool ReadBytes(wxInputStream* in, void* buffer, uint64_t n);
bool ReadU8(wxInputStream* in, uint8_t* value);
bool ReadU32(wxInputStream* in, uint32_t* value);
bool ReadU64(wxInputStream* in, uint64_t* value);
bool ReadExt80(wxInputStream* in, double* value);
// Many doubles at once, in blocks of the stream; a read appends to the
// numbers block by block, so their room follows the bytes read.
bool ReadExt80s(wxInputStream* in, std::vector<double>* values, size_t count);
// With a reader's name, the text is a string value, held to the call's string
// bound (XRLFunctions::StringLengthBound) before it is converted.
bool ReadText(wxInputStream* in, wxString* value, const wchar_t* boundedFor = nullptr);

bool WriteBytes(wxOutputStream* out, const void* buffer, uint64_t n);
bool WriteU8(wxOutputStream* out, uint8_t value);
bool WriteU32(wxOutputStream* out, uint32_t value);
bool WriteU64(wxOutputStream* out, uint64_t value);
bool WriteExt80(wxOutputStream* out, double value);
bool WriteExt80s(wxOutputStream* out, const double* values, size_t count);
bool WriteText(wxOutputStream* out, const wxString& value);

// The ten bytes of a double as an 80-bit extended number: sign and 15-bit
// exponent (bias 16383), then the 64-bit mantissa with its explicit integer
// bit, most significant byte first. Infinities get exponent 0x7FFF and the
// integer bit alone; not-a-number values a quiet not-a-number of their sign.
void EncodeExt80(double value, unsigned char bytes[10]);
// Back to the nearest double (halves to even); too large for a double gives
// an infinity, too small a zero or subnormal of the same sign; exponent
// 0x7FFF reads as not-a-number when fraction bits are set, else infinity.
double DecodeExt80(const unsigned char bytes[10]);

}  // namespace xrl_stream
