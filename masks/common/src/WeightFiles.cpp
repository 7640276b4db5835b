// Saving weight files.

#include "masks/WeightFiles.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace masks {

// Success is silent. On failure the message box holds the caller until the user closes it, and
// only then is false returned.
bool SaveWeightFile(const std::wstring& path, const std::string& text, const wchar_t* caption) {
    std::string error;
    if (platform::WriteFileAtomic(platform::WideToFileName(path), text, &error)) return true;
    // The path is wide and the error narrow, hence %s beside %S.
    const std::wstring message =
        platform::FormatW(L"The weight file\n%s\ncould not be written: %S", path.c_str(), error.c_str());
    MessageBox(nullptr, message.c_str(), caption, MB_OK);
    return false;
}

}  // namespace masks
