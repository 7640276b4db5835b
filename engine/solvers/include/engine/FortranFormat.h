// Formatted records in the layout of Fortran edit descriptors, for the
// messages of the solver routines: A (text), Iw (integer), Ew.d (real with
// exponent), nX (blanks), / (end of record). A write is built descriptor by
// descriptor and handed on whole; each record ends with '\n'.
#pragma once

#include <string>
#include <string_view>

class FortranRecordWriter {
public:
    // A: the text as it stands.
    FortranRecordWriter& A(std::string_view text);
    // Iw: right-aligned in w characters; w asterisks when it does not fit.
    FortranRecordWriter& I(long long value, int width);
    // Ew.d: 0.ddd..dE+ee right-aligned in w characters (an exponent beyond two
    // digits is written as +eee without the E); w asterisks when it does not fit.
    FortranRecordWriter& E(double value, int width, int digits);
    // A list-directed real: a blank, the sign or a blank, then the shortest
    // of up to 16 significant digits, always with a decimal point ("  10.",
    // " -0.25", "  1.5E+20").
    FortranRecordWriter& ListDirected(double value);
    // nX: n blanks.
    FortranRecordWriter& X(int count);
    // /: ends the current record (an empty one when nothing was written).
    FortranRecordWriter& EndRecord();
    // n empty records (n line ends after the current record's text).
    FortranRecordWriter& EmptyRecords(int count);

    // The whole write: every record ended, the last one included.
    std::string Text() const;

private:
    std::string done_;
    std::string record_;
    bool open_ = false;
};

// One Ew.d field on its own.
std::string FortranE(double value, int width, int digits);
// One Iw field on its own.
std::string FortranI(long long value, int width);
// A list-directed text record: a leading blank, the text and the record end.
inline std::string FortranRecord(const std::string& text) { return " " + text + "\n"; }
