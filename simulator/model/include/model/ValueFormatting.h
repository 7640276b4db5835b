// Engineering numbers: a value as mantissa, one-letter SI prefix and unit
// ("2.5 {mV}"), typed values that end in a prefix letter, and the hex dump
// of a double's bits. Numbers are read and written in the C locale. The
// functions hold no state.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"

// Trims blanks, tabs and line ends off the text (in place) and reads it as
// a number with an optional last prefix letter (Y Z E P T G M k h, c d m u n
// p f a z y); 1 and the value, else 0 (the value is then untouched). A text
// whose first 'e' is its second character and that ends in a letter is
// refused, so "1e3k" is no number.
VELTRA_EXPORT int ParseValueWithPrefix(MyString& text, double* value);

// The number and prefix texts of the value. With `hexDump` the number is
// "sign exponent fraction" of the bits in hexadecimal. With `usePrefix` a
// finite value between 1e-18 and 1e15 gets one of the prefixes a f p n u m
// k M G T, and the scaled value is written back through the pointer. Always 1.
VELTRA_EXPORT int FormatValue(double* value, MyString& number, MyString& prefix, int usePrefix, int hexDump);

// The number, then " {" prefix unit "}" unless both are empty. Always 1.
VELTRA_EXPORT int FormatValueWithUnit(double* value, MyString& out, const MyString& unit, int usePrefix,
                                      int hexDump);
