// The binary stream form of values, structs and arrays.
#include <algorithm>

#include <wx/datstrm.h>

#include "ValueText.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/detail/StreamForm.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlStructEntry.h"
#include "xmlrpc/xrlType.h"

using XRLFunctions::Wide;
using XRLFunctions::xrlLog;
using namespace xrl_stream;

namespace {

// Whether a struct holds the members of a specification, by name, in its order.
bool HasTheMembersOf(xrlStruct* value, xrlStruct* specification) {
    // Equal counts make each index valid for both structs, so a match at every position leaves no
    // member over. Members a, b against a declared b, a fail at the first position. The kinds are
    // not compared, and specification must not be null.
    if (!value || value->GetCount() != specification->GetCount()) return false;
    for (int i = 0; i < value->GetCount(); ++i) {
        xrlStructEntry* entry = value->GetEntry((unsigned)i);
        xrlStructEntry* declared = specification->GetEntry((unsigned)i);
        if (!entry || !declared || entry->Name() != declared->Name()) return false;
    }
    return true;
}

}  // namespace

// Writes the bare datum. A value of fixed kind leaves no trace of its kind in the stream, so the
// reader must already have a value of the same shape. The formats here and in FromInputStream have
// to be changed together.
bool xrlType::ToOutputStream(wxDataOutputStream* data, wxOutputStream* out) {
    if (!data || !out) return false;
    ValidateValues();
    // Only a value that began as the open kind is preceded by its kind, which its reader could not
    // know otherwise.
    if (openFlag && !WriteU8(out, (uint8_t)type)) return false;
    switch (type) {
        case XRL_TYPE_INT:
            return WriteU32(out, (uint32_t)intValue);
        case XRL_TYPE_BOOLEAN:
            return WriteU8(out, boolValue ? 255 : 0);
        case XRL_TYPE_DOUBLE:
            return WriteExt80(out, doubleValue);
        case XRL_TYPE_STRING:
            return WriteText(out, stringValue);
        case XRL_TYPE_DATETIME: {
            wxLongLong ms = dateTimeValue.GetValue();
            // Times are stored as whole seconds since 1970, so 1500 ms is written as 1. The sign
            // is tested on the milliseconds because -500 ms divides to 0 and would pass for 1970.
            // Times before 1970 and those from 2147483647 seconds on are all written as -1.
            long long seconds = (ms / 1000).GetValue();
            if (ms < 0) seconds = -1;
            if (seconds >= 2147483647LL) seconds = -1;
            return WriteU64(out, (uint64_t)seconds);
        }
        case XRL_TYPE_BINARY:
            if (!payload) return false;
            // The size goes first as 64 bits. With size 0 nothing follows, and the buffer is not
            // asked for.
            return WriteU64(out, payload->GetSize()) &&
                   (payload->GetSize() == 0 || WriteBytes(out, payload->GetBufferStart(), payload->GetSize()));
        case XRL_TYPE_STRUCT:
            if (!structValue) return false;
            if (!structValue->ToOutputStream(data, out)) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::ToOutputStream --> could not write struct to stream");
                return false;
            }
            return true;
        case XRL_TYPE_ARRAY:
            if (!arrayValue) return false;
            if (!arrayValue->ToOutputStream(data, out)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::ToOutputStream --> could not write array to stream");
                return false;
            }
            return true;
        case XRL_TYPE_SCALAR:
            xrlLog(XRL_LOG_ERROR, L"xrlType::ToOutputStream --> SCALAR type not yet supported");
            return false;
        default:
            return true;
    }
}

