// Reading sections of model files: one element cut out of a file, the model
// document with its encoding, and the experiments section.
#include <cstdio>
#include <string>
#include <vector>

#include "ModelFilesImpl.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr size_t kChunkBytes = 131072;

// Bytes at the end of a chunk that cannot be converted yet: a CR whose LF may
// follow, or the start of a UTF-8 sequence that the next chunk completes.
size_t HeldBackBytes(const std::string& bytes, bool utf8) {
    if (bytes.empty()) return 0;
    if (bytes.back() == '\r') return 1;
    if (!utf8) return 0;
    size_t n = bytes.size();
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        unsigned char c = (unsigned char)bytes[n - back];
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return need > back ? back : 0;
    }
    return 0;
}

// Appends converted bytes, each CR LF read as LF (the file is read as text).
void AppendConverted(std::wstring& text, const std::string& bytes, bool utf8) {
    std::string lf;
    lf.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        lf += bytes[i];
    }
    text += utf8 ? platform::Utf8ToWide(lf) : platform::Cp1252ToWide(lf);
}

// Whether the first bytes of a file say it is no UTF-8 text: a UTF-16 mark,
// or an XML declaration that names another encoding (Latin-1, Latin-9, code
// page 1252, as an editor saves the file).
bool DeclaresOtherEncoding(const std::string& bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return true;
    if (bytes.compare(0, 5, "<?xml") != 0) return false;
    const size_t end = bytes.find("?>");
    if (end == std::string::npos || end > 1024) return false;
    const std::string declaration = bytes.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string::npos) return false;
    at = declaration.find_first_of("\"'", at);
    if (at == std::string::npos) return false;
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string::npos) return false;
    const std::wstring encoding = platform::Utf8ToWide(declaration.substr(at + 1, close - at - 1));
    return !platform::EqualsNoCase(encoding, L"utf-8") && !platform::EqualsNoCase(encoding, L"utf8");
}

size_t ResumeAt(const std::wstring& text, size_t patternLength, size_t floor) {
    size_t at = text.size() > patternLength ? text.size() - patternLength : 0;
    return at < floor ? floor : at;
}

// The ">" ending a start tag whose attributes begin at `from`, outside
// quoted values; npos when the text does not hold it yet. An open quote
// carries over to the next call.
size_t StartTagEnd(const std::wstring& text, size_t from, wchar_t& quote) {
    for (size_t i = from; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (c == L'>') {
            return i;
        }
    }
    return std::wstring::npos;
}

