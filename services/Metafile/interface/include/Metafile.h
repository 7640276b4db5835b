// The metafile library: turns an enhanced metafile (EMF bytes) from a file
// or from the clipboard into calls of the host's drawing blocks.
//
// The host registers its blocks (MetafileBlocks.h), then asks for a
// conversion; the blocks are called during that call, on its thread. Every
// call into the library comes from one thread and none overlaps another: a
// conversion, copy or dialog asked for while one runs (from inside a block)
// answers 0 or null at once. Failures of a conversion are shown in a message
// box (caption "error") and answered with 0.
//
// On the clipboard an enhanced metafile is a block of EMF bytes of the
// registered format "image/x-emf".
#pragma once

#include <wchar.h>

#include "metafile/MetafileBlocks.h"
#include "platform/export.h"
#include "platform/types.h"

// Each stores its block (null switches the block off) and answers it.
VELTRA_C_EXPORT MetafileRectangleBlock SetRectangleBlock(MetafileRectangleBlock block);
VELTRA_C_EXPORT MetafileEllipseBlock SetEllipseBlock(MetafileEllipseBlock block);
VELTRA_C_EXPORT MetafileArcBlock SetArcBlock(MetafileArcBlock block);
VELTRA_C_EXPORT MetafileLineBlock SetLineBlock(MetafileLineBlock block);
VELTRA_C_EXPORT MetafilePolylineBlock SetPolylineBlock(MetafilePolylineBlock block);
VELTRA_C_EXPORT MetafileBezierBlock SetBezierBlock(MetafileBezierBlock block);
VELTRA_C_EXPORT MetafileDrawStyleBlock SetDrawStyleBlock(MetafileDrawStyleBlock block);
VELTRA_C_EXPORT MetafileTextBlock SetTextBlock(MetafileTextBlock block);
// When both text blocks are registered only this one is called.
VELTRA_C_EXPORT MetafileTextBlock2 SetTextBlock2(MetafileTextBlock2 block);

// Converts the enhanced metafile on the clipboard: nonzero on success.
VELTRA_C_EXPORT int MakeMetaFile(void);
// Asks for a file ("Open a metafile from disk") and converts it: nonzero on
// success, 0 on failure or cancel.
VELTRA_C_EXPORT int MakeMetaFileFromFile(void);
// 1 when the clipboard offers an enhanced metafile, else 0; the clipboard
// is not opened.
VELTRA_C_EXPORT int HasMetaFileOnClipboard(void);
// Asks for a file name and writes the clipboard's metafile there (replacing
// a file of that name without asking): 1 when it was written, 0 when there
// is none, the dialog was cancelled or the file could not be written.
VELTRA_C_EXPORT int CopyMetaFileFromClipboard(void);

// The open-file dialog. Every '|' of `filter` (description and pattern
// pairs, each followed by '|') is turned into a NUL in the caller's own
// string. The chosen path, or null on cancel; the text stays valid until the
// next FileOpenDialog, FileSaveDialog or MakeMetaFileFromFile. The filter in
// use is written back through `filterIndex` (1 for the first) when given.
VELTRA_C_EXPORT const wchar_t* FileOpenDialog(const wchar_t* title, const wchar_t* fileName,
                                              const wchar_t* initialFolder, wchar_t* filter, int* filterIndex,
                                              HWND owner);
// The save-file dialog (asks before replacing a file; the default
// extension is appended to a name without one); the caller's filter is not
// changed. Result and lifetime as FileOpenDialog.
VELTRA_C_EXPORT const wchar_t* FileSaveDialog(const wchar_t* title, const wchar_t* fileName,
                                              const wchar_t* initialFolder, const wchar_t* defaultExtension,
                                              const wchar_t* filter, int* filterIndex, HWND owner);
