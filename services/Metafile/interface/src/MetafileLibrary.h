// The library's module-wide state: the block slots, the translator, the
// returned path and message texts, and the flag that keeps calls from
// overlapping. One caller thread; no lock.
#pragma once

#include <string>

#include "metafile/EmfTranslator.h"
#include "metafile/MetafileBlocks.h"

namespace metafile {

struct MetafileLibrary {
    MetafileBlocks blocks;
    EmfTranslator translator{blocks};
    // The path of the last file dialog or file conversion; returned by the
    // dialogs and kept until the next of them.
    std::wstring path;
    // The last message shown, or the path the clipboard's metafile was
    // written to.
    std::wstring message;
    // A conversion, copy or dialog is running.
    bool busy = false;
};

MetafileLibrary& Library();

// The clipboard format of EMF bytes ("image/x-emf"); 0 when it cannot be
// registered.
unsigned EmfClipboardFormat();

// Converts EMF bytes from a file (`path`) or from the clipboard (null).
int Convert(const std::wstring* path);

}  // namespace metafile
