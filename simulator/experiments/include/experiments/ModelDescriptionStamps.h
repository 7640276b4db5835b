// The description block of a model file: an "Information" element holding a
// "Description" whose children include "LibraryPath" (the model's place
// relative to the configured library folders), "TimeStamp" (when it was last
// saved, local time) and "Version" (the saving program's format version).
// The host hands the block's XML text over before it saves a model and takes
// the updated text back.
#pragma once

#include <functional>

#include "foundation/MyString.h"
#include "platform/export.h"

class XMLDocument;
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

// The properties block of a parsed properties text: an element
// "Description" (the root, else a direct child of the root), else
// "ModelInfo" (likewise), else the direct child "Description" of an
// "Information" element (likewise). `top` (when given) gets the element
// that holds the block: the block itself, or the "Information" element.
// Null when there is none.
VELTRA_EXPORT XMLSection* FindPropertiesBlock(const XMLDocument& document, XMLSection** top = nullptr);
// The properties block an element holds directly: its child "Description",
// else its child "ModelInfo", else the child "Description" of its child
// "Information". Null when there is none.
VELTRA_EXPORT XMLSection* FindChildPropertiesBlock(const XMLSection& element);
// The text of a child of the block with CR LF and lone CR as LF; empty for
// a child that is absent or holds no text.
VELTRA_EXPORT MyString PropertiesChildText(const XMLSection& block, const wchar_t* name);
// Sets the text of a parent's first child of the name (SetXmlChildRawElement,
// escaped): the child is appended when missing and the text is not empty.
VELTRA_EXPORT void SetPropertiesChild(XMLSection& parent, const wchar_t* name, const wchar_t* text);
// Stores into a properties text: parses it afresh, finds its block (when
// there is none, or the text does not parse, a new "Description" element is
// block and top element), lets `set` write the block's children, and
// replaces the text by the top element written out, so that it holds the
// top element only. 1 when the text was replaced.
VELTRA_EXPORT int StorePropertiesText(MyString& text, const std::function<void(XMLSection& block)>& set);
