// The XML document tree: elements (XMLSection) with attributes and children,
// character data (XMLText, XMLCData) and, where a reader asks for them,
// comments (XMLComment).
//
// A node writes itself as XML text, into a MyString or into an open file
// (UTF-8). The written form is part of the system's file formats: an element
// child starts on a new line indented by its parent's depth, character data
// follows its start tag directly, and texts and attribute values are escaped
// with the five XML entities and character references for the carriage
// return and, in attribute values, tab and line feed (XMLEntities.h; every
// other letter is written as itself). A section with a raw text writes
// that text in place of its tags and children.
//
// Indentation of depth d: d blanks for 0 <= d <= 4, 5 + (d mod 5) blanks
// from depth 5 on, none for a negative depth.
//
// A tree is used by one thread at a time.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class XmlSink;
struct XmlParsedNode;
class XMLSection;

// What a reader keeps with an element while a document is parsed (see
// XmlElementEndHandler); deleted with the element.
struct XmlSectionAttachment {
    virtual ~XmlSectionAttachment() = default;
};

// Told of each element of a UTF-8 load (XMLDocument::LoadUtf8) when the
// element is complete (its end tag read, or a self-closing tag), with its
// parent. True when it took what it needed from the element: the element is
// then removed from its parent and deleted. A reader of a large document so
// keeps its own values in place of the elements that held them; it may also
// drop earlier children of the parent that it has no use for, and keep what
// it took in the parent's attachment.
class XmlElementEndHandler {
public:
    virtual ~XmlElementEndHandler() = default;
    virtual bool Ended(XMLSection& element, XMLSection& parent) = 0;
};

// One attribute of a section; the section owns it.
class KeyValuePair {
public:
    KeyValuePair(const wchar_t* key, const wchar_t* value) : key(key), value(value) {}

    const wchar_t* GetKey() const { return key.GetString(); }
    const wchar_t* GetValue() const { return value.GetString(); }

    MyString key;
    MyString value;
};

// Abstract node. kind is 0 for an element, 1 for character data, 2 for a
// comment. Nodes made by the system have level -1; nothing interprets it.
class XMLEntity {
public:
    XMLEntity(int kind, int level) : kind(kind), level(level) {}
    XMLEntity(const XMLEntity&) = delete;
    XMLEntity& operator=(const XMLEntity&) = delete;

    // Append or write the node as XML at the given depth. lineStart is
    // non-zero when the output stands at the start of a fresh line and is
    // updated. 1 on success, 0 on failure (a missing stream).
    virtual int WriteToString(MyString& out, int depth, int& lineStart);
    virtual int WriteToFile(FILE* file, int depth, int& lineStart);
    virtual ~XMLEntity() = default;

    // The writer behind both forms.
    virtual int WriteToSink(XmlSink& sink, int depth, int& lineStart) = 0;

    int GetKind() const { return kind; }
    int GetLevel() const { return level; }
    int IsSection() const { return kind == 0; }
    int IsText() const { return kind == 1; }
    int IsComment() const { return kind == 2; }

    int kind;
    int level;
};

// Character data, written escaped.
//
// A text read from UTF-8 (XMLDocument::LoadUtf8) holds its UTF-8 bytes until
// its wide text is first asked for through GetText, which converts them once
// and lets them go; until then `text` is empty, so readers of such a tree
// use GetText (or GetUtf8 for the bytes).
class XMLText : public XMLEntity {
public:
    explicit XMLText(const wchar_t* text) : XMLEntity(1, -1), text(text) {}
    explicit XMLText(std::string utf8Bytes) : XMLEntity(1, -1), utf8(std::move(utf8Bytes)), heldAsUtf8(true) {}

    const wchar_t* GetText() const {
        if (heldAsUtf8) ConvertUtf8();
        return text.GetString();
    }
    // The UTF-8 bytes while the text is held so; null otherwise.
    const std::string* GetUtf8() const { return heldAsUtf8 ? &utf8 : nullptr; }
    // Appends UTF-8 character data, in the form the text is held.
    void AppendUtf8(std::string_view bytes);
    virtual int IsCData() const { return 0; }

    int WriteToSink(XmlSink& sink, int depth, int& lineStart) override;

    mutable MyString text;

private:
    void ConvertUtf8() const;

    mutable std::string utf8;
    mutable bool heldAsUtf8 = false;
};

// Character data written as a CDATA section ("<![CDATA[" text "]]>" and a
// line break). A text that itself holds "]]>" is written as two CDATA
// sections, split inside that sequence, so that it reads back unchanged.
class XMLCData : public XMLText {
public:
    explicit XMLCData(const wchar_t* text) : XMLText(text) {}
    explicit XMLCData(std::string utf8Bytes) : XMLText(std::move(utf8Bytes)) {}

    int IsCData() const override { return 1; }
    int WriteToSink(XmlSink& sink, int depth, int& lineStart) override;
};

// A comment. Only a load that asks for comments makes them
// (XMLDocument::SetKeepComments), so the trees of every other reader hold
// elements and character data alone. Written in place as "<!--" text "-->".
class XMLComment : public XMLEntity {
public:
    explicit XMLComment(const wchar_t* text) : XMLEntity(2, -1), text(text) {}

