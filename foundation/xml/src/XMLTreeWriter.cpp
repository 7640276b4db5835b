// Writing the tree as XML text: sinks, indentation, escaping, CDATA and the
// section writer.
#include <cstring>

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

int XMLSection::WriteToSinkEx(XmlSink& sink, int depth, int& lineStart, int omitOwnTags) {
    if (rawFlag && rawText) {
        int length = rawText->GetLength();
        if (length == 0) return 1;
        if (!lineStart) sink.Put(L'\n');
        sink.Put(rawText->GetString(), (size_t)length);
        wchar_t last = rawText->GetString()[length - 1];
        if (last != L'\n' && last != L'\r') sink.Put(L'\n');
        lineStart = 1;
        return 1;
    }

    if (!omitOwnTags) {
        lineStart = 0;
        sink.Put(L'<');
        sink.Put(name.GetString());
        for (int i = 0; i < attributes.GetCount(); ++i) {
            const KeyValuePair* pair = attributes[i];
            if (!pair) continue;
            sink.Put(L' ');
            sink.Put(pair->key.GetString());
            sink.Put(L"=\"");
            sink.PutEscaped(pair->value.GetString());
            sink.Put(L'"');
        }
        sink.Put(L'>');
    }

    int d = depth;
    int count = children.GetCount();
    for (int i = 0; i < count; ++i) {
        XMLEntity* child = children[i];
        if (!child) continue;
        bool element = child->kind == 0;
        if (element) {
            if (!lineStart) {
                sink.Put(L'\n');
                sink.PutIndent(d);
                lineStart = 1;
            }
            ++d;
        }
        if (!child->WriteToSink(sink, d, lineStart)) return 0;
        if (element) {
            if (lineStart) {
                --d;
            } else {
                sink.Put(L'\n');
                d -= (i == count - 1) ? 2 : 1;
                sink.PutIndent(d);
                lineStart = 1;
            }
        }
    }

    if (!omitOwnTags) {
        sink.Put(L"</");
        sink.Put(name.GetString());
        sink.Put(L'>');
        lineStart = 0;
    }
    return 1;
}
