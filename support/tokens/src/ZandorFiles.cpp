// File operations of the engine.
#include "support/Zandor.h"

bool Zandor::ParseTokenConfiguration(const MyString&, const MyString&, const MyString&) {
    return false;
}

int Zandor::LoadTokensFromFile(const MyString&, bool clearFirst) {
    if (clearFirst) ClearTokens();
    return 0;
}

bool Zandor::SaveTokens(const MyString&, bool, bool) {
    return false;
}

bool Zandor::ReplaceInFile(const MyString&, double*) {
    return false;
}

bool Zandor::ReplaceFromToFileEscaped(const MyString&, const MyString&, TokenEscaping, double*) {
    return false;
}
