// An XML document: loads a tree from a file or a text and saves it back.
//
// A loaded root is the nameless document node: its children are the
// top-level nodes of the text (normally one element). Every load first
// discards the previous root; a failed load leaves the document empty with
// the error text and code describing the failure.
//
// Load failures: a text that cannot be parsed, or a parse that reported a
// code from 101 to 110, fails with the text
//   "XML Parse Error (%d) at line %d, col %d:\n%s\n%s"
// (code, line, column, the code's short text, the detail), or with "Unable
// to read XML File" / "Unable to read XML String" when nothing was reported.
// Code 201 (an end tag that closes no open element) is reported but does not
// make a load fail; once a code from 101 to 110 was reported, a later
// report of another code does not replace it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/MyString.h"
#include "foundation/XMLTree.h"

class XMLDocument {
public:
    XMLDocument() = default;
    ~XMLDocument();
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    // 1 on success; 0 with the error text set. The second argument is not
    // used.
    int LoadFile(const wchar_t* path, int unused = 0);
    int LoadString(const wchar_t* text, int unused = 0);
    // Loads UTF-8 bytes as they stand (messages from a network peer): the
    // texts keep their UTF-8 bytes until asked for (see XMLText); line
    // ends are not changed. Bytes whose byte-order mark names UTF-16, or
    // whose declaration names ISO-8859-1 or windows-1252, are read in that
    // encoding, as LoadFile reads them.
    int LoadUtf8(std::string_view bytes);
    // Told of every element of the next UTF-8 loads as it completes (null:
    // none); not owned.
    void SetElementEndHandler(XmlElementEndHandler* handler) { endHandler = handler; }

    // Writes the tree to a temporary file beside the path, with line breaks as
    // CR LF, then renames it over the path. With the header flag the XML
    // declaration comes first. Without a root the file is left empty. 1 on
    // success; 0 with "Could not open File \"%s\"" when the file cannot be
    // written (an existing file is then unchanged).
    int SaveFile(const wchar_t* path, int writeHeader);

    // The root when its name equals the whole path, else the root's
    // XMLSection::FindSection; null without a root.
    XMLSection* FindSection(const wchar_t* path) const;

    const wchar_t* GetErrorText() const { return errorText.GetString(); }
    const wchar_t* GetLastError() const { return GetErrorText(); }
    int GetErrorCode() const { return errorCode; }
    int IsLoaded() const { return root ? 1 : 0; }
    XMLSection* GetRoot() const { return root; }
    // Deletes the root; the error text stays.
    void Clear();

    // The parser's error report: stores the code and the formatted error
    // text; 0 without a document.
    static int OnParseError(int code, const wchar_t* detail, int line, int column, void* document);

    // Off by default: character data is trimmed at both ends. On, it is
    // kept as written (white space included) and only the white space
    // between child elements is dropped; for data formats where blanks are
    // values.
    void SetKeepTextAsWritten(int keep) { keepText = keep; }

    // Off by default: comments are left out of the tree. On, LoadFile and
    // LoadString keep each as an XMLComment in its place (LoadUtf8 keeps
    // none); for readers that walk comments themselves.
    void SetKeepComments(int keep) { keepComments = keep; }

    XMLSection* root = nullptr;
    MyString errorText;
    int errorCode = 0;
    int keepText = 0;
    int keepComments = 0;
    XmlElementEndHandler* endHandler = nullptr;

private:
    // Shared steps of the two loads: reset, parse, build the root.
    template <class ParseStep>
    int Load(ParseStep parse, const wchar_t* failureText);
};

// The text of an XML file's bytes as LoadFile reads them: in the encoding
// its byte-order mark (UTF-8, UTF-16) or its declaration (ISO-8859-1,
// windows-1252) names, else as UTF-8; CR LF and a lone CR read as LF. For
// readers that get a file's bytes by other ways than LoadFile.
std::wstring XmlFileText(const std::string& bytes);
