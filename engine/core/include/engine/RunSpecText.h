// Reading and writing the text form of run specifications.
//
// Lines are narrow text ending in CR LF; readers take LF alone as well.
// Values are separated by a tab when written and by any white space when
// read. Numbers are read in the C locale whatever the process's locale is,
// and the stored forms "1e-006" and "1.#INF" are understood.
#pragma once

#include <iosfwd>
#include <string>

// The line end written by every run-specification writer.
constexpr const char* kRunSpecLineEnd = "\r\n";
// The longest line the readers take; the rest of a longer line is cut off.
constexpr size_t kRunSpecMaxLine = 1023;

// Reads the fields of one line the way the scanf conversions "%255s", "%d"
// and "%lg" read them, in order, each after skipping white space. A failed
// conversion leaves its output unchanged and answers false; the scanner
// does not move then.
class RunSpecScanner {
public:
    explicit RunSpecScanner(const char* line) : position(line ? line : "") {}

    // Up to maxLength characters that are not white space.
    bool Word(std::string& word, size_t maxLength = 255);
    // An optional sign and decimal digits (clamped to the int range).
    bool Int(int& value);
    // A number as strtod reads it, in the C locale.
    bool Double(double& value);

private:
    const char* position;
};

// The first word of a line (up to 255 characters), empty when there is none.
std::string RunSpecKey(const char* line);

// The next white-space separated word of a stream read as a number; false
// (value unchanged) when the word does not start with one or the stream
// has no word left.
bool ReadRunSpecDouble(std::istream& in, double& value);
bool ReadRunSpecInt(std::istream& in, int& value);

// A tab and the value, in the stream's number format.
void WriteRunSpecValue(std::ostream& out, double value);
void WriteRunSpecValue(std::ostream& out, int value);

// Reads a scripting value text with "%lg": false (value unchanged) when it
// does not start with a number.
bool ReadSettingText(const wchar_t* text, double& value);