// Reads a datum into the shape this value already has: type selects the format, and a struct or
// array must have its object before the call. Only an open value takes its kind from the stream.
bool xrlType::FromInputStream(wxDataInputStream* data, wxInputStream* in) {
    if (!data || !in) return false;
    // A named local, so that it lasts for the whole call, including the reads of nested members
    // and elements.
    ReadBudget budget(in, XRLFunctions::GetMaxMessageSize());
    if (openFlag) {
        uint8_t kind = 0;
        // Only kinds numbered from INT to BINARY are accepted, so a struct or array cannot be
        // brought in by this byte. The flag stays set, and each later read may choose another
        // kind.
        if (!ReadU8(in, &kind) || kind < XRL_TYPE_INT || kind > XRL_TYPE_BINARY) return false;
        type = (XRL_TYPE)kind;
    }
    switch (type) {
        case XRL_TYPE_INT: {
            uint32_t v = 0;
            if (!ReadU32(in, &v)) return false;
            // The signed step restores negative numbers: 0xFFFFFFFF becomes -1.
            intValue = (int32_t)v;
            return true;
        }
        case XRL_TYPE_BOOLEAN: {
            uint8_t v = 0;
            if (!ReadU8(in, &v)) return false;
            // True is written as 255, and any other byte, 1 included, reads as false.
            boolValue = v == 255;
            return true;
        }
        case XRL_TYPE_DOUBLE:
            return ReadExt80(in, &doubleValue);
        case XRL_TYPE_STRING:
            return ReadText(in, &stringValue, L"xrlType::FromInputStream");
        case XRL_TYPE_DATETIME: {
            uint64_t v = 0;
            if (!ReadU64(in, &v)) return false;
            long long seconds = (long long)v;
            // Seconds beyond what a date-time holds are refused: its days are
            // counted from noon of 24 November 4714 BC (with a day more, so
            // that the local time of the earliest one is still inside).
            constexpr long long kEarliest = -210866760000LL + 86400;
            // The upper limit is 1099511627776 seconds, more than 34,000 years after 1970. Testing
            // both limits before the multiplication by 1000 also keeps the milliseconds far inside
            // 64 bits.
            if (seconds > (1LL << 40) || seconds < kEarliest) return false;
            dateTimeValue = wxDateTime(wxLongLong(seconds * 1000));
            return true;
        }
        case XRL_TYPE_BINARY: {
            uint64_t n = 0;
            // The size comes from the stream, so it is checked before any buffer of that size is
            // requested.
            if (!ReadU64(in, &n) || !Fits(n)) return false;
            if (!payload) payload = new xrlBinaryData();
            if (n == 0) {
                payload->DecreaseDataRefs();
                return true;
            }
            // Any other answer means that the buffer does not have the requested size, and reading
            // n bytes into it would run past its end.
            if (payload->SetSize(n) != n) return false;
            return ReadBytes(in, payload->GetBufferStart(), n);
        }
        case XRL_TYPE_STRUCT: {
            if (!structValue) return false;
            // A nested struct or array returns to this method through its entries, so each level
            // is counted until its case ends.
            xrl_text::NestingGuard level(L"xrlType::FromInputStream");
            if (!level.Entered() || !structValue->FromInputStream(data, in)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromInputStream --> Could not read xrlStruct from stream");
                return false;
            }
            return true;
        }
        case XRL_TYPE_ARRAY: {
            if (!arrayValue) return false;
            xrl_text::NestingGuard level(L"xrlType::FromInputStream");
            if (!level.Entered() || !arrayValue->FromInputStream(data, in)) {
                xrlLog(XRL_LOG_ERROR, L"xrlType::FromInputStream --> Could not read xrlArray from stream");
                return false;
            }
            return true;
        }
        case XRL_TYPE_SCALAR:
            xrlLog(XRL_LOG_ERROR, L"xrlType::FromInputStream --> SCALAR type not yet supported");
            return false;
        default:
            return true;
    }
}

// Writes the values one after another without names or a count. The order of the entries is
// therefore part of the format, and an empty struct writes nothing.
bool xrlStruct::ToOutputStream(wxDataOutputStream* data, wxOutputStream* out) {
    if (!data || !out) return false;
    for (auto& entry : entries) {
        if (!entry->ToOutputStream(data, out)) {
            xrlLog(XRL_LOG_ERROR, L"xrlStruct::ToOutputStream could not write key %s of type %s", Wide(entry->Name()),
                   Wide(entry->GetTypeString()));
            return false;
        }
    }
    return true;
}

// Fills the entries that already exist, in their order, so they must have been set up before the
// call. Reading stops at the first failure because the start of the next value is then unknown;
// the entries before it keep their new values.
bool xrlStruct::FromInputStream(wxDataInputStream* data, wxInputStream* in) {
    if (!data || !in) return false;
    for (auto& entry : entries) {
        if (!entry->FromInputStream(data, in)) {
            xrlLog(XRL_LOG_ERROR, L"xrlStruct::FromInputStream could not read key %s of type %s", Wide(entry->Name()),
                   Wide(entry->GetTypeString()));
            return false;
        }
        // Set only after the value was read, so an entry that failed is not marked by this call.
        entry->SetRead(true);
    }
    return true;
}

