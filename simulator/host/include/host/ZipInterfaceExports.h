// The simulator library's C interface on packed model archives.
//
// The host names an archive object by its index in the library's table of
// archive objects: an index stays bound to its object until
// ClearZipInterface, and cleared indexes are not reused. An index that names
// no object makes an export do nothing and return 0 (null for texts).
#pragma once

#include <wchar.h>

#include "platform/export.h"

// A new archive object without model; its index, -1 when it cannot be stored.
VELTRA_C_EXPORT int CreateZipInterface(void);
VELTRA_C_EXPORT void ClearZipInterface(int index);
// Binds the model of a model index (none for an index that names no model).
VELTRA_C_EXPORT void SetZipInterfaceModel(int index, int modelIndex);
VELTRA_C_EXPORT void SetZipInterfaceFileName(int index, const wchar_t* name);
// Rebuilds the list of files to pack from the model's files; 1, or 0.
VELTRA_C_EXPORT int CollectZipInterfaceInformation(int index);
VELTRA_C_EXPORT void AddZipInterfaceFileNameCombination(int index, const wchar_t* name, const wchar_t* realFileName);
// Packs through the pack dialog (null or empty name: the user chooses it); 1, or 0.
VELTRA_C_EXPORT int ZipInterfacePack(int index, const wchar_t* archiveName);
// Unpacks through the unpack dialog; 1, or 0.
VELTRA_C_EXPORT int ZipInterfaceUnPack(int index, const wchar_t* archiveName);
// The model file packed, or extracted by the last unpacking, in the calling
// thread's name buffer (ReturnBuffers.h); null when there is none.
VELTRA_C_EXPORT const wchar_t* ZipInterfaceGetModelFilename(int index);
