// XML model files: saving the icon and the model text into a new or an
// existing file, reading the model text with its version warnings, the main
// model flag and the icon bytes.
#include <cwctype>
#include <functional>
#include <string>

#include "ModelFilesInternal.h"
#include "foundation/DLLVersion.h"
#include "foundation/FileHelpers.h"
#include "foundation/ModelCompatibility.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/msgbox.h"
#include "support/ModelFileExports.h"
#include "support/SupportFrame.h"

namespace {

constexpr double kNewestVersion = 4.6000001;
constexpr double kFirstUtf8Version = 4.2;

// "%d.%d.%d.%d" of this library's own file version; zeros when it has none.
std::wstring BuildText() {
    wchar_t file[4096] = {};
    DWORD major = 0, minor = 0, build = 0, revision = 0;
    if (GetModuleFileNameW(SupportResourceModule(), file, 4096) > 0) {
        CDLLVersion version;
        if (!version.GetDLLVersion(file, major, minor, build, revision)) major = minor = build = revision = 0;
    }
    return platform::FormatW(L"%d.%d.%d.%d", static_cast<int>(major), static_cast<int>(minor),
                             static_cast<int>(build), static_cast<int>(revision));
}

// A version attribute as a number; 0 when absent.
double VersionOf(const XMLSection* section, const wchar_t* key) {
    MyString text;
    if (!section || !section->GetAttribute(key, text) || !text.GetString()) return 0.0;
    return platform::StrToDouble(text.GetString());
}

// The first child of that name, made and appended when missing.
XMLSection* ChildOrNew(XMLSection* parent, const wchar_t* name) {
    int position = 0;
    if (XMLSection* child = parent->GetNextSectionByName(name, position)) return child;
    auto* child = new XMLSection(name);
    parent->AddEntity(child, 1);
    return child;
}

void SetOrAddAttribute(XMLSection* section, const wchar_t* key, const wchar_t* value) {
    if (KeyValuePair* pair = section->FindAttribute(key)) {
        pair->value.AssignWide(value);
        return;
    }
    section->AddAttribute(new KeyValuePair(key, value));
}

bool UpdateIcon(XMLSection* document, const unsigned char* pixels, int size, int bpp) {
    XMLSection* icons = nullptr;
    int position = 0;
    icons = document->GetNextSectionByName(L"Icons", position);
    if (icons) {
        document->MoveEntityToFront(icons);
    } else {
        icons = new XMLSection(L"Icons");
        document->AddEntity(icons, 0);
    }
    XMLSection* icon = ChildOrNew(icons, L"Icon");
    std::wstring raw = platform::FormatW(L"<Icon size=\"%d\" bpp=\"%d\" format=\"png\">\n", size, bpp);
    MyString hex;
    if ((bpp == 24 || bpp == 32) && EncodeIconAsPngHex(pixels, size, bpp, hex) && hex.GetString())
        raw += std::wstring(L"<![CDATA[") + hex.GetString() + L"]]>\n";
    raw += L"</Icon>";
    MyString rawText;
    rawText.AssignWide(raw.c_str());
    return icon->SetRawText(rawText) != 0;
}

bool UpdateModel(XMLSection* document, const wchar_t* modelText, const std::wstring& build) {
    int position = 0;
    XMLSection* model = document->GetNextSectionByName(L"Model", position);
    if (!model) {
        model = new XMLSection(L"Model");
        document->AddEntity(model, 1);
    }
    SetOrAddAttribute(model, L"version", L"4.6");
    SetOrAddAttribute(model, L"build", build.c_str());
    XMLSection* tarsk = ChildOrNew(model, L"Tarsk");
    // The model text is one CDATA child, which splits a "]]>" inside it.
    tarsk->children.DeleteAll();
    tarsk->attributes.DeleteAll();
    // Its line breaks as LF, as a new file holds them (see WriteModelFile).
    tarsk->AddEntity(new XMLCData(NormalizeLineBreaks(modelText ? modelText : L"").c_str()), 1);
    return true;
}

// The model text of Tarsk: its leading run of text and CDATA children (a
// text split over several CDATA sections comes back whole).
std::wstring TarskText(const XMLSection* model) {
    std::wstring text;
    int position = 0;
    const XMLSection* tarsk = model ? model->GetNextSectionByName(L"Tarsk", position) : nullptr;
    if (!tarsk) return text;
    for (int i = 0; i < tarsk->GetEntityCount(); ++i) {
        const XMLText* part = tarsk->GetTextEntity(i);
        if (!part) break;
        if (part->GetText()) text += part->GetText();
    }
    return text;
}

// The `Model` element: cut out of the file, else from the whole file's
// `Document`.
XMLSection* LoadModelElement(const wchar_t* path, XMLDocument& document, int utf8) {
    if (XMLSection* model = LoadSectionFromFile(path, document, L"Model", utf8)) return model;
    if (!document.LoadFile(path)) return nullptr;
    XMLSection* root = document.FindSection(L"Document");
    return root ? root->FindSection(L"Model") : nullptr;
}

void ShowVersionWarning(const XMLSection* model, double version, double original) {
    std::wstring first, second;
    if (version > kNewestVersion) first = platform::FormatW(L"This model is saved in a newer version format: V%2g", version);
    if (original > kNewestVersion)
        second = platform::FormatW(first.empty() ? L"The model was saved by version: V%2g" : L"It was saved by version: V%2g",
                                   original);
    if (first.empty() && second.empty()) return;
    MyString compatibility;
    if (model) {
        int position = 0;
        if (const XMLSection* c = model->GetNextSectionByName(L"Compatibility", position)) {
            if (const XMLText* t = c->GetTextEntity(0)) compatibility.AssignWide(t->GetText());
        }
    }
    const std::wstring compat = compatibility.GetString() ? compatibility.GetString() : L"";
    std::wstring message = first;
    if (!first.empty()) message += L"\n";
    message += second;
    if (!second.empty() && !compat.empty()) message += L"\n\n";
    if (!compat.empty()) message += L"The following things may not work properly:\n\n" + compat;
    if (SupportMessageBoxesAllowed()) ::MessageBox(nullptr, message.c_str(), L"Veltra Warning", MB_OK | MB_ICONWARNING);
}

// An integer in the manner of "%d": blanks, a sign, at least one digit.
bool ReadInteger(const wchar_t* text, int* value) {
    if (!text) return false;
    while (std::iswspace(*text)) ++text;
    const wchar_t* digits = text;
    if (*digits == L'+' || *digits == L'-') ++digits;
    if (!std::iswdigit(*digits)) return false;
    *value = platform::StrToInt(text);
    return true;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

namespace support_modelfiles {

const wchar_t* ReadXmlModelText(const wchar_t* path, int* length) {
    MyString& result = ModelText();
    result.Empty();
    std::wstring text;
    if (path && FileExists(path)) {
        XMLDocument document;
        XMLSection* model = LoadModelElement(path, document, 1);
        if (model) {
            const double version = VersionOf(model, L"version");
            const double original = VersionOf(model, L"originalVersion");
            XMLDocument ansiDocument;
            if (version < kFirstUtf8Version) {
                // Older files are ANSI text: read the element again so.
                if (XMLSection* ansi = LoadSectionFromFile(path, ansiDocument, L"Model", 0)) model = ansi;
            }
            ShowVersionWarning(model, version, original);
            text = TarskText(model);
            for (wchar_t& c : text) {
                if (c == L'\n') c = L'\r';
            }
        }
    }
    result.AssignWide(text.c_str());
    if (length) *length = static_cast<int>(text.size());
    return result.GetString() ? result.GetString() : L"";
}

}  // namespace support_modelfiles

int SaveModelToXML(const wchar_t* path, const wchar_t* modelText, const unsigned char* iconPixels, int iconSize,
                   int iconBpp) {
    if (!path || !*path) return 0;
    if (support_modelfiles::HasTmpExtension(path)) DeleteFileW(path);
    const std::wstring build = BuildText();
    if (!FileExists(path)) return WriteModelFile(path, modelText, build.c_str(), iconPixels, iconSize, iconBpp);
    XMLDocument document;
    if (!document.LoadFile(path)) return 0;
    XMLSection* root = document.FindSection(L"Document");
    if (!root) return 0;
    if (iconPixels && !UpdateIcon(root, iconPixels, iconSize, iconBpp)) return 0;
    if (!UpdateModel(root, modelText, build)) return 0;
    return document.SaveFile(path, 1) ? 1 : 0;
}

int GetIsMainModel(const wchar_t* path) {
    if (!path) return 0;
    XMLDocument document;
    XMLSection* flag = LoadSectionFromFile(path, document, L"IsMainModel", 1);
    const XMLText* text = flag ? flag->GetTextEntity(0) : nullptr;
    int value = 0;
    if (!text || !ReadInteger(text->GetText(), &value)) return 0;
    return value == 0 ? 1 : 0;
}

int GetModelFromFileNew() { return 0; }

namespace {

// The most characters of an `Icons` element besides its icon's digits: the
// tags, attributes, CDATA marks and line breaks.
constexpr size_t kIconMarkupChars = 4096;

// The hexadecimal text of the file's `Icon`, two digits a byte, into the
// buffer when `accept` takes the element. The element is read only as far as
// a buffer of `capacity` bytes can take its digits: a longer one gives 0.
int ReadIconElementBytes(const wchar_t* path, unsigned char* buffer, int capacity,
                         const std::function<bool(const XMLSection&)>& accept) {
    if (!path || !buffer || capacity < 0 || !FileExists(path)) return 0;
    XMLDocument document;
    const size_t limit = 2 * static_cast<size_t>(capacity) + kIconMarkupChars;
    XMLSection* icons = LoadSectionFromFile(path, document, L"Icons", 1, limit);
    if (!icons) return 0;
    int position = 0;
    const XMLSection* icon = icons->GetNextSectionByName(L"Icon", position);
    if (!icon || !accept(*icon)) return 0;
    const XMLText* text = icon->GetTextEntity(0);
    if (!text || !text->GetText()) return 0;
    const std::wstring digits = text->GetText();
    const size_t pairs = digits.size() / 2;
    if (static_cast<size_t>(capacity) < pairs) return 0;
    for (size_t i = 0; i < pairs; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) return 0;
        buffer[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return static_cast<int>(pairs);
}

// An attribute that is an integer of at least 1.
bool PositiveAttribute(const XMLSection& section, const wchar_t* key, int* value) {
    MyString text;
    return section.GetAttribute(key, text) && ReadInteger(text.GetString(), value) && *value >= 1;
}

}  // namespace

int ReadModelIconBytes(const wchar_t* path, unsigned char* buffer, int capacity) {
    return ReadIconElementBytes(path, buffer, capacity, [](const XMLSection&) { return true; });
}

int ReadModelIconData(const wchar_t* path, unsigned char* buffer, int capacity, ModelIconInfo* info) {
    ModelIconInfo read;
    const int n = ReadIconElementBytes(path, buffer, capacity, [&](const XMLSection& icon) {
        MyString format;
        if (!PositiveAttribute(icon, L"size", &read.size) || !PositiveAttribute(icon, L"bpp", &read.bpp)) return false;
        if (!icon.GetAttribute(L"format", format) || !format.GetString() || !*format.GetString()) return false;
        read.format = format.GetString();
        return true;
    });
    if (n > 0 && info) *info = read;
    return n;
}
