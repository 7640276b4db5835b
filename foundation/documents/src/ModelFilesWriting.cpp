// Writing new model files and experiments files.
#include <string>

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

int WriteTextFile(const wchar_t* path, const std::wstring& text) {
    if (!path || !*path) return 0;
    std::string utf8 = platform::WideToUtf8(text);
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return platform::WriteFileAtomic(platform::NativePath(std::wstring_view(path)), bytes) ? 1 : 0;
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

// A text inside one CDATA section: every "]]>" is split over two sections.
std::wstring CData(const wchar_t* text) {
    std::wstring out;
    AppendXmlCData(out, text);
    return out;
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
    if (buildText) out += L" build=\"" + EscapeXmlText(buildText) + L"\"";
    out += L">\n";
    if (modelText) {
        out += L"    <Tarsk>\n";
        // A line break is one LF in the file's text (CR LF once written), so
        // a text with CR LF line ends does not come back with them doubled.
        out += CData(NormalizeLineBreaks(modelText).c_str()) + L"\n";
        out += L"    </Tarsk>\n";
    }
    out += L"  </Model>\n";
    out += L"</Document>\n";
    if (!documents_impl::WriteTextFile(path, out)) {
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
