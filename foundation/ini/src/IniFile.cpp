// Reading INI files.
#include "foundation/IniFile.h"

#include <string>
#include <string_view>

#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "platform/files.h"
#include "platform/text.h"

int IniFileSection::GetLine(int index, MyString& line) const {
    if (index < 0 || index >= lines.GetCount() || !lines[index]) return 0;
    line.Assign(*lines[index]);
    line.Trim();
    return 1;
}

void IniFileSection::AddLine(const MyString& line) {
    if (line.IsEmpty()) return;
    MyString* copy = new MyString(line);
    copy->TrimLeft();
    if (copy->IsEmpty() || copy->GetAt(0) == L';' || lines.Add(copy) < 0) delete copy;
}

int IniFile::Read() {
    // The search folders: the program's folder, the installation folder.
    MyDeepDeleteArray<MyString*> folders;
    MyString folder;
    if (GetExecutableDirectory(folder)) folders.Add(new MyString(folder));
    MyString installation;
    if (GetInstallationDirectory(installation)) folders.Add(new MyString(installation));
    MyString windows;
    if (GetWindowsDirectoryText(windows)) folders.Add(new MyString(windows));

    MyString path(fileName);
    ResolveFilePath(path, folders);
    if (DirectoryExists(path.GetString())) return 0;
    std::string bytes;
    if (!platform::ReadWholeFile(ToNativePath(path.GetString()), &bytes)) return 0;
    readPath = path;
    // The signature editors put before UTF-8 text is no part of the first
    // line: "[Domains]" after it would not be read as a section header.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    // A file is read as UTF-8, unless it is not valid UTF-8 as a whole: it
    // was then written in code page 1252. The strict decoder turns every
    // ill-formed part into U+FFFD, so exactly a valid text encodes back to
    // its own bytes.
    const bool utf8 = platform::WideToUtf8(platform::Utf8ToWide(bytes)) == bytes;

    IniFileSection* current = nullptr;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        const bool ended = end != std::string::npos;
        if (!ended) end = bytes.size();
        std::string_view text(bytes.data() + at, end - at);
        at = ended ? end + 1 : end;
        if (ended && !text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) continue;
        // A NUL byte ends the line's text.
        text = text.substr(0, text.find('\0'));
        MyString line = utf8 ? MyString(std::string(text).c_str(), 1) : MyString(platform::Cp1252ToWide(text).c_str());
        line.TrimLeft();
        if (line.IsEmpty()) continue;
        if (line.GetAt(0) == L'[') {
            int close = line.FindChar(L']');
            if (close < 0) continue;
            line.SetAt(0, L' ');
            line.SetAt(close, L' ');
            line.Trim();
            IniFileSection* section = new IniFileSection(line.GetString());
            if (sections.Add(section) < 0) {
                delete section;
                continue;
            }
            current = section;
            continue;
        }
        if (current) current->AddLine(line);
    }
    return 1;
}

IniFileSection* IniFile::FindSection(const MyString& sectionName) const {
    return FindSection(sectionName.GetString());
}

IniFileSection* IniFile::FindSection(const wchar_t* sectionName) const {
    if (!sectionName) return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Sections taken away since the index was made: it is made again.
        if (indexed > sections.GetCount()) {
            index.clear();
            indexed = 0;
        }
        for (; indexed < sections.GetCount(); ++indexed) {
            const IniFileSection* section = sections[indexed];
            if (section && section->name.GetString()) index.emplace(section->name.GetString(), indexed);
        }
        auto found = index.find(sectionName);
        if (found == index.end()) return nullptr;
        IniFileSection* section = sections[found->second];
        if (section && MyStringEqualsWide(section->name, sectionName)) return section;
        // A section replaced or renamed in place since: the index is made anew.
        index.clear();
        indexed = 0;
    }
    return nullptr;
}

int SplitAtEquals(const MyString& line, MyString& key, MyString& value) {
    int at = line.FindChar(L'=');
    if (at < 0) return 0;
    MyString before;
    MyString after;
    line.Mid(0, at, before);
    line.Mid(at + 1, line.GetLength() - at - 1, after);
    before.Trim();
    after.Trim();
    key.Assign(before);
    value.Assign(after);
    return 1;
}
