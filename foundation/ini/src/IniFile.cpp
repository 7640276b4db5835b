// Reading INI files.
#include "foundation/IniFile.h"

#include <cstdio>
#include <string>

#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"

namespace {

// Reads one line of any length up to LF; a CR before the LF is dropped.
// False at the end of the file when nothing was read.
bool ReadLine(FILE* file, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += (char)c;
    }
    if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace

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
    FILE* file = std::fopen(ToNativePath(path.GetString()).c_str(), "rb");
    if (!file) return 0;

    IniFileSection* current = nullptr;
    std::string bytes;
    while (ReadLine(file, bytes)) {
        if (bytes.empty()) continue;
        MyString line(bytes.c_str(), 1);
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
    std::fclose(file);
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
