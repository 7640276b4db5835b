// The simulator library's C interface for declaring a model: storage,
// variables and their names, favourites and probes, node images; the stored
// runs; warp mode and the instruction cache.
//
// Every export checks its model index as HostExports.h says.
#pragma once

#include <wchar.h>

#include "platform/export.h"

// Builds a side x side image from 32-bit pixels (blue, green, red, alpha
// bytes, the top row first; a pixel with alpha 0 becomes white) and appends
// it with the node name to the model's node images; an image that cannot be
// made is dropped.
VELTRA_C_EXPORT void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels);
