// The English names of countries by their ISO 3166 two-letter codes, from
// the ISO 3166-1 table that is compiled into the library.
#pragma once

// The English name of the country with the two-letter code (compared
// without case); null when the code is not in the table.
const wchar_t* CountryNameOfCode(const wchar_t* code);
// The number of codes in the table.
int CountryNameCount();
