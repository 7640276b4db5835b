// The video targets of the installation.

#include "animation/VideoTargets.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The text of a direct child (its first child when that is text), with CR
// LF and lone CR made LF; false when there is none.
bool ChildText(const XMLSection* section, const wchar_t* name, MyString& out) {
    int position = 0;
    const XMLSection* child = section->GetNextSectionByName(name, position);
    if (!child) return false;
    const XMLText* text = child->GetTextEntity(0);
    const wchar_t* value = text ? text->GetText() : nullptr;
    if (!value) return false;
    std::wstring lines;
    for (const wchar_t* p = value; *p; ++p) {
        if (*p == L'\r') {
            lines += L'\n';
            if (p[1] == L'\n') ++p;
        } else {
            lines += *p;
        }
    }
    out = MyString(lines.c_str());
    return true;
}

// A missing child leaves field as it was, so a default or an earlier value survives.
void ReadText(const XMLSection* section, const wchar_t* name, MyString& field) {
    MyString text;
    if (ChildText(section, name, text)) field = text;
}

// "%d": an integer at the start (blanks and a sign allowed); false when
// the text does not start with one.
bool ReadInt(const XMLSection* section, const wchar_t* name, int& field) {
    MyString text;
    if (!ChildText(section, name, text)) return false;
    const wchar_t* p = text.GetString();
    while (*p == L' ' || *p == L'\t' || *p == L'\n') ++p;
    // The sign is skipped for the digit test alone; the conversion starts at p, so -12 keeps its
    // minus. A lone minus fails the test and leaves field untouched.
    const wchar_t* digits = (*p == L'-' || *p == L'+') ? p + 1 : p;
    if (*digits < L'0' || *digits > L'9') return false;
    field = platform::StrToInt(p);
    return true;
}

// The "Keyword" children of "Keywords" (a keyword without a name is left
// out; one without a value gets an empty one).
void ReadKeywords(const XMLSection* section, MyArray<keywordStruct*>& keywords) {
    int at = 0;
    const XMLSection* list = section->GetNextSectionByName(L"Keywords", at);
    if (!list) return;
    // position is stepped past each hit so that the next lookup goes on behind it; the loop ends
    // when the lookup returns null.
    for (int position = 0; const XMLSection* keyword = list->GetNextSectionByName(L"Keyword", position); ++position) {
        MyString name, value;
        ReadText(keyword, L"Name", name);
        if (name.IsEmpty()) continue;
        ReadText(keyword, L"Value", value);
        keywords.Add(new keywordStruct(name.GetString(), value.GetString() ? value.GetString() : L""));
    }
}

bool Exists(const std::wstring& path) { return !path.empty() && FileExists(path.c_str()); }

}  // namespace

// The keywords are emptied before the null check, so a null section gives 0 with no keywords while
// the other fields stay. The result is 1 even when none of the elements is present.
int VideoProfile::ReadXML(const XMLSection* section) {
    keywords.DeleteAll();
    if (!section) return 0;
    ReadText(section, L"ProfileName", name);
    ReadInt(section, L"Width", width);
    ReadInt(section, L"Height", height);
    ReadText(section, L"FPS", frameRate);
    ReadKeywords(section, keywords);
    return 1;
}

// The three lists are rebuilt on each call, so reading twice does not double them, whereas a text
// field is overwritten just when its element is present. A null section is the one case that gives
// 0.
int VideoTarget::ReadXML(const XMLSection* section) {
    profiles.DeleteAll();
    templateFiles.DeleteAll();
    keywords.DeleteAll();
    if (!section) return 0;
    ReadText(section, L"Name", name);
    ReadText(section, L"Icon", icon);
    ReadText(section, L"Description", description);
    int at = 0;
    if (const XMLSection* list = section->GetNextSectionByName(L"Profiles", at)) {
        for (int position = 0; const XMLSection* element = list->GetNextSectionByName(L"Profile", position);
             ++position) {
            auto* profile = new VideoProfile;
            if (profile->ReadXML(element))
                profiles.Add(profile);
            else
                delete profile;
        }
    }
    ReadText(section, L"Script", script);
    ReadText(section, L"InputDir", inputDir);
    ReadText(section, L"OutputDir", outputDir);
    // Back to 0 before each list is looked up, so the search does not depend on where the previous
    // element stood in the file.
    at = 0;
    if (const XMLSection* list = section->GetNextSectionByName(L"TemplateFiles", at)) {
        for (int position = 0; const XMLSection* element = list->GetNextSectionByName(L"TemplateFile", position);
             ++position) {
            const XMLText* text = element->GetTextEntity(0);
            const wchar_t* value = text ? text->GetText() : nullptr;
            if (value && *value) templateFiles.Add(new MyString(value));
        }
    }
    at = 0;
    if (const XMLSection* options = section->GetNextSectionByName(L"Options", at)) {
        MyString keep;
        if (ChildText(options, L"KeepFrames", keep)) {
            // Any text but true, in whatever letter case, turns this off: yes and 1 both give 0.
            // Without the element keepFrames is not changed.
            keepFrames = platform::EqualsNoCase(keep.Text(), L"true") ? 1 : 0;
        }
    }
    ReadKeywords(section, keywords);
    return 1;
}

