// The blended backward Euler method's settings: the implicit fixed-step
// family's, followed by Alpha (limited to 0 .. 1 in every form).

#include "engine/BackwardEulerMethod.h"
#include "engine/MethodSettings.h"

void BackwardEuler::CollectSettings(MethodSettingRows& rows) const {
    static const SettingRow kOwn[] = {
        {.value = MethodField<&BackwardEuler::Alpha>,
         .text = SettingText::Value, .xmlName = L"Alpha", .reportFormat = L"Alpha = %g",
         .scriptName = L"alpha", .scriptOrder = -1,
         .store = SettingStore([](IntegrationMethod& m, double alpha) { static_cast<BackwardEuler&>(m).SetAlpha(alpha); })},
    };
    ImplicitFixedStep::CollectSettings(rows);
    AppendSettingRows(rows, kOwn);
}
