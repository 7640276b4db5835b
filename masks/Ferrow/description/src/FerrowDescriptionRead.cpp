// Reading the handed-in texts back into the description: a search for the
// words and section comments that the writers put there.

#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "ferrow/FerrowDescription.h"
#include "foundation/TableFile.h"
#include "masks/MeasuredText.h"
#include "platform/format.h"

namespace ferrow {
namespace {

// A "%d" read: blanks, an optional sign and at least one digit; false when
// there is no number.
bool ReadInteger(const std::wstring& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i])) ++i;
    size_t digits = i;
    if (digits < text.size() && (text[digits] == L'+' || text[digits] == L'-')) ++digits;
    if (digits >= text.size() || text[digits] < L'0' || text[digits] > L'9') return false;
    value = platform::StrToInt(text.c_str() + i);
    return true;
}

// The characters strictly between two positions.
std::wstring Between(const MyString& text, int open, int close) {
    MyString part;
    text.Mid(open + 1, close - open - 1, part);
    return part.Text();
}

std::vector<std::wstring> Tokens(const MyString& line) {
    std::vector<std::wstring> tokens;
    std::wstring token;
    for (const wchar_t* p = line.Text();; ++p) {
        const wchar_t c = *p;
        if (c == 0 || c == L' ' || c == L'\t' || c == L';' || c == L'\n' || c == L'\r') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
            if (c == 0) break;
        } else {
            token += c;
        }
    }
    return tokens;
}

int CountOrOne(const std::wstring& text) {
    int value = 1;
    return ReadInteger(text, value) ? value : 1;
}

struct Section {
    const wchar_t* opening;
    const wchar_t* closing;
    const wchar_t* removed;
    MyString CFerrowDescription::*field;
};

const Section kSections[] = {
    {L"// ADDITIONAL PARAMETERS", L"// END ADDITIONAL PARAMETERS", nullptr, &CFerrowDescription::additionalParameters},
    {L"// ADDITIONAL VARIABLES", L"// END ADDITIONAL VARIABLES", nullptr, &CFerrowDescription::additionalVariables},
    {L"// ADDITIONAL INITIAL CODE", L"// END ADDITIONAL INITIAL CODE", L"initialequations\n",
     &CFerrowDescription::additionalInitialCode},
    {L"// ADDITIONAL NORMAL CODE", L"// END ADDITIONAL NORMAL CODE", nullptr, &CFerrowDescription::additionalCode},
    {L"// ADDITIONAL FINAL CODE", L"// END ADDITIONAL FINAL CODE", L"finalequations\n",
     &CFerrowDescription::additionalFinalCode},
};

// The text between the opening comment and the closing comment after it,
// trimmed; empty when either is missing.
void ReadSection(const MyString& text, const Section& section, MyString& field) {
    field.Empty();
    const int open = text.Find(section.opening);
    if (open < 0) return;
    const int start = open + static_cast<int>(std::wcslen(section.opening));
    const int close = text.FindFrom(section.closing, start);
    if (close < 0) return;
    text.Mid(start, close - start, field);
    field.Trim();
    if (section.removed) field.Replace(section.removed, L"");
}

}  // namespace

int ParsePortLine(const MyString& line, ExternalPort& port) {
    const std::vector<std::wstring> tokens = Tokens(line);
    size_t next = 0;
    auto take = [&](std::wstring& token) {
        if (next >= tokens.size()) return false;
        token = tokens[next++];
        return true;
    };
    std::wstring word, direction;
    if (!take(word)) return 0;
    if (word == L"signal") {
        port.SetPortType(0);
        if (!take(direction)) return 0;
        static const wchar_t* const kTypes[] = {L"real", L"integer", L"boolean", L"string"};
        for (int type = 0; type < 4; ++type) {
            if (direction != kTypes[type]) continue;
            port.SetEnumType(type);
            if (!take(direction)) return 0;
            break;
        }
    } else if (word == L"power") {
        if (!take(direction)) return 0;
        if (direction == L"psi") {
            port.SetPortType(1);
            if (!take(direction)) return 0;
        } else {
            port.SetPortType(2);
        }
    } else {
        return 0;
    }
    if (direction == L"in")
        port.SetIsInput(1);
    else if (direction == L"out")
        port.SetIsInput(0);
    else
        return 0;
    std::wstring name;
    if (!take(name)) return 0;
    // The writer puts the braces right after a name without size
    // ("f{a,b};"): the name ends before them, and they are read.
    const size_t nameBrace = name.find(L'{');
    const bool braced = nameBrace != std::wstring::npos && nameBrace > 0;
    if (braced) name.resize(nameBrace);
    port.SetName(MyString(name.c_str()));
    if (next >= tokens.size() && !braced) return 1;
    const int open = line.FindChar(L'[');
    const int close = open >= 0 ? line.FindCharFrom(L']', open + 1) : -1;
    if (close >= 0) {
        const int comma = line.FindCharFrom(L',', open + 1);
        if (comma >= 0 && comma < close)
            port.SetSize(CountOrOne(Between(line, open, line.GetLength())), CountOrOne(Between(line, comma, close)));
        else
            port.SetSize(CountOrOne(Between(line, open, close)), 1);
    }
    const int brace = line.FindChar(L'{');
    const int braceEnd = brace >= 0 ? line.FindCharFrom(L'}', brace + 1) : -1;
    if (braceEnd >= 0) port.SetUnit(MyString(Between(line, brace, braceEnd).c_str()));
    return 1;
}

