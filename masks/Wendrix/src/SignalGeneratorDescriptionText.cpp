// The generated texts of the submodel: so far the implementation text holds
// the settings block only, the type text stays as handed in and the icon
// text is empty.

#include "wendrix/SignalGeneratorDescription.h"

namespace wendrix {

const wchar_t* CSignalGeneratorDescription::GetTypeText() {
    BuildTypeText();
    return TypeText.Text();
}

const wchar_t* CSignalGeneratorDescription::GetImplementationText() {
    BuildImplementationText();
    return ImplementationText.Text();
}

void CSignalGeneratorDescription::BuildTypeText() {}

void CSignalGeneratorDescription::BuildImplementationText() {
    ImplementationText.Empty();
    WriteSettingsBlock();
}

void CSignalGeneratorDescription::GetIconText(MyString& icon) { icon.Empty(); }

}  // namespace wendrix
