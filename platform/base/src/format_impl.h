// The C locale for writing and reading numbers, whatever locale the process
// or the calling thread has chosen, and the character tests of number and
// escape readers. Internal to the platform library.
#pragma once

#include <clocale>
#include <locale.h>

namespace platform::detail {

// The "C" locale object, made once and kept for the life of the process
// (numbers may be formatted until the very end). Null only when the C library
// could not make it.
locale_t CLocale();

// Makes the calling thread use the C locale while the object lives, then
// puts the thread's previous locale (its own or the global one) back.
class CLocaleScope {
public:
    CLocaleScope() {
        if (locale_t c = CLocale()) previous_ = uselocale(c);
    }
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = nullptr;
};

// Whether a character is a decimal digit, in any locale.
template <class Ch>
bool IsDigit(Ch c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit (either case); -1 for any other character.
inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace platform::detail
