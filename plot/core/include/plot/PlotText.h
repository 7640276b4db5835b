// The text forms of plot specifications: lines of narrow text, words
// separated by white space. Lines are written with CR LF and flushed;
// readers take LF alone as well. Numbers are read and written in the C
// locale whatever the process's locale is.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "foundation/SettingsTable.h"
#include "foundation/XMLValueProblems.h"

constexpr const char* kPlotLineEnd = "\r\n";

// How the plots write and read the key lines of a settings table: doubles
// with 15 significant digits ("%.15g"), CR LF, and a number read only when
// the word after the key reads whole.
constexpr SettingTextStyle kPlotTextStyle{.precision = 15, .lineEnd = kPlotLineEnd, .wholeWords = true};

// Writes the text and the line end, then flushes.
void WritePlotLine(std::ostream& out, const std::string& text);

// Reads one line without its line end, cut to maxLength characters. False
// at the end of the stream when nothing was read.
bool ReadPlotLine(std::istream& in, std::string& line, size_t maxLength = 1024);

// The n-th white-space separated word of a line (n from 0), cut to 255
// characters; empty when there is none.
std::string PlotLineWord(const std::string& line, int n);

// Reads the next word of the stream: white space skipped, then characters up
// to the next white space; a word longer than 255 characters is cut and the
// rest of it skipped. Empty at the end of the stream.
std::string ReadPlotWord(std::istream& in);

// The next word read as a decimal integer; false (value unchanged) when it
// is none or the stream has no word left. The word is consumed either way.
bool ReadPlotInt(std::istream& in, int& value);
bool ReadPlotUnsigned(std::istream& in, unsigned int& value);
bool ReadPlotDouble(std::istream& in, double& value);
// A whole text read as one number; false (value unchanged) otherwise.
// Doubles also accept the stored forms "1e-006" and "1.#INF".
bool ParsePlotDouble(const std::string& text, double& value);
bool ParsePlotInt(const std::string& text, int& value);
bool ParsePlotUnsigned(const std::string& text, unsigned int& value);

// A double with 15 significant digits ("%.15g"), in the C locale.
std::string FormatPlotDouble(double value);

// Reads "key value" lines one at a time for readers that take their keys in
// order: a line whose key is not the one expected is used up, unless it is
// handed back to be taken as the next key's. Lines are cut to maxLength.
class PlotKeyLines {
public:
    explicit PlotKeyLines(std::istream& in, size_t maxLength = 8095) : in_(in), maxLength_(maxLength) {}

    // The next line, or the one handed back; false at the end of the stream.
    bool Next();
    void HandBack() { pending_ = true; }
    const std::string& Line() const { return line_; }
    std::string Key() const { return PlotLineWord(line_, 0); }
    // The next line read as a count: a whole non-negative number.
    bool Count(int& n);

private:
    std::istream& in_;
    size_t maxLength_;
    std::string line_;
    bool pending_ = false;
};

// The key lines of a table's rows at the version, each line flushed.
template <class Owner>
void WritePlotKeyLines(std::ostream& out, const SettingsTable<Owner>& table, Owner& owner, double version) {
    table.WriteKeyLines(owner, out, version, kPlotTextStyle);
    out.flush();
}

// Notes for the reader's caller (the innermost XmlValueProblems scope) that
// the line was used up where the key `expected` was due.
void NotePlotLinePassedOver(const std::string& line, const char* expected);

// Takes one line for each key-line row of the table at the version, in
// table order: a line with the row's key is read into it (a value that does
// not read leaves the member and is noted), a line of a later row's key is
// handed to that row (this row's line is missing), and so is a line of
// another key when the row's line is optional; any other line is used up
// and noted. Notes go to the innermost XmlValueProblems scope. Stops at the
// end of the lines.
template <class Owner>
void ReadPlotKeyLines(PlotKeyLines& lines, const SettingsTable<Owner>& table, Owner& owner, double version) {
    std::vector<const SettingRow*> rows;
    for (const SettingRow* row : table)
        if (row->text == SettingText::KeyLine && row->textKey && row->ExistsAt(version)) rows.push_back(row);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!lines.Next()) return;
        std::wstring error;
        switch (table.ReadKeyLineOf(*rows[i], owner, lines.Line().c_str(), kPlotTextStyle, &error)) {
            case SettingLineResult::Read: break;
            case SettingLineResult::Bad: XmlValueProblems::NoteText(error); break;
            case SettingLineResult::NotMine: {
                const std::string key = lines.Key();
                bool later = false;
                for (size_t j = i + 1; j < rows.size() && !later; ++j) later = key == rows[j]->textKey;
                if (later || rows[i]->textOptional)
                    lines.HandBack();
                else
                    NotePlotLinePassedOver(lines.Line(), rows[i]->textKey);
                break;
            }
        }
    }
}

// Reads lines until one whose first word is "End" and whose second word is
// the name: 1 then. 0 at a line without a word, a line longer than 1023
// characters or at the end of the stream.
int SkipToEndOfBlock(std::istream& in, const char* name);

// A text shown inside a plot: the language tables' text of the key, else
// the English text given.
std::wstring PlotMessage(const wchar_t* key, const wchar_t* english);
