// Text forms of the scalar data of values, in the C locale, and the bound on
// how deep a value being read may nest.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

class XMLSection;

namespace xrl_text {

// The element children of a container element (struct, array, data, params):
// text that is only white space is layout and is passed over; other text
// among the children makes the container unreadable (false).
bool ElementChildren(const XMLSection* node, std::vector<XMLSection*>* children);

// A base-10 integer: leading white space and a sign, then digits to the end.
bool ParseInteger(const wxString& text, long long* value);
bool ParseInteger(std::string_view text, long long* value);
// The shortest text of "%.15g", "%.16g" and "%.17g" that reads back to the
// same double; "%.15g" for infinities and not-a-number.
wxString FormatDouble(double value);
// The same appended to UTF-8 text.
void AppendDouble(std::string& out, double value);
// A decimal number in the C locale (leading white space and sign allowed;
// "inf" and "nan" read); the whole text must convert, in range.
bool ParseDouble(const wxString& text, double* value);
bool ParseDouble(std::string_view text, double* value);
// "YYYY-MM-DDTHH:MM:SS" in local time.
wxString FormatDateTime(const wxDateTime& value);
// Reads "YYYY-MM-DDTHH:MM:SS" or the compact "YYYYMMDDTHH:MM:SS" as local
// time; characters after the seconds are ignored.
bool ParseDateTime(const wxString& text, wxDateTime* value);

// Counts the levels of arrays and structs being read on this thread; a level
// beyond XRLFunctions::GetMaxNestingDepth() is refused (Entered false, with a
// log naming the reader).
class NestingGuard {
public:
    explicit NestingGuard(const wchar_t* reader);
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool Entered() const { return entered_; }

private:
    bool entered_;
};

}  // namespace xrl_text
