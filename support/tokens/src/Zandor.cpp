// The engine's tables, recursion limit, messages and life cycle, and the
// operations that combine loading a token file with a file operation.
#include "support/Zandor.h"

#include "ZandorInternal.h"

#include <cstdarg>

#include "foundation/TemplatePreprocessor.h"
#include "platform/format.h"

using zandor_internal::ToWide;

// Keeps the token tables and the engine's settings, and delivers its messages. Changes to a table
// go through Put or a clear, which keep the running count of value characters in step with the
// contents. A change to the ordinary tokens also discards the copy the constructs read, while
// system tokens leave it alone because it does not contain them. The token file variants fill the
// table first and then run the plain file operation.
Zandor::Zandor() = default;

// The header only forward-declares KeywordReplacement; the unique_ptr needs the complete type
// where the destructor is defined.
Zandor::~Zandor() = default;

void Zandor::Put(Table& table, size_t& valueLength, std::wstring name, std::wstring value) {
    // A new name gets an empty entry, so its old size counts as 0. Both sizes must be read before
    // the move: with a total of 10, replacing "abc" by "hello" gives 10 - 3 + 5 = 12.
    std::wstring& stored = table[std::move(name)];
    valueLength = valueLength - stored.size() + value.size();
    stored = std::move(value);
}

void Zandor::PutToken(std::wstring name, std::wstring value) {
    Put(tokens, tokenValueLength, std::move(name), std::move(value));
    constructTokens.reset();
}

void Zandor::SetToken(const MyString& name, const MyString& value) {
    PutToken(ToWide(name), ToWide(value));
}

void Zandor::ClearTokens() {
    tokens.clear();
    tokenValueLength = 0;
    constructTokens.reset();
}

int Zandor::GetTokenCount() {
    return (int)tokens.size();
}

void Zandor::SetSystemToken(const MyString& name, const MyString& value) {
    Put(systemTokens, systemValueLength, ToWide(name), ToWide(value));
}

void Zandor::ClearSystemTokens() {
    systemTokens.clear();
    systemValueLength = 0;
}

int Zandor::GetSystemTokenCount() {
    return (int)systemTokens.size();
}

void Zandor::SetRecursion(unsigned value) {
    if (value > kMaxRecursion) value = kMaxRecursion;
    if (value == recursion) return;
    // Logged before the assignment, since the message shows the old value as well as the new one.
    Log(kLevelInfo, L"Changed recursion from set %u to %u.", recursion, value);
    recursion = value;
}

unsigned Zandor::GetRecursion() {
    return recursion;
}

void Zandor::SetLogCallback(ZandorLogCallback callback) {
    logCallback = callback;
}

bool Zandor::ReplaceInFileWithTokenFile(const MyString& tokenFile, const MyString& file) {
    // Without tokens there is nothing to replace: the file is left alone.
    if (LoadTokensFromFile(tokenFile, true) == 0) return true;
    return ReplaceInFile(file, nullptr);
}

bool Zandor::ReplaceFromToFileWithTokenFile(const MyString& tokenFile, const MyString& source,
                                            const MyString& destination) {
    // A missing token file still generates the destination, from the system
    // tokens alone.
    LoadTokensFromFile(tokenFile, true);
    return ReplaceFromToFile(source, destination, nullptr);
}

bool Zandor::ReplaceFromToFile(const MyString& source, const MyString& destination, double* elapsed) {
    return ReplaceFromToFileEscaped(source, destination, TokenEscaping::None, elapsed);
}

void Zandor::Log(int level, const wchar_t* format, ...) {
    if (!logCallback) return;
    va_list args;
    va_start(args, format);
    std::wstring text = L"Token parser: " + platform::VFormatW(format, args);
    va_end(args);
    // The text lives only until the callback returns, so a receiver that keeps it must copy it.
    logCallback(level, text.c_str());
}
