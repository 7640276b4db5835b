// The XML-RPC library's free functions: the one log function, the method-id
// hash, type names of XML elements, XML text escaping, small conversions,
// query strings, MIME types and XML tree helpers.
//
// The library reports failures through xrlLog and false or null results;
// nothing throws. Levels: 1 and 50 errors, 100 warnings, 200 information,
// 300 to 500 detail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "xmlrpc/xrlTypes.h"

class XMLEntity;
class XMLSection;
class xrlArray;

namespace XRLFunctions {

// The library's start and stop pair. Its sockets are the platform's and
// need no start-up, so Initialize answers true and Uninitialize does
// nothing; the flags (start or stop the wxWidgets base library too) change
// nothing.
bool Initialize(bool withBaseLibrary);
void Uninitialize(bool withBaseLibrary);

typedef void (*LogFunc)(XRL_LOG level, const char* text);

// Formats a wide printf-style text (%s takes a wide string) in the C locale
// and hands it, as UTF-8, to the registered log function. Without one the
// text is dropped. Safe from any thread.
void xrlLog(XRL_LOG level, const wchar_t* format, ...);
// Registers the process's log function; null removes it. A call that is
// running keeps the function it started with.
void RegisterLogFunc(LogFunc func);
// While one lives, xrlLog drops what this thread logs (a trial read whose
// failure is reported later, when the same input is read again).
class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Jenkins's one-at-a-time hash over the UTF-16 code units of the name
// (characters above U+FFFF as surrogate pairs); upper 32 bits 0. An empty
// name gives 0.
uint64_t MethodNameToMethodId(const wxString& name);

// The kind of a type node (the child of a <value>) and, when asked, its text:
// a null node is an empty string; a text node a string with its text as
// written; an element gives its character data and the kind of its name
// (without regard to case; "i4" is int, "params" array, unknown names string).
XRL_TYPE GetTypeAndValueFromXmlNode(XMLEntity* node, wxString* value);
// The character data of a section: its text and CDATA children joined.
wxString SectionText(const XMLSection* section);

// Appends the source to the destination with & < > ' " as entity references,
// a carriage return as "&#13;" (written raw, every conforming reader would
// read it as a line feed) and each character that XML cannot hold
// (XmlCannotHold, or a surrogate) as U+FFFD.
void StringToXML(wxString& destination, const wxString& source);
// The same appended as UTF-8 bytes.
void StringToXML(std::string& destination, const wxString& source);

// "true"/"false" in any case, else a base-10 integer that is true when not 0;
// anything else is false.
bool wxStringToBool(const wxString& text);

// Whole seconds of a time (towards zero); the milliseconds of its fraction
// (floor) when asked: 2.7503 gives 2 and 750, -1.5 gives -1 and -500.
int64_t TimeSplitSecMilliSec(double seconds, int64_t* milliseconds);

// The value of a key in a query ("a=1&b=2", ";" also separates). The first
// token that begins with the key decides: the key alone gives true with the
// value unchanged; "key=value" gives true and the value; anything else false.
bool GetValueFromQueryString(const wxString& query, const wxString& key, wxString* value);

// The MIME type of a file extension (without the dot, any case) from a
// built-in table, so answers do not depend on the machine. Unknown: logs and
// answers "text/plain" with true. A null output gives false.
bool GetMimeTypeFromExtension(const wxString& extension, wxString* mimeType);

// The first child element whose name equals the name without regard to case.
XMLSection* XmlGetChildByName(XMLSection* parent, const wxString& name);
// Removes the comment children of a node (with the flag, at every depth).
// Only a tree loaded with comments kept (XMLDocument::SetKeepComments) has
// any; a loaded specification has none, so nothing is removed from it.
void XmlRemoveCommentNodes(XMLSection* node, bool recursive);
// Appends <member><name>name</name><value><type>value</type></value></member>.
void XmlAddMemberToStruct(XMLSection* structNode, const wxString& name, const wxString& type,
                          const wxString& value);
// Appends <member><name>name</name><value>(the array's XML)</value></member>;
// the struct stays unchanged (logged) when the array writes nothing.
void XmlAddArrayToStruct(XMLSection* structNode, const wxString& name, xrlArray* array);
// The first child of a node, or null; the following child of a parent after
// one of its children. With skipComments, comment nodes (in a tree loaded
// with comments kept) are passed over: a node whose children are all
// comments then has none. Null for a null node or when there is none.
XMLEntity* XmlGetChildren(XMLSection* node, bool skipComments);
XMLEntity* XmlGetNext(XMLSection* parent, XMLEntity* node, bool skipComments);
// The first element of the parent after the node whose name equals the name
// without regard to case, or null.
XMLSection* XmlGetSiblingByName(XMLSection* parent, XMLEntity* node, const wxString& name, bool skipComments);
// Writes a detached tree as indented XML text appended to the output; the
// XML declaration first when asked. The tree is deleted in every case. False
// for a null tree.
bool XmlToString(XMLSection* tree, wxString& out, bool keepDeclaration);

// How deep arrays and structs may nest in a value that is read (default 100);
// a deeper value is refused. Process-wide.
int GetMaxNestingDepth();
void SetMaxNestingDepth(int levels);
// The most bytes a message may hold (default 64 MiB); counts and lengths read
// from a message are checked against what it may still hold. Process-wide.
uint64_t GetMaxMessageSize();
void SetMaxMessageSize(uint64_t bytes);
// The most values a message may hold (default 4 Mi): in the XML form every
// element and every text counts, in the binary form every array element. A
// message with more is refused before they are built. Process-wide.
uint64_t GetMaxValues();
void SetMaxValues(uint64_t values);

// The most characters a string value may hold while a call is read on this
// thread: the bound its method declares (xrlMethodSpecification::
// GetMaxStringLength), which the message readers set for the call they read.
// A longer string is refused, logged, before its text is converted; a text of
// more than four bytes per allowed character is refused from its byte count
// alone. 0 (the default) bounds strings by the message size only.
class StringLengthBound {
public:
    StringLengthBound();   // no bound until Set
    ~StringLengthBound();  // the bound that stood before comes back
    StringLengthBound(const StringLengthBound&) = delete;
    StringLengthBound& operator=(const StringLengthBound&) = delete;
    void Set(uint64_t most);

private:
    uint64_t previous_;
};
uint64_t GetStringLengthBound();
// Whether a string of that many UTF-8 bytes may be converted under the bound
// (logged for the reader when not), and whether a converted one of that many
// characters stays within it.
bool StringBytesWithinBound(uint64_t bytes, const wchar_t* reader);
bool StringWithinBound(uint64_t characters, const wchar_t* reader);

// Texts without regard to case, by the platform's one case rule
// (platform/text.h): element and type names, keys, schemes, header names.
bool EqualsNoCase(const wxString& a, const wchar_t* b);
bool EqualsNoCase(const wxString& a, const wxString& b);
int CompareNoCase(const wxString& a, const wxString& b);

// The characters of a text, for a %s argument of xrlLog.
inline const wchar_t* Wide(const wxString& text) { return text.wc_str(); }
// A text as UTF-8 (paths, device and host names) and back.
std::string ToUtf8(const wxString& text);
wxString FromUtf8(std::string_view text);
// A file's path as the file system takes it and back: UTF-8, with the bytes
// of a name that is no UTF-8 kept (platform::WideToFileName/FileNameToWide).
std::string ToFileName(const wxString& path);
wxString FromFileName(std::string_view path);
// The first child element of a section; null without one.
XMLSection* FirstChildElement(XMLSection* section);

}  // namespace XRLFunctions
