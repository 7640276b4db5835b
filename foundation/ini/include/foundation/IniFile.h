// INI files read into named sections of lines.
//
// The reader does not interpret keys or values: callers take the lines of a
// section one by one and split each at its first "=" with SplitAtEquals. A
// header line "[name]" starts a section named by the text between the
// brackets (trimmed; text after the "]" stays part of the name); lines
// beginning with ";" are comments; lines before the first header are
// dropped. Files are only read. LF and CR LF line ends read alike; lines may
// be of any length.
#pragma once

#include <string>
#include <unordered_map>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class IniFileSection {
public:
    explicit IniFileSection(const wchar_t* name) : name(name) {}
    ~IniFileSection() { lines.DeleteAll(); }
    IniFileSection(const IniFileSection&) = delete;
    IniFileSection& operator=(const IniFileSection&) = delete;

    // Copies line number index (from 0), trimmed at both ends. 1, or 0 when
    // the index is outside the lines.
    int GetLine(int index, MyString& line) const;
    int GetLine(MyString& line, int index) const { return GetLine(index, line); }
    // Stores a copy without its leading white space; empty lines and lines
    // that then begin with ";" are not stored.
    void AddLine(const MyString& line);

    const wchar_t* GetName() const { return name.GetString(); }
    int GetLineCount() const { return lines.GetCount(); }

    MyString name;
    MyArray<MyString*> lines;
};

class IniFile {
public:
    explicit IniFile(const MyString& fileName) : fileName(fileName) {}
    ~IniFile() { sections.DeleteAll(); }
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Finds the file (as named, else in the program folder, the installation
    // folder and the working folder) and reads it. 1 when it was read, 0
    // when it cannot be found or opened.
    int Read();
    // Where the last Read found the file; the name as given before a Read
    // succeeds.
    const MyString& GetReadPath() const { return readPath.IsEmpty() ? fileName : readPath; }
    // The first section with exactly that name, null when none. Found
    // through an index of the names, brought up to date with the sections
    // added since the last search, so a file of many sections is searched in
    // constant time per name.
    IniFileSection* FindSection(const MyString& sectionName) const;
    IniFileSection* FindSection(const wchar_t* sectionName) const;

    int GetSectionCount() const { return sections.GetCount(); }
    IniFileSection* GetSection(int index) const {
        return index >= 0 && index < sections.GetCount() ? sections[index] : nullptr;
    }

    MyString fileName;
    MyArray<IniFileSection*> sections;

private:
    MyString readPath;
    // The index of the first `indexed` sections: a name to the position of
    // the first section of that name. Not for several threads at once.
    mutable std::unordered_map<std::wstring, int> index;
    mutable int indexed = 0;
};

// Splits a line at its first "=" into a key and a value, both trimmed. 1, or
// 0 (outputs untouched) when the line has no "=".
int SplitAtEquals(const MyString& line, MyString& key, MyString& value);
