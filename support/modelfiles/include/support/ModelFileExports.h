// Model files as the host reads and writes them through the support library.
//
// Two generations: a path whose extension is "vmx" or "tmp" (any case) is an
// XML model file, every other path a binary container:
//
//   offset 0   version (int32, 0 to 3; any other first word, or a file of
//              under 4 bytes, means no header: the whole file is model text)
//   offset 4   iconLength, 8 infoLength, 12 modelLength (int32 each)
//   offset 16  icon block: an int32 bit count (24 or 32), then one 32 x 32
//              image in device-independent bitmap order (rows from the top,
//              each padded to four bytes); at most 4110 bytes in all
//   then       the information block (UTF-8 text) and the model block (UTF-8
//              model text, no terminating NUL)
//
// Every length is checked against the bytes present. A save writes the whole
// new file under a temporary name and renames it into place, so a failed save
// leaves the old file byte for byte. Rewriting a container keeps its version
// word and the blocks really present; new containers are version 3.
//
// The model text that GetModelFromFile returns is owned by the library and
// stays valid until its next call. The host calls these exports from one
// thread.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/types.h"

// Replaces the model block (the bytes given) and keeps the icon and
// information blocks; 1, or 0 when the file cannot be written.
VELTRA_C_EXPORT int SaveModelToFile(const wchar_t* path, const char* data, int length);
// The same.
VELTRA_C_EXPORT int SaveModelToFile36(const wchar_t* path, const char* data, int length);
// Replaces the information block and keeps the icon and model blocks (a file
// without a header becomes the model block as a whole); 1, or 0 when the file
// cannot be written.
VELTRA_C_EXPORT int SaveModelInfoToFile(const wchar_t* path, const wchar_t* info);
// Icons of the container's icon block, each the caller's (DestroyIcon); one
// handle when both pointers are the same. 1, or 0 with the pointers untouched
// for a null argument, a file that cannot be read, no header, an icon block
// that is empty, shorter than 8 or longer than 4110 bytes, runs past the file
// or holds another bit count than 24 or 32.
VELTRA_C_EXPORT int GetModelIconsFromFile(const wchar_t* path, HICON* first, HICON* second);
// The model text of either generation; *length (when given) receives the
// model block's size in bytes for a container and the text's length in
// characters for an XML file. For a container that cannot be read the result
// is null; for an XML file that cannot be read it is the empty text.
VELTRA_C_EXPORT const wchar_t* GetModelFromFile(const wchar_t* path, int* length);

// Creates the XML model file, or updates the icon (when pixels are given) and
// the model text of an existing one, keeping every other element; 1, or 0
// when the file does not parse, has no `Document` or cannot be written (the
// file is then unchanged). A "tmp" path is always written anew.
VELTRA_C_EXPORT int SaveModelToXML(const wchar_t* path, const wchar_t* modelText, const unsigned char* iconPixels,
                                   int iconSize, int iconBpp);
// 1 when the file's first `IsMainModel` element holds the integer 0, else 0.
VELTRA_C_EXPORT int GetIsMainModel(const wchar_t* path);
// Always 0.
VELTRA_C_EXPORT int GetModelFromFileNew();

// The size of the library's buffer for icon bytes.
constexpr int kModelIconBufferBytes = 65536;

// The bytes of an XML model file's icon (its hexadecimal text, two digits a
// byte) into the buffer: their number, or 0 when there is no icon, it does not
// fit `capacity`, or a pair is not two hexadecimal digits.
int ReadModelIconBytes(const wchar_t* path, unsigned char* buffer, int capacity);

// The `Icon` element's attributes as ReadModelIconData checks them.
struct ModelIconInfo {
    int size = 0;
    int bpp = 0;
    std::wstring format;  // "png", "ico", "bmp", or another text (the bytes tell)
};
// The icon bytes as the file manager reads them: as ReadModelIconBytes, but 0
// also when `size` or `bpp` is not an integer of at least 1 or `format` is
// absent or empty; the attributes go to `info`.
int ReadModelIconData(const wchar_t* path, unsigned char* buffer, int capacity, ModelIconInfo* info);
