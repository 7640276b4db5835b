// The enciphered form of a motor database file (".cse").
//
// The form hides the database text from casual reading; it protects
// nothing: anyone with the library or the key reads it. Layout: the mark
// "VMDB-CSE1\n", a check word (4 bytes, little-endian: FNV-1a over the key's
// UTF-8 bytes, a zero byte and the text), then the text with every byte
// combined (exclusive or) with a key stream drawn from a generator seeded by
// the key. A wrong key or a changed byte fails the check.
//
// The key is the string "DatabaseKey" of section "tools\servo motor" of the
// library's application profile, else a built-in default.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

// The key in use.
std::wstring MotorDatabaseKey();

std::string EncipherMotorDatabase(std::string_view text, const std::wstring& key);
// False (text untouched) when the bytes do not carry the mark or fail the
// check under the key.
bool DecipherMotorDatabase(std::string_view bytes, const std::wstring& key, std::string* text);

}  // namespace torvane
