// Writing new model files and experiments files.
#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

#include "ModelFilesImpl.h"
#include "foundation/ModelCompatibility.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLEntities.h"
#include "foundation/XMLFunctions.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

thread_local MyString g_last_xml_error;

namespace documents_impl {

void AppendFileText(std::string& bytes, std::wstring_view text) {
    const size_t start = bytes.size();
    platform::AppendWideAsUtf8(bytes, text);
    const size_t breaks = static_cast<size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), '\n'));
    if (breaks == 0) return;
    // Each LF moves right by the CRs before it, written from the end.
    size_t from = bytes.size();
    bytes.resize(bytes.size() + breaks);
    size_t to = bytes.size();
    while (from > start) {
        const char c = bytes[--from];
        bytes[--to] = c;
        if (c == '\n') bytes[--to] = '\r';
    }
}

int WriteFileBytes(const wchar_t* path, const std::string& bytes) {
    if (!path || !*path) return 0;
    return platform::WriteFileAtomic(platform::NativePath(std::wstring_view(path)), bytes) ? 1 : 0;
}

int WriteTextFile(const wchar_t* path, const std::wstring& text) {
    if (!path || !*path) return 0;
    std::string bytes;
    AppendFileText(bytes, text);
    return WriteFileBytes(path, bytes);
}

void AppendExperimentHeader(MyString& out, const ExperimentEntry& entry, int depth) {
    AppendXmlElement(out, L"Name", entry.name.GetString(), depth, 0, 1);
    AppendXmlElement(out, L"CreatedBy", entry.creator.GetString(), depth, 0, 1);
    AppendXmlElement(out, L"Info", entry.information.GetString(), depth, 0, 1);
}

void AppendDefaultExperiment(MyString& out, const ExperimentEntry& entry, int depth) {
    AppendXmlElement(out, L"DefaultExperiment", entry.name.GetString(), depth, 1, 0);
}

void SetLastError(const wchar_t* text) {
    g_last_xml_error.Empty();
    g_last_xml_error.AssignWide(text);
}

} // namespace documents_impl

namespace {

// The characters of a model text converted at a time: a model text may be
// most of the file, so it goes into the file's bytes a piece at a time and
// never whole in another form.
constexpr size_t kPieceCharacters = size_t(1) << 16;

// The model text as the body of a CDATA section, its line breaks made one
// LF each (a CR LF or a lone CR), appended as the file's bytes: a "]]>"
// inside would end the section, so the section is closed after its "]]"
// and a new one opened for the rest. A piece never ends on a CR (an LF may
// follow) or a "]" (a "]>" or "]]>" may follow), so the pieces give the
// text that the whole gives.
void AppendModelTextAsCData(std::string& bytes, const wchar_t* text) {
    const size_t length = std::wcslen(text);
    for (size_t from = 0; from < length;) {
        size_t to = std::min(length, from + kPieceCharacters);
        while (to < length && (text[to - 1] == L'\r' || text[to - 1] == L']'))
            ++to;
        const std::wstring piece = NormalizeLineBreaks(std::wstring(text + from, to - from).c_str());
        std::wstring body;
        body.reserve(piece.size());
        AppendXmlCDataBody(body, piece);
        documents_impl::AppendFileText(bytes, body);
        from = to;
    }
}

std::wstring WideText(const MyString& s) {
    return s.GetString() ? std::wstring(s.GetString()) : std::wstring();
}

} // namespace

int WriteModelFile(const wchar_t* path, const wchar_t* modelText, const wchar_t* buildText,
                   const unsigned char* iconPixels, int iconSize, int iconBpp) {
    MyString header;
    GetXmlHeader(header);
    std::wstring out = WideText(header);
    out += L"<Document>\n";
    if (iconPixels) {
        out += L"  <Icons>\n";
        out += platform::FormatW(L"    <Icon size=\"%d\" bpp=\"%d\" format=\"png\">\n", iconSize, iconBpp);
        MyString hex;
        if (EncodeIconAsPngHex(iconPixels, iconSize, iconBpp, hex))
            out += L"<![CDATA[" + WideText(hex) + L"]]>\n";
        out += L"     </Icon>\n";
        out += L"  </Icons>\n";
    }
    out += L"  <Model version=\"4.6\"";
    if (buildText) out += L" build=\"" + EscapeXmlAttribute(buildText) + L"\"";
    out += L">\n";
    std::string bytes;
    if (modelText) {
        out += L"    <Tarsk>\n<![CDATA[";
        documents_impl::AppendFileText(bytes, out);
        // A line break is one LF in the file's text (CR LF once written), so
        // a text with CR LF line ends does not come back with them doubled.
        AppendModelTextAsCData(bytes, modelText);
        out = L"]]>\n    </Tarsk>\n";
    }
    out += L"  </Model>\n";
    out += L"</Document>\n";
    documents_impl::AppendFileText(bytes, out);
    if (!documents_impl::WriteFileBytes(path, bytes)) {
        documents_impl::SetLastError(L"Unable to open file");
        return 0;
    }
    return 1;
}

int WriteExperimentsFile(const ExperimentEntry& entry, int defaultFlag) {
    MyString out;
    GetXmlHeader(out);
    out.AppendWide(L"<Document>\n  <Experiments>\n");
    if (defaultFlag) documents_impl::AppendDefaultExperiment(out, entry, 4);
    out.AppendWide(L"    <Experiment>\n");
    documents_impl::AppendExperimentHeader(out, entry, 6);
    out.Append(entry.data);
    if (!entry.data.IsEmpty() && entry.data.GetAt(entry.data.GetLength() - 1) != L'\n') out.AppendWide(L"\n");
    out.AppendWide(L"    </Experiment>\n  </Experiments>\n</Document>\n");
    if (!documents_impl::WriteTextFile(entry.file.GetString(), WideText(out))) {
        documents_impl::SetLastError(L"Unable to open file");
        return 0;
    }
    return 1;
}
