// The system fault table, one shared read-only table for every response.
#include "xmlrpc/xrlFaults.h"

namespace {

// Pairs one code with its text. The text points at a string literal, so rows own nothing and stay
// valid for the whole run.
struct Row {
    int code;
    const wchar_t* text;
};

// The order of rows does not matter, but each code must be unique, because the first match wins.
// The row for -2 must stay: GetFaultString falls back on it and dereferences the result without a
// test.
const Row kFaults[] = {
    {0, L"System: no error"},
    {-1, L"System: Unknown error"},
    {-2, L"System: Unspecified error code"},
    {-3, L"System: Timeout error"},
    {-10, L"System: Client has no connection to server"},
    {-11, L"System: Client timeout error"},
    {-12, L"System: Client could not dispatch call"},
    {-19, L"System: Client generic error"},
    {-20, L"System: The server can not find the method"},
    {-21, L"System: The method is invalid"},
    {-22, L"System: A NULL methodCall cannot be handled"},
    {-23, L"System: The methodCall is incomplete"},
    {-24, L"System: The methodCall does not match specification"},
    {-25, L"System: The methodResponse does not match specification"},
    {-26, L"System: A NULL methodResponse cannot be handled"},
    {-27, L"System: MethodResponse ID does not match with methodCall ID"},
    {-28, L"System: The methodResponse is incomplete"},
    {-29, L"System: The server can not find the library"},
    {-30, L"System: XML document/string is incomplete/invalid"},
    {-31, L"System: XML document/string contains no <methodCall>"},
    {-32, L"System: XML document/string contains no <methodName>"},
    {-33, L"System: XML document/string contains no <methodResponse>"},
    {-34, L"System: XML document/string contains no <params>"},
    {-35, L"System: XML document/string contains no <param>"},
    {-36, L"System: XML document/string contains no <value>"},
    {-37, L"System: XML document/string contains no <struct>"},
    {-38, L"System:  SCALAR type get error"},
    {-39, L"System:  SCALAR type set error"},
    {-40, L"System: Invoke was ok but returned and invalid response"},
    {-41, L"System: Invoke was ok but returned incomplete response"},
    {-42, L"System: Invoke returned an error and did not set a fault response"},
    {-60, L"System: Network error"},
    {-61, L"System: Network read error"},
    {-62, L"System: Network write error"},
    {-80, L"System: No loader to retrieve specification"},
    {-81, L"System: Server generic error"},
};

// Scans from the top and returns a pointer into the table, or null: -20 yields its row, while -4,
// which has none, yields null.
const Row* Find(int code) {
    for (const Row& row : kFaults) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

// The count follows the array by itself and includes the row for 0, "no error".
int xrlFaults::GetFaultCount() const { return (int)(sizeof kFaults / sizeof kFaults[0]); }

// Code 0 has a row too, so it counts as an existing system fault, and SetCustomFault refuses it
// like the negative ones.
bool xrlFaults::FaultExists(int code) const { return Find(code) != nullptr; }

// The result is never empty for an unknown code: -50 has no row, so the text of -2 is returned.
wxString xrlFaults::GetFaultString(int code) const {
    const Row* row = Find(code);
    return row ? row->text : Find(-2)->text;
}
