// Fortran-style edit descriptors for the solver routines' messages.
#include "engine/FortranFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/format.h"

namespace {

// A width of zero or less keeps the text as it is. Text too long for its field becomes a row of
// asterisks: "123" in width 2 gives "**".
std::string RightAligned(const std::string& text, int width) {
    if (width <= 0) return text;
    if (static_cast<int>(text.size()) > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FortranI(long long value, int width) { return RightAligned(std::to_string(value), width); }

// The value is written as a fraction 0.ddd and a power of ten. For 1234.5 with width 10 and 3
// digits, %.2e gives 1.23e+03; the mantissa becomes 123 and the exponent goes from 3 to 4, so the
// field is " 0.123E+04".
std::string FortranE(double value, int width, int digits) {
    if (std::isnan(value)) return RightAligned("NaN", width);
    if (std::isinf(value)) return RightAligned(value < 0 ? "-Infinity" : "Infinity", width);
    if (digits < 1) digits = 1;
    std::string mantissa;
    int exponent = 0;
    if (value == 0.0) {
        mantissa.assign(digits, '0');
    } else {
        // d.ddd...e+xx with digits significant digits (in the C locale), then
        // moved behind the point.
        const std::string text = platform::FormatA("%.*e", digits - 1, std::fabs(value));
        const std::size_t e = text.find('e');
        // With one digit the text has no point, as in 1e+03, so the first character is the whole
        // mantissa.
        mantissa = text.substr(0, 1) + (digits > 1 ? text.substr(2, e - 2) : std::string());
        exponent = std::atoi(text.c_str() + e + 1) + 1;
    }
    std::string field = (std::signbit(value) && value != 0.0) ? "-0." : "0.";
    field += mantissa;
    const int magnitude = std::abs(exponent);
    char exp[16];
    if (magnitude <= 99) {
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    } else if (magnitude <= 999) {
        // A three-digit exponent takes the place of the letter E, which keeps the field's length:
        // 1e-120 ends in -119.
        std::snprintf(exp, sizeof exp, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
    } else {
        return std::string(width, '*');
    }
    field += exp;
    return RightAligned(field, width);
}

// Even an empty text opens the record, and EmptyRecords and Text then treat it as pending.
FortranRecordWriter& FortranRecordWriter::A(std::string_view text) {
    record_ += text;
    open_ = true;
    return *this;
}

FortranRecordWriter& FortranRecordWriter::I(long long value, int width) {
    return A(FortranI(value, width));
}

FortranRecordWriter& FortranRecordWriter::E(double value, int width, int digits) {
    return A(FortranE(value, width, digits));
}

FortranRecordWriter& FortranRecordWriter::ListDirected(double value) {
    std::string item = " ";
    item += std::signbit(value) ? '-' : ' ';
    if (std::isnan(value)) return A(item + "NaN");
    if (std::isinf(value)) return A(item + "Infinity");
    // In the C locale: the point below is the decimal point whatever the
    // user's locale.
    std::string digits = platform::FormatA("%.16G", std::fabs(value));
    const std::size_t e = digits.find('E');
    // %G leaves out a point with no digits after it, so it is put back before the exponent or at
    // the end: 3 gives "3." and 1E+20 gives "1.E+20".
    if (digits.find('.') == std::string::npos) {
        digits.insert(e == std::string::npos ? digits.size() : e, ".");
    }
    return A(item + digits);
}

FortranRecordWriter& FortranRecordWriter::X(int count) {
    return A(std::string(count > 0 ? count : 0, ' '));
}

FortranRecordWriter& FortranRecordWriter::EndRecord() {
    done_ += record_;
    done_ += '\n';
    record_.clear();
    open_ = false;
    return *this;
}

// A record in progress is ended first and does not count among the empty ones.
FortranRecordWriter& FortranRecordWriter::EmptyRecords(int count) {
    if (open_) EndRecord();
    for (int i = 0; i < count; ++i) EndRecord();
    return *this;
}

// An open record is ended in the returned copy alone, so the writer can still add to it.
std::string FortranRecordWriter::Text() const {
    if (!open_) return done_;
    return done_ + record_ + '\n';
}
