// Writing the tree as XML text: sinks, indentation, escaping, CDATA and the
// section writer.
#include <cstring>
#include <vector>

#include "XMLSink.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"

void AppendXmlIndent(std::wstring& out, int depth) {
    if (depth < 0) return;
    int blanks = depth <= 4 ? depth : 5 + depth % 5;
    out.append((size_t)blanks, L' ');
}

void XmlSink::PutIndent(int depth) {
    std::wstring blanks;
    AppendXmlIndent(blanks, depth);
    Put(blanks);
}

void XmlSink::PutEscaped(const wchar_t* text) { Put(EscapeXmlText(text)); }

void XmlSink::PutAttributeEscaped(const wchar_t* value) { Put(EscapeXmlAttribute(value)); }

void XmlSink::PutCData(const wchar_t* text) {
    std::wstring section;
    AppendXmlCData(section, text);
    Put(section);
    Put(L"\n");
}

void XmlFileSink::Put(const wchar_t* text, size_t length) {
    if (length == 0) return;
    std::string bytes = platform::WideToUtf8(std::wstring_view(text, length));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
}

void AppendToMyString(MyString& out, const std::wstring& text) {
    if (!text.empty()) out.AppendWide(text.c_str());
}

// ---------------------------------------------------------------------------
// Entity writers

int XMLEntity::WriteToString(MyString& out, int depth, int& lineStart) {
    XmlStringSink sink;
    int result = WriteToSink(sink, depth, lineStart);
    AppendToMyString(out, sink.out);
    return result;
}

int XMLEntity::WriteToFile(FILE* file, int depth, int& lineStart) {
    if (!file) return 0;
    XmlFileSink sink(file);
    int result = WriteToSink(sink, depth, lineStart);
    return sink.ok() ? result : 0;
}

int XMLText::WriteToSink(XmlSink& sink, int, int& lineStart) {
    sink.PutEscaped(GetText());
    lineStart = 0;
    return 1;
}

int XMLCData::WriteToSink(XmlSink& sink, int, int& lineStart) {
    sink.PutCData(GetText());
    lineStart = 0;
    return 1;
}

int XMLComment::WriteToSink(XmlSink& sink, int, int& lineStart) {
    sink.Put(L"<!--");
    sink.Put(text.GetString());
    sink.Put(L"-->");
    lineStart = 0;
    return 1;
}

int XMLSection::WriteToStringEx(MyString& out, int depth, int& lineStart, int omitOwnTags) {
    XmlStringSink sink;
    int result = WriteToSinkEx(sink, depth, lineStart, omitOwnTags);
    AppendToMyString(out, sink.out);
    return result;
}

int XMLSection::WriteToFileEx(FILE* file, int depth, int& lineStart, int omitOwnTags) {
    if (!file) return 0;
    XmlFileSink sink(file);
    int result = WriteToSinkEx(sink, depth, lineStart, omitOwnTags);
    return sink.ok() ? result : 0;
}

namespace {

// One section being written: where its children stand and the depth its
// element children are written at.
struct XmlWriteLevel {
    XMLSection* section;
    int depth;
    int next;   // the next child to write
    int count;  // the children when the section was opened
    int omitOwnTags;
};

}  // namespace

// The sections are written through a list of open levels rather than by
// recursion, so that the depth of a tree never bounds the stack.
int XMLSection::WriteToSinkEx(XmlSink& sink, int depth, int& lineStart, int omitOwnTags) {
    std::vector<XmlWriteLevel> open;
    // Writes a raw section whole (false), or its start tag and opens it.
    auto start = [&](XMLSection& section, int sectionDepth, int omit) {
        if (section.rawFlag && section.rawText) {
            const int length = section.rawText->GetLength();
            if (length == 0) return false;
            if (!lineStart) sink.Put(L'\n');
            sink.Put(section.rawText->GetString(), (size_t)length);
            const wchar_t last = section.rawText->GetString()[length - 1];
            if (last != L'\n' && last != L'\r') sink.Put(L'\n');
            lineStart = 1;
            return false;
        }
        if (!omit) {
            lineStart = 0;
            sink.Put(L'<');
            sink.Put(section.name.GetString());
            for (int i = 0; i < section.attributes.GetCount(); ++i) {
                const KeyValuePair* pair = section.attributes[i];
                if (!pair) continue;
                sink.Put(L' ');
                sink.Put(pair->key.GetString());
                sink.Put(L"=\"");
                sink.PutAttributeEscaped(pair->value.GetString());
                sink.Put(L'"');
            }
            sink.Put(L'>');
        }
        open.push_back({&section, sectionDepth, 0, section.children.GetCount(), omit});
        return true;
    };
    // After an element child of the innermost open section: the line and
    // the depth for what follows it.
    auto afterElement = [&]() {
        XmlWriteLevel& level = open.back();
        if (lineStart) {
            --level.depth;
        } else {
            sink.Put(L'\n');
            level.depth -= (level.next - 1 == level.count - 1) ? 2 : 1;
            sink.PutIndent(level.depth);
            lineStart = 1;
        }
    };

    if (!start(*this, depth, omitOwnTags)) return 1;
    while (!open.empty()) {
        XmlWriteLevel& level = open.back();
        if (level.next >= level.count) {
            if (!level.omitOwnTags) {
                sink.Put(L"</");
                sink.Put(level.section->name.GetString());
                sink.Put(L'>');
                lineStart = 0;
            }
            open.pop_back();
            if (!open.empty()) afterElement();
            continue;
        }
        XMLEntity* child = level.section->children[level.next++];
        if (!child) continue;
        if (!child->IsSection()) {
            if (!child->WriteToSink(sink, level.depth, lineStart)) return 0;
            continue;
        }
        if (!lineStart) {
            sink.Put(L'\n');
            sink.PutIndent(level.depth);
            lineStart = 1;
        }
        ++level.depth;
        // level is not used past here: opening a section may move the list.
        if (!start(*static_cast<XMLSection*>(child), level.depth, 0)) afterElement();
    }
    return 1;
}
