// The frame's exports: the logo, the locations of the configuration file and
// the single-instance test. Results of success or failure are the codes of
// SharedGuiCodes.h.
#pragma once

#include <cstdint>

#include "platform/export.h"

// Takes the program's logo: width x height pixels of red, green and blue
// bytes, row after row, and width x height alpha bytes or null (opaque); the
// pixels are copied. The false code, logo unchanged, for null pixels or a
// size of 0 or less. The first logo also starts the automatic update check.
VELTRA_C_EXPORT int32_t function30(const unsigned char* rgb, const unsigned char* alpha, int32_t width,
                                   int32_t height);
// The UTF-8 paths of the user, default and system configuration files. The
// three share one text: a pointer stays valid until the next call of any.
VELTRA_C_EXPORT const char* function32();
VELTRA_C_EXPORT const char* function33();
VELTRA_C_EXPORT const char* function35();
// Whether another instance runs: `nameReference` points at a location
// holding the address of a block whose NUL-terminated narrow name starts 4
// bytes in. A mutex of that name is made (or opened) and kept until the
// library is unloaded; "1" is written to `result` when it already existed,
// "0" otherwise, on failure, or for a null reference. A null `result` gets
// nothing. The first two arguments are not used.
VELTRA_C_EXPORT void function44(intptr_t unused1, intptr_t unused2, char* result,
                                const unsigned char* const* nameReference);