VideoProfile* VideoTarget::GetProfile(int index) const {
    return index >= 0 && index < profiles.GetCount() ? profiles[index] : nullptr;
}

// Gives 1 when a file was found and parsed, held a VideoTargets section and had no target that
// failed to read; a section without targets also counts as success. The old targets and file name
// are dropped first, so a failed load does not bring back the previous list.
int VideoTargetList::Load(const char* name) {
    targets.DeleteAll();
    fileName.Empty();
    MyString installation;
    GetInstallationDirectory(installation);
    const std::wstring folder = installation.GetString() ? installation.GetString() : L"";
    std::wstring path;
    // A given name is tried as it stands, then in the installation's Video folder, then in the
    // installation folder itself; the first that exists wins. With a null name just the default
    // file is tried, and no match leaves path empty.
    if (name) {
        const std::wstring given = platform::Utf8ToWide(name);
        if (Exists(given))
            path = given;
        else if (!folder.empty() && Exists(folder + L"/Video/" + given))
            path = folder + L"/Video/" + given;
        else if (!folder.empty() && Exists(folder + L"/" + given))
            path = folder + L"/" + given;
    } else if (!folder.empty() && Exists(folder + L"/Video/VideoTargets.xml")) {
        path = folder + L"/Video/VideoTargets.xml";
    }
    if (path.empty()) return 0;
    // Set before parsing, so a file that exists but does not load still leaves its path here.
    fileName = MyString(path.c_str());
    XMLDocument document;
    if (!document.LoadFile(path.c_str(), 0)) return 0;
    const XMLSection* list = document.FindSection(L"VideoTargets");
    // When the document's own search finds nothing, the first section below the root is searched
    // instead.
    if (!list && document.GetRoot()) {
        int top = 0;
        if (const XMLSection* element = document.GetRoot()->GetNextSection(top))
            list = element->FindSection(L"VideoTargets");
    }
    if (!list) return 0;
    int result = 1;
    for (int position = 0; const XMLSection* element = list->GetNextSectionByName(L"VideoTarget", position);
         ++position) {
        auto* target = new VideoTarget;
        if (target->ReadXML(element)) {
            targets.Add(target);
        } else {
            delete target;
            // One failed target turns the result to 0, but the loop goes on and the targets
            // already added stay.
            result = 0;
        }
    }
    return result;
}

VideoTarget* VideoTargetList::GetTarget(int index) const {
    return index >= 0 && index < targets.GetCount() ? targets[index] : nullptr;
}

// Reads a rate such as 24 or a fraction such as 30000/1001, which gives about 29.97. Text that
// does not read returns previous. The limits of 5 and 200 apply to fractions alone: 300/1 becomes
// 25, while a plain 300 stays 300.
double FrameRateOfText(const wchar_t* text, double previous) {
    if (!text || !*text) return previous;
    // The search starts at the second character, so a leading slash does not count as a divider.
    // The empty-text test above makes text + 1 a valid place to start.
    const wchar_t* slash = std::wcschr(text + 1, L'/');
    if (slash) {
        const wchar_t* end = nullptr;
        const std::wstring left(text, slash);
        const double a = platform::StrToDouble(left.c_str(), &end);
        if (end == left.c_str()) return previous;
        const double b = platform::StrToDouble(slash + 1, &end);
        if (end == slash + 1) return previous;
        // Written as a negated comparison so that a NaN divisor is turned away along with 0 and
        // negative ones.
        if (!(b > 0.0)) return previous;
        const double rate = a / b;
        if (std::isnan(rate)) return previous;
        return rate < 5.0 || rate > 200.0 ? 25.0 : rate;
    }
    const wchar_t* end = nullptr;
    const double rate = platform::StrToDouble(text, &end);
    // A movie's frames are a run's length times the rate apart: a rate of
    // 0, below 0, infinite or no number gives no end to them, so such a
    // text leaves the previous rate as one that does not read does.
    if (end == text || !std::isfinite(rate) || !(rate > 0.0)) return previous;
    return rate;
}

namespace {

// Accepts text made up of ASCII letters and digits, blank, dot, underscore, hyphen and characters
// from 0xA0 up, plus the slash when slashes is set. Null, empty text and a leading hyphen are
// refused. One other character, such as a quote or a backslash, fails the whole text.
bool SafeVideoText(const wchar_t* text, bool slashes) {
    if (!text || !*text || *text == L'-') return false;
    for (const wchar_t* c = text; *c; ++c) {
        const wchar_t ch = *c;
        const bool asciiAlnum = (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || (ch >= L'0' && ch <= L'9');
        const bool allowed = asciiAlnum || ch == L' ' || ch == L'.' || ch == L'_' || ch == L'-' ||
                             (slashes && ch == L'/') || ch >= 0xA0;
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

bool IsSafeVideoName(const wchar_t* name) { return SafeVideoText(name, false); }

// Differs from the name check by the slash alone: clips/day 1 passes as a folder and fails as a
// name.
bool IsSafeVideoFolder(const wchar_t* folder) { return SafeVideoText(folder, true); }
