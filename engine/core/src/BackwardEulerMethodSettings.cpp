// The blended backward Euler method's settings: the implicit fixed-step
// family's forms under the key name "BackwardEuler", followed by Alpha.

#include <cwchar>
#include <ostream>

#include "engine/BackwardEulerMethod.h"
#include "engine/RunSpecText.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLFunctions.h"
#include "platform/format.h"

int BackwardEuler::WriteSettings(std::ostream& out) {
    out << "BackwardEuler" << kRunSpecLineEnd;
    ImplicitFixedStep::WriteSettings(out);
    WriteRunSpecValue(out, Alpha);
    out << kRunSpecLineEnd;
    return 1;
}

int BackwardEuler::ReadSettings(std::istream& in) {
    ImplicitFixedStep::ReadSettings(in);
    double alpha = Alpha;
    if (ReadRunSpecDouble(in, alpha)) SetAlpha(alpha);
    return 1;
}

int BackwardEuler::WriteProperties(MyString& text, int depth) {
    const int family = ImplicitFixedStep::WriteProperties(text, depth);
    AppendXmlDoubleElement(text, L"Alpha", Alpha, depth);
    return family ? 1 : 0;
}

int BackwardEuler::ReadProperties(const XMLSection* section) {
    const int family = ImplicitFixedStep::ReadProperties(section);
    double alpha = Alpha;
    if (GetXmlChildDouble(section, L"Alpha", alpha)) SetAlpha(alpha);
    return family ? 1 : 0;
}

void BackwardEuler::WriteReport(MyArray<MyString*>& lines) {
    MyString* key = new MyString(L"BackwardEuler");
    if (lines.Add(key) < 0) delete key;
    ImplicitFixedStep::WriteReport(lines);
    MyString* alpha = new MyString;
    alpha->Format(L"Alpha = %g", Alpha);
    if (lines.Add(alpha) < 0) delete alpha;
}

int BackwardEuler::ListSettings(ToolSettings* group) {
    ToolSettings* own = CreateSettingsGroup(group);
    if (!own) return 0;
    ToolSetting* alpha =
        own->AddToolSetting(L"alpha", platform::FormatW(L"%.15lg", Alpha).c_str(), L"double");
    if (alpha) alpha->AddProperty(L"lowerbound", L"0.0");
    return ImplicitFixedStep::ListSettings(own) ? 1 : 0;
}

int BackwardEuler::GetOrSetSetting(const MyString& name, MyString& value) {
    if (name.GetString() && std::wcscmp(name.GetString(), L"alpha") == 0) {
        if (value.IsEmpty()) {
            value.AssignWide(platform::FormatW(L"%.15lg", Alpha).c_str());
        } else {
            double alpha = Alpha;
            if (ReadSettingText(value.GetString(), alpha)) SetAlpha(alpha);
        }
        return 1;
    }
    return ImplicitFixedStep::GetOrSetSetting(name, value);
}