void CFerrowDescription::ParseTypeText() {
    const masks::MeasuredText text(typeText);
    int a = text.Find(L"ports\n");
    if (a < 0) a = 0;
    const int r = text.Find(L"restrictions\n", a);
    int p = text.FindChar(L'\n', a);
    while (p >= 0 && (r == -1 || p < r)) {
        const int q = text.FindChar(L'\n', p + 1);
        if (q < 0) break;
        const MyString line = text.Mid(p, q - p);
        auto* port = new ExternalPort;
        if (ParsePortLine(line, *port))
            AddPort(port);
        else
            delete port;
        p = q;
    }
    if (r < 0) return;
    int e = text.FindChar(L'\n', r);
    while (e >= 0) {
        const int f = text.FindChar(L'\n', e + 1);
        if (f < 0) break;
        // Neither word holds a line feed: one that starts before the line's
        // end lies within the line.
        const bool preferred = text.Find(L"preferred", e, f) >= 0;
        const int inAt = text.Find(L"in", e, f);
        const bool incoming = inAt >= 0 && inAt + 2 < text.Length() && text.At(inAt + 2) == L' ';
        const int semicolon = text.FindChar(L';', e);
        if (semicolon > e) {
            int blank = semicolon - 1;
            while (blank >= 0 && text.At(blank) != L' ' && text.At(blank) != L'\t') --blank;
            if (blank > e) {
                const MyString name = text.Mid(blank + 1, semicolon - blank - 1);
                const int causality = preferred ? (incoming ? 4 : 3) : (incoming ? 2 : 1);
                for (int i = 0; i < ports.GetCount(); ++i)
                    if (ports[i]->GetName().Compare(name) == 0) ports[i]->SetPortCausality(causality);
            }
        }
        e = f;
    }
}

int CFerrowDescription::ParseImplementationText() {
    // A reopening in the same loaded library reads afresh: appending would
    // give every additional port twice.
    DeletePorts();
    DeleteColumns();
    ParseTypeText();
    const MyString& whole = implementationText;
    const masks::MeasuredText text(whole);

    const int parameters = text.Find(L"parameters");
    const int declaration = parameters >= 0 ? text.Find(L"string fileName", parameters) : -1;
    const int quote = declaration >= 0 ? text.FindChar(L'\'', declaration) : -1;
    const int endQuote = quote >= 0 ? text.FindChar(L'\'', quote + 1) : -1;
    if (endQuote >= 0) dataFileName.AssignWide(text.Between(quote, endQuote).c_str());

    for (const Section& section : kSections) ReadSection(whole, section, this->*(section.field));

    // The end-of-file line tells what running past the file's end does.
    if (text.Find(L"warning('End Of File Reached reading datafile") >= 0)
        extrapolate = 1;
    else if (text.Find(L"stopsimulation('End Of File Reached reading datafile") >= 0)
        extrapolate = 0;

    // The additional sections are the user's code: data calls written there
    // (a column read again, scaled or in the initial equations) are no
    // columns, or a reopening would take the user's line for the column's
    // and the column's own name and port would be lost.
    std::vector<std::pair<int, int>> userCode;
    for (const Section& section : kSections) {
        const int open = text.Find(section.opening);
        const int close =
            open >= 0 ? text.Find(section.closing, open + static_cast<int>(std::wcslen(section.opening)))
                      : -1;
        if (close >= 0) userCode.emplace_back(open, close);
    }
    auto inUserCode = [&](int at) {
        for (const auto& [open, close] : userCode)
            if (at > open && at < close) return true;
        return false;
    };

    std::vector<std::pair<int, MyString>> lines;
    int highest = -1;
    int j = text.Find(L"equations\n");
    const int limit = text.Find(L"// ADDITIONAL FINAL CODE");
    while (j >= 0 && (limit == -1 || j < limit)) {
        j = text.Find(L"data(fileName,", j);
        // The final code section is the user's: its data calls are not columns.
        if (j < 0 || (limit >= 0 && j >= limit)) break;
        if (inUserCode(j)) {
            ++j;
            continue;
        }
        const int start = j + 15;
        const int close = start < text.Length() ? text.FindChar(L')', start) : -1;
        int n = -1;
        if (close < 0 || !ReadInteger(text.Between(start - 1, close), n)) n = -1;
        // data() reads no more columns than a table file holds: a larger
        // number would only make placeholders by the billion.
        if (n >= 0 && n <= TableFile::kMaxColumns) {
            if (n > highest) highest = n;
            int lineStart = j;
            while (lineStart >= 0 && text.At(lineStart) != L'\n') --lineStart;
            const int equals = lineStart >= 0 ? text.FindChar(L'=', lineStart) : -1;
            if (equals >= 0) {
                MyString name = text.Mid(lineStart + 1, equals - lineStart - 1);
                name.Trim();
                lines.emplace_back(n, name);
            }
        }
        j = j + 1;
    }

    // Up to a table file's columns: room for them at once, not one by one.
    columns.Reserve(columns.GetCount() + highest + 1);
    for (int k = 0; k <= highest; ++k) {
        auto* entry = new tableEntry;
        entry->columnName.Format(L"dataVar[%d]", k);
        entry->modelName.Format(L"dataVar_%d", k);
        AddColumn(entry);
    }
    for (auto& [n, name] : lines) {
        if (n >= columns.GetCount()) continue;
        tableEntry* entry = columns[n];
        entry->used = 1;
        entry->modelName.Assign(name);
        entry->isVariable = 1;
        for (int i = 0; i < ports.GetCount(); ++i) {
            if (ports[i]->GetName().Compare(name) != 0) continue;
            // The output port of this column, written by the type text.
            entry->isVariable = 0;
            delete ports[i];
            ports.RemoveAt(i);
            entry->modelName.ReplaceChar(L'\\', L'_');
            break;
        }
    }
    return 1;
}

}  // namespace ferrow
