#include "lumbrel/LumbrelMessages.h"

#include "foundation/LanguageToggle.h"

namespace lumbrel {

std::wstring LumbrelMessage(const wchar_t* key, const wchar_t* english) {
    return g_languageToggle.GetMessageOr(key, english, 1);
}

}  // namespace lumbrel
