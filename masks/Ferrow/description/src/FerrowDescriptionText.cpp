// The generated submodel texts. The section comments are also what the
// reader (FerrowDescriptionRead.cpp) looks for.

#include <cmath>
#include <cwctype>
#include <string_view>

#include "ferrow/FerrowDescription.h"

namespace ferrow {
namespace {

bool IsOutputColumn(const tableEntry* entry) { return entry->used == 1 && entry->isVariable == 0; }

bool IsVariableColumn(const tableEntry* entry) { return entry->used == 1 && entry->isVariable == 1; }

// The text begins with the word "variables" (after white space).
bool OpensVariablesSection(const MyString& text) {
    const wchar_t* p = text.Text();
    while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
    const std::wstring_view rest(p);
    constexpr std::wstring_view kWord = L"variables";
    if (rest.substr(0, kWord.size()) != kWord) return false;
    const wchar_t after = rest.size() > kWord.size() ? rest[kWord.size()] : L'\0';
    return !(std::iswalnum(after) || after == L'_');
}

// "\n// OPENING\n\t<text>\n// CLOSING\n" and the tail after it.
void AppendSection(MyString& out, const wchar_t* opening, const MyString& text, const wchar_t* closing,
                   const wchar_t* tail) {
    if (text.IsEmpty()) return;
    out.AppendWide(L"\n");
    out.AppendWide(opening);
    out.AppendWide(L"\n\t");
    out.Append(text);
    out.AppendWide(L"\n");
    out.AppendWide(closing);
    out.AppendWide(tail);
}

}  // namespace

void CFerrowDescription::WriteTypeText(MyString& out) {
    out.AssignWide(L"type Ferrow\n");
    bool interface = ports.GetCount() > 0;
    for (int i = 0; i < columns.GetCount() && !interface; ++i) interface = IsOutputColumn(columns[i]);
    if (interface) {
        out.AppendWide(L" ports\n");
        for (int i = 0; i < columns.GetCount(); ++i) {
            if (!IsOutputColumn(columns[i])) continue;
            out.AppendWide(L" signal out ");
            out.Append(columns[i]->modelName);
            out.AppendWide(L";\n");
        }
        for (int i = 0; i < ports.GetCount(); ++i) {
            ports[i]->AppendPortType(out);
            out.AppendWide(L"\n");
        }
        bool restrictions = false;
        for (int i = 0; i < ports.GetCount(); ++i) {
            MyString line;
            if (!ports[i]->AppendCausality(line)) continue;
            if (!restrictions) out.AppendWide(L"  restrictions\n");
            restrictions = true;
            out.AppendWide(L"    ");
            out.Append(line);
            out.AppendWide(L"\n");
        }
    }
    out.AppendWide(L"end;\n");
}

void CFerrowDescription::WriteIconText(MyString& out) const {
    out.AssignWide(
        L"icon bg bottom\n"
        L"  figures\n"
        L"   rectangle 128 152 176 184 fill 16777215;\n"
        L"   text 'filedata' 150.4 168 color -1;\n"
        L" end;");
}

void CFerrowDescription::WriteImplementationText(MyString& out) const {
    out.AppendWide(L"parameters\n");
    out.AppendWide(L"\tstring fileName = '");
    out.Append(dataFileName);
    out.AppendWide(L"';\n");
    AppendSection(out, L"// ADDITIONAL PARAMETERS", additionalParameters, L"// END ADDITIONAL PARAMETERS", L"\n\n");
    bool variables = false;
    for (int i = 0; i < columns.GetCount(); ++i) {
        if (!IsVariableColumn(columns[i])) continue;
        if (!variables) out.AppendWide(L"variables\n");
        variables = true;
        out.AppendWide(L"\treal ");
        out.Append(columns[i]->modelName);
        out.AppendWide(L";\n");
    }
    // The user's variable declarations belong in the variables section also
    // when no column is a variable: after the parameters they would declare
    // parameters, which the code could not assign. A text that opens the
    // section itself keeps doing so.
    if (!variables && !additionalVariables.IsEmpty() && !OpensVariablesSection(additionalVariables))
        out.AppendWide(L"variables\n");
    AppendSection(out, L"// ADDITIONAL VARIABLES", additionalVariables, L"// END ADDITIONAL VARIABLES", L"\n\n");
    if (!additionalInitialCode.IsEmpty()) {
        out.AppendWide(L"\n// ADDITIONAL INITIAL CODE\ninitialequations\n");
        out.Append(additionalInitialCode);
        out.AppendWide(L"// END ADDITIONAL INITIAL CODE\n");
    }
    out.AppendWide(L"equations\n\n");
    for (int i = 0; i < columns.GetCount(); ++i) {
        if (columns[i]->used != 1) continue;
        MyString line;
        line.Format(L"\t%s = data(fileName, %d);\n", columns[i]->modelName.Text(), i);
        out.Append(line);
    }
    // A file whose last time reads as no finite number ("inf", "1e999") has
    // no end to check: "inf" is no number of the model's text.
    if (endTime > 0 && std::isfinite(endTime)) {
        MyString check;
        check.Format(L"\tif( time >= %.15lg) then\n", endTime);
        out.Append(check);
        if (extrapolate == 1)
            check.Format(L"\t\twarning('End Of File Reached reading datafile \"%s\" beyond t=%.15lg');\n\tend;\n",
                         dataFileName.Text(), endTime);
        else
            check.Format(L"\t\tstopsimulation('End Of File Reached reading datafile \"%s\" at t=%.15lg');\n\tend;\n",
                         dataFileName.Text(), endTime);
        out.Append(check);
    }
    AppendSection(out, L"// ADDITIONAL NORMAL CODE", additionalCode, L"// END ADDITIONAL NORMAL CODE", L"\n");
    if (!additionalFinalCode.IsEmpty()) {
        out.AppendWide(L"\n// ADDITIONAL FINAL CODE\nfinalequations\n");
        out.Append(additionalFinalCode);
        out.AppendWide(L"\n// END ADDITIONAL FINAL CODE\n");
    }
}

}  // namespace ferrow
