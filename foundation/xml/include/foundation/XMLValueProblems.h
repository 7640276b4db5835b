// The values of an XML document that do not read, noted as a reader meets
// them. A reader of a whole document opens an XmlValueProblems scope on its
// thread around the reading; while it is open, the value readers of
// XMLFunctions.h (GetXmlChildInt, ...Float, ...Double, ...Unsigned) and the
// settings tables note each element present whose text does not read as its
// kind (an empty one too). Readers of the text forms that sit beside the XML
// ones (the plot specifications' lines) note their own texts in the same
// scope, opened without a document. Without a scope nothing is noted. Scopes
// nest: the innermost one takes the notes.
#pragma once

#include <string>
#include <vector>

class XMLDocument;
class XMLSection;

class XmlValueProblems {
public:
    // The document names each element noted by where it lies in it.
    explicit XmlValueProblems(const XMLDocument* document);
    ~XmlValueProblems();
    XmlValueProblems(const XmlValueProblems&) = delete;
    XmlValueProblems& operator=(const XmlValueProblems&) = delete;

    // "Cannot read "<text>" as the value of <where>", in the order met, each
    // once. <where> is the element's path from the nearest element above it
    // that has a "Name" child, that one written as its name and the name in
    // double quotes ("Body "Lower"/Inertia/Mass"), else from the document's
    // top element.
    const std::vector<std::wstring>& Texts() const { return texts; }

    // Notes the element `name` of `parent` (the parent itself for a null or
    // empty name) whose text does not read; nothing without a scope.
    static void Note(const XMLSection* parent, const wchar_t* name, const wchar_t* text);
    // Notes a text of its own (a value that reads but names nothing the
    // document has); nothing without a scope.
    static void NoteText(const std::wstring& text);
    // "Cannot read "<text>" as the value of <where>": the message of every
    // value that does not read, noted here or reported by a reader itself.
    static std::wstring Message(const std::wstring& where, const std::wstring& text);
    // Whether a scope is open on this thread.
    static bool Active();

private:
    const XMLDocument* document;
    XmlValueProblems* outer;
    std::vector<std::wstring> texts;
};
