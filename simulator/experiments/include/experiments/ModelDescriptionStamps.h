// The description block of a model file: an "Information" element holding a
// "Description" whose children include "LibraryPath" (the model's place
// relative to the configured library folders), "TimeStamp" (when it was last
// saved, local time) and "Version" (the saving program's format version).
// The host hands the block's XML text over before it saves a model and takes
// the updated text back.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"

class XMLSection;

// The format version written into a description block.
constexpr const wchar_t* kModelDescriptionVersion = L"4.6";

// The present local time as "%d-%d-%d %02d:%02d:%02d" (year, month, day,
// hour, minute, second).
VELTRA_EXPORT MyString ModelTimeStamp();

// The path relative to the library folders of the profile value
// "libraryPaths" (section "tools\graph editor", split at ',', ';', LF and
// CR): the first folder the path contains (any case) is cut off with the
// separator after it; unchanged when none is.
VELTRA_EXPORT MyString RelativeLibraryPath(const wchar_t* libraryPath);

// The block made ready for saving: the "Information" element (made, with the
// "Description" moved into it, when the text has none) with "LibraryPath"
// (relative), "TimeStamp" and "Version" set, as text. A null or empty text
// gives a new block. 1, or 0 when the text does not parse.
VELTRA_EXPORT int PrepareModelInformationForSave(const wchar_t* libraryPath, const wchar_t* xmlText, MyString& out);
// The "Description" element (the root or a child of the root) with its
// "TimeStamp" set, as text; a new one holding only "TimeStamp" when the text
// has none. 1, or 0 when the text does not parse.
VELTRA_EXPORT int UpdateDescriptionTimeStamp(const wchar_t* xmlText, MyString& out);
// The "LibraryPath" of the description ("Description" as root or child of
// the root, else "ModelInfo", else the "Description" of "Information"), its
// line ends as LF: 1 when it is not empty, else 0.
VELTRA_EXPORT int ReadLibraryPathFromDescription(const wchar_t* xmlText, MyString& out);
// Sets a child element's text: the child (appended to the parent under the
// name when null) takes the element written at depth 2 as its raw text,
// escaped when asked, never as CDATA. Nothing without a parent, or for an
// empty text without a child. The child used, or null.
VELTRA_EXPORT XMLSection* SetXmlChildRawElement(const wchar_t* text, const wchar_t* name, XMLSection* child,
                                                XMLSection* parent, int escape);
