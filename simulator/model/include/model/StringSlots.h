// String slots. A value of string type travels in a double as the address of
// a narrow text block: the double's 64 bits are the block's address (copied
// bit for bit, never converted as a number); 0 means no text. A text block
// is a fixed global memory block holding a NUL-terminated UTF-8 text, exactly
// its byte length plus one long. A block belongs to whoever holds the slot
// and is freed only by the release and reallocate exports. A slot holding
// an ordinary number names no block; any other slot passed to them must have
// been made by them.
//
// The model's string variables hold their texts in slots; the host calls the
// same functions (host/HostStrings.h).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"

// A new block holding a copy of the text (null counts as ""); its slot. The
// slot is 0 when no block could be had.
VELTRA_C_EXPORT double AllocateCharPointer(const char* text);
// The text of a slot (null for a slot holding no text).
VELTRA_C_EXPORT const char* DoubleToCharPointer(double slot);
// Frees the slot's block, when it has one.
VELTRA_C_EXPORT void ReleaseCharPointerFromDouble(double slot);
// Frees the slot's block, when it has one, and clears the slot.
VELTRA_C_EXPORT void ReleaseCharPointerFromDoubleAndClear(double* slot);
// Frees the slot's old block and returns a slot with a new block holding
// the text.
VELTRA_C_EXPORT double ReallocateCharPointer(double slot, const char* text);
// The same, and the slot is cleared until the caller stores the result.
VELTRA_C_EXPORT double ReallocateCharPointerAndClear(double* slot, const char* text);

// A new block holding the string's UTF-8 text; its slot.
VELTRA_EXPORT double AllocateCharPointerFromCString(const MyString& text);