    const wchar_t* GetText() const { return text.GetString(); }
    int WriteToSink(XmlSink& sink, int depth, int& lineStart) override;

    MyString text;
};

// An element.
class XMLSection : public XMLEntity {
public:
    explicit XMLSection(const wchar_t* name, int level = -1);
    ~XMLSection() override;

    // Builds a section and its whole subtree from a parsed element: attribute
    // values with their entity references decoded (ReplaceXmlEntities),
    // elements, texts and CDATA in order, and comments when keepComments is
    // set; processing instructions and document type declarations are left
    // out. Character data held as UTF-8 moves into the tree's texts, and the
    // parsed children are freed as they are built.
    static XMLSection* XMLSectionFromParser(XmlParsedNode& element, int level, bool keepComments = false);

    // Takes ownership of the node: appended when append is non-zero or the
    // section has no children, else inserted as the first child. A null node
    // is ignored. 1 when the node was added.
    int AddEntity(XMLEntity* node, int append = 1);
    // Appends an attribute (a copy of key and value).
    int AddAttribute(const wchar_t* key, const wchar_t* value);
    // Appends an attribute and takes ownership of it; its value first has its
    // entity references replaced (ReplaceXmlEntities). No check is made for an
    // attribute of the same key, so an earlier one stays the one found. A
    // null attribute is ignored.
    void AddAttribute(KeyValuePair* attribute);
    // Moves a child to the front of the children, the others keeping their
    // order; nothing changes for a node that is no child or already first.
    void MoveEntityToFront(XMLEntity* entity);
    void SetName(const wchar_t* newName);
    // Stores a raw text that replaces the section's own XML when written.
    int SetRawText(const MyString& text);

    const MyString& GetName() const { return name; }
    const wchar_t* GetNameText() const { return name.GetString(); }
    int GetEntityCount() const { return children.GetCount(); }
    // The child at an index, null outside the list.
    XMLEntity* GetEntity(int index) const;
    int GetAttributeCount() const { return attributes.GetCount(); }
    KeyValuePair* GetAttributeAt(int index) const;

    // The child at an index when it is character data; null past the end or
    // for an element.
    XMLText* GetTextEntity(int index) const;
    // The first element child at or after *position (any name, or exactly
    // the given name); on success *position becomes its index. Null, with
    // the position unchanged, when the position lies outside the child list
    // or no such element follows.
    XMLSection* GetNextSection(int& position) const;
    XMLSection* GetNextSection(int* position) const { return position ? GetNextSection(*position) : nullptr; }
    XMLSection* GetNextSectionByName(const wchar_t* sectionName, int& position) const;
    XMLSection* GetNextSectionByName(const wchar_t* sectionName, int* position) const {
        return position ? GetNextSectionByName(sectionName, *position) : nullptr;
    }
    // The first non-null attribute at or after *position.
    KeyValuePair* GetNextAttribute(int& position) const;
    // The first attribute with exactly that key, null when none.
    KeyValuePair* FindAttribute(const wchar_t* key) const;
    // Copies the value of the first attribute with that key: 1, or 0 with
    // the output untouched.
    int GetAttribute(const wchar_t* key, MyString& value) const;
    // The same into any string type that takes a wide text (wxString).
    template <class WideString>
    int GetAttributeWx(const wchar_t* key, WideString& value) const {
        const KeyValuePair* pair = FindAttribute(key);
        if (!pair) return 0;
        value = pair->value.GetString();
        return 1;
    }

    // The section at a dotted path of child names, each step the first
    // element child with exactly that name. A path without "." names a
    // direct child; "a..b" passes an element with an empty name; a trailing
    // "." is ignored. Null for a null path or a missing step.
    XMLSection* FindSection(const wchar_t* path) const;
    // The text of the section at a dotted path (FindSection) when its first
    // child is character data (text or CDATA, exactly as stored): 1 with the
    // text assigned, else 0 with the text unchanged.
    int GetChildText(const wchar_t* path, MyString& text) const;

    // Writes the section (own tags left out when omitOwnTags is set).
    int WriteToStringEx(MyString& out, int depth, int& lineStart, int omitOwnTags);
    int WriteToFileEx(FILE* file, int depth, int& lineStart, int omitOwnTags);
    int WriteToSinkEx(XmlSink& sink, int depth, int& lineStart, int omitOwnTags);
    int WriteToSink(XmlSink& sink, int depth, int& lineStart) override {
        return WriteToSinkEx(sink, depth, lineStart, 0);
    }

    MyString name;
    MyDeepDeleteArray<KeyValuePair*> attributes;
    MyDeepDeleteArray<XMLEntity*> children;
    // Made by SetRawText only: most sections never have one, and a tree of
    // many small elements (messages) need not carry an empty text each.
    std::unique_ptr<MyString> rawText;
    int rawFlag = 0;
    // Kept by an end handler while the tree was read; null otherwise.
    std::unique_ptr<XmlSectionAttachment> attachment;
};

// Indentation of a depth (see above) appended to a text.
void AppendXmlIndent(std::wstring& out, int depth);