// Reads the file in chunks as far as the first element of that name (its
// start tag alone when tagOnly is set) and parses that text alone into the
// document; the section or null (see LoadSectionFromFile).
XMLSection* CutFromFile(const wchar_t* path, XMLDocument& document, const wchar_t* name, int utf8, size_t limit,
                        bool tagOnly) {
    if (!path || !name || !*name) return nullptr;
    // Only a regular file: a pipe would wait for a writer and a device such
    // as /dev/zero would never end.
    FILE* file = platform::OpenRegularFile(platform::NativePath(std::wstring_view(path)));
    if (!file) return nullptr;
    const std::wstring startPattern = std::wstring(L"<") + name;
    const std::wstring endPattern = tagOnly ? std::wstring(L">") : std::wstring(L"</") + name + L">";
    std::wstring text;
    text.reserve(kChunkBytes);
    std::vector<char> chunk(kChunkBytes);
    std::string held;
    size_t start = std::wstring::npos, end = std::wstring::npos;
    size_t startResume = 0, endResume = 0;
    wchar_t quote = 0;
    bool atEnd = false;
    bool first = true;
    while (end == std::wstring::npos && !atEnd) {
        size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        atEnd = got < chunk.size();
        std::string bytes = held + std::string(chunk.data(), got);
        if (first && DeclaresOtherEncoding(bytes)) {
            // Decoded whole as the XML reader decodes such a file: read as
            // UTF-8 (or as code page 1252) it would lose or change every
            // letter above ASCII, and names would no longer match.
            while (!atEnd) {
                got = std::fread(chunk.data(), 1, chunk.size(), file);
                atEnd = got < chunk.size();
                bytes.append(chunk.data(), got);
            }
            text = XmlFileText(bytes);
            held.clear();
        } else {
            size_t keep = atEnd ? 0 : HeldBackBytes(bytes, utf8 != 0);
            held = bytes.substr(bytes.size() - keep);
            bytes.erase(bytes.size() - keep);
            AppendConverted(text, bytes, utf8 != 0);
        }
        first = false;

        // The start tag: "<name" followed by a tab, a blank or ">".
        while (start == std::wstring::npos) {
            size_t at = text.find(startPattern, startResume);
            if (at == std::wstring::npos) {
                startResume = ResumeAt(text, startPattern.size(), startResume);
                break;
            }
            size_t after = at + startPattern.size();
            if (after >= text.size()) {
                startResume = at; // the next chunk tells what follows
                break;
            }
            wchar_t c = text[after];
            if (c == L'\t' || c == L' ' || c == L'>') {
                start = at;
                endResume = after;
            } else {
                startResume = at + 1;
            }
        }
        if (start == std::wstring::npos) {
            // Only the tail a start tag may still begin in is kept.
            text.erase(0, startResume);
            startResume = 0;
            continue;
        }
        if (start > 0) {
            text.erase(0, start);
            endResume -= start;
            start = 0;
        }
        if (tagOnly) {
            end = StartTagEnd(text, endResume, quote);
            endResume = text.size();
        } else {
            size_t at = text.find(endPattern, endResume);
            if (at == std::wstring::npos)
                endResume = ResumeAt(text, endPattern.size(), endResume);
            else
                end = at;
        }
        // An element longer than the caller takes is not read to its end.
        if ((end == std::wstring::npos ? text.size() : end + endPattern.size()) > limit) {
            end = std::wstring::npos;
            break;
        }
    }
    std::fclose(file);
    if (end == std::wstring::npos) return nullptr;
    std::wstring element = text.substr(start, end + endPattern.size() - start);
    // A start tag alone is read as an element without content.
    if (tagOnly && element.size() > 1 && element[element.size() - 2] != L'/') element.insert(element.size() - 1, L"/");
    if (!document.LoadString(element.c_str())) return nullptr;
    return document.FindSection(name);
}

} // namespace

XMLSection* LoadSectionFromFile(const wchar_t* path, XMLDocument& document, const wchar_t* name, int utf8,
                                size_t limit) {
    return CutFromFile(path, document, name, utf8, limit, false);
}

XMLSection* LoadStartTagFromFile(const wchar_t* path, XMLDocument& document, const wchar_t* name, int utf8) {
    return CutFromFile(path, document, name, utf8, SIZE_MAX, true);
}

XMLSection* LoadModelDocument(const wchar_t* path, XMLDocument& document) {
    XMLSection* root = LoadSectionFromFile(path, document, L"Document", 1);
    if (!root) return nullptr;
    XMLSection* model = root->FindSection(L"Model");
    if (!model) return nullptr;
    MyString version;
    if (model->GetAttribute(L"version", version)) {
        const wchar_t* text = version.GetString();
        const wchar_t* stop = text;
        double v = platform::StrToDouble(text, &stop);
        if (stop != text && v >= 4.2) return root;
    }
    // Older files are ANSI text.
    return LoadSectionFromFile(path, document, L"Document", 0);
}

XMLSection* FindExperimentsSection(XMLDocument& document) {
    for (const wchar_t* path :
         {L"Experiments", L"ExperimentData", L"Document.Experiments", L"Document.ExperimentData"}) {
        if (XMLSection* s = document.FindSection(path)) return s;
    }
    return nullptr;
}

XMLSection* LoadExperimentsSection(const wchar_t* path, XMLDocument& document) {
    if (XMLSection* s = LoadSectionFromFile(path, document, L"Experiments", 1)) return s;
    if (XMLSection* s = LoadSectionFromFile(path, document, L"ExperimentData", 1)) return s;
    if (!path || !document.LoadFile(path)) return nullptr;
    XMLSection* root = document.FindSection(L"Document");
    if (!root) return nullptr;
    if (XMLSection* experiments = root->FindSection(L"Experiments")) {
        XMLSection* first = experiments->FindSection(L"Experiment");
        if (first) {
            if (XMLSection* nested = first->FindSection(L"Experiments")) return nested;
        }
        return experiments;
    }
    return root->FindSection(L"ExperimentData");
}

int XMLSectionToString(XMLSection* section, MyString& text) {
    if (!section) return 0;
    int lineStart = 1;
    section->WriteToString(text, 1, lineStart);
    return 1;
}
