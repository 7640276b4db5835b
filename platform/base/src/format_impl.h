// The C locale for writing and reading numbers, whatever locale the process
// or the calling thread has chosen. Internal to the platform library.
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

}  // namespace platform::detail