bool xrlArray::ToOutputStream(wxDataOutputStream* data, wxOutputStream* out) {
    if (!data || !out) return false;
    // The binary form holds a struct element's values without their names,
    // read back in the order of the element specification's members: an
    // element of other members (one missing, added or twice, or in another
    // order, as a message read from XML may hold) cannot be written there.
    xrlStruct* elementSpecification =
        specification && arrayType == XRL_TYPE_STRUCT ? specification->GetStructPtr(0) : nullptr;
    // Checked for all elements before the first byte is written, so an array refused here leaves
    // nothing of itself in the stream.
    if (elementSpecification) {
        for (auto& element : elements) {
            if (!HasTheMembersOf(element->GetStructPtr(), elementSpecification)) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::ToOutputStream() a struct element does not hold the members of its specification");
                return false;
            }
        }
    }
    // The header is the kind of the elements and their number, which the reader checks before it
    // builds anything. Three integers of fixed kind thus take 1 + 4 + 3 * 4 = 17 bytes.
    if (!WriteU8(out, (uint8_t)arrayType) || !WriteU32(out, (uint32_t)GetSize())) return false;
    // Packed numbers are not in elements, so the loop below would write none of them. The reader
    // takes every array of doubles through ReadExt80s, so this block must keep the layout that
    // function expects.
    if (packed) return WriteExt80s(out, packedDoubles.data(), packedDoubles.size());
    for (auto& element : elements) {
        if (!element->ToOutputStream(data, out)) {
            xrlLog(XRL_LOG_ERROR, L"xrlArray::ToOutputStream() could not write array to stream");
            return false;
        }
    }
    return true;
}

// Replaces the array's content with what the stream holds. The old values are dropped first, so
// they are gone even if the header cannot be read.
bool xrlArray::FromInputStream(wxDataInputStream* data, wxInputStream* in) {
    if (!data || !in) return false;
    ClearTypeValues();
    uint8_t kind = 0;
    uint32_t count = 0;
    if (!ReadU8(in, &kind) || !ReadU32(in, &count)) return false;
    // An empty array read from XML has no element to take a type from; it
    // is the declared array.
    if (count == 0 && kind == XRL_TYPE_NIL) return true;
    if (kind != (uint8_t)arrayType) {
        // An array declared with open elements adopts the kind from the stream; any other must
        // match it. A declared integer array refuses a string array, while an open one becomes a
        // string array and keeps that kind.
        if (arrayType != XRL_TYPE_SCALAR) {
            xrlLog(XRL_LOG_ERROR, L"ArrayFromInputStream -> arrayType %i does not match specification type %i.", (int)kind,
                   (int)arrayType);
            return false;
        }
        arrayType = (XRL_TYPE)kind;
    }
    if (count == 0) return true;
    // Every element takes at least one byte of the message: a count the
    // message cannot hold is refused before anything is built.
    if (!Fits(count)) {
        xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() element count %u exceeds the message", count);
        return false;
    }
    if (!TakeValues(count)) return false;
    if (kind == XRL_TYPE_DOUBLE) {
        packed = true;
        // Room grows with the numbers read: a stream read without a message
        // budget may claim any count.
        packedDoubles.reserve(std::min<size_t>(count, 65536));
        // Numbers read before a failure are dropped, so no partly filled packed array is left
        // behind.
        if (!ReadExt80s(in, &packedDoubles, count)) {
            ClearTypeValues();
            xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() failed");
            return false;
        }
        return true;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Owned by this pointer until the array has accepted it, so each failing return below
        // frees the element.
        auto element = std::make_unique<xrlType>((XRL_TYPE)kind);
        if (kind == XRL_TYPE_STRUCT) {
            // The stream has no member names, so a new struct element is empty until it is bound
            // to element 0 of the specification, which supplies the entries to be filled.
            xrlStruct* spec = specification ? specification->GetStructPtr(0) : nullptr;
            if (!spec) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() cannot read struct element without specification");
                return false;
            }
            if (!element->GetStructPtr()->SetSpecification(spec)) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() error setting struct element specification");
                return false;
            }
        } else if (kind == XRL_TYPE_ARRAY) {
            xrlArray* spec = specification ? specification->GetArrayPtr(0) : nullptr;
            if (!spec) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() cannot read array element without specification");
                return false;
            }
            // The nested array gets its own specification, against which its header is checked
            // when it reads itself. The object exists because the element was constructed with the
            // array kind.
            if (!element->GetArrayPtr()->SetSpecification(spec)) {
                xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() error setting array element specification");
                return false;
            }
        } else if (kind == XRL_TYPE_NIL || kind == XRL_TYPE_SCALAR || kind > XRL_TYPE_ARRAY) {
            // Elements that carry nothing would let a small message build
            // any number of them.
            xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() failed");
            return false;
        }
        // The element is read completely before it is added, so one that was only partly read
        // never enters the array.
        if (!element->FromInputStream(data, in) || !AddElement(element.get())) {
            xrlLog(XRL_LOG_ERROR, L"xrlArray::FromInputStream() failed");
            return false;
        }
        // The array holds the element now; without the release it would be deleted at the end of
        // this pass while still in use.
        element.release();
    }
    return true;
}
