// The integration method of a generation run: the simulator's current method
// (or the one a token names) checked against the methods the selected target
// supports, a question (in script mode a warning) when they do not fit, and
// the method's name, step sizes and tolerances as tokens.

#include <string>

#include "CodeGenerationShared.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/format.h"

namespace {

const wchar_t* const kIntegrationCheckCaption = L"Code Generation";

// The methods a target without a list accepts, and the order in which a
// replacement is looked for in a target's list.
const wchar_t* const kMethodsWithoutList[] = {L"Euler", L"RungeKutta2", L"RungeKutta4"};
const wchar_t* const kReplacementOrder[] = {L"VodeAdams", L"RungeKutta4", L"RungeKutta2", L"Euler", L"MeBDFi"};

bool ListHolds(const MyDeepDeleteArray<MyString*>& list, const wchar_t* name) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i] && MyStringEqualsWide(*list[i], name)) return true;
    return false;
}

// As few digits as read back as the same double (15 where they do), so
// generated code steps and tolerates exactly as the simulator does.
std::wstring MethodSetting(double value) { return platform::FormatRoundTripW(value); }

}  // namespace

int CodeGenerator::SetIntegrationMethodKeywords() {
    CCodeTarget* target = GetSelectedTarget();
    if (!target || !model || model->GetSimulatorIndex() < 0) return 0;
    return WithSimulator(model->GetSimulatorIndex(), 0, [&](Simulator& simulator) {
        IntegrationMethod* current = simulator.GetIntegrationMethod();
        if (!current || !current->GetKeyName()) return 0;
        MyString name(current->GetKeyName());
        if (MyStringEqualsWide(name, L"BDFMethod")) name.AssignWide(L"BDF");
        if (MyStringEqualsWide(name, L"MeBDFiMethod")) name.AssignWide(L"MeBDFi");
        const MyString currentName(name);

        MyString discrete;
        if (FindRunToken(*this, target, L"MODEL_IS_DISCRETE", discrete) && MyStringEqualsWide(discrete, L"1")) {
            AddKeyword(L"INTEGRATION_METHOD_NAME", L"Discrete");
            return 1;
        }
        // A name already given (by the host, or left by an earlier run) wins.
        MyString given;
        if (GetKeyword(L"INTEGRATION_METHOD_NAME", given) ||
            target->GetKeyword(MyString(L"INTEGRATION_METHOD_NAME"), given))
            name.Assign(given);
        else
            AddKeyword(L"INTEGRATION_METHOD_NAME", name.Text());

        if (!target->CheckIntegrationMethod(name)) return 0;
        AddKeyword(L"INTEGRATION_METHOD_NAME", name.Text());
        // The simulator may hold several methods of one name (each with its
        // own step); the current one's settings are those the model runs with.
        IntegrationMethod* method = name.Compare(currentName) == 0 ? current : model->FindIntegrationMethod(name);
        if (!method) return 0;
        if (method->IsFixedStep()) {
            AddKeyword(L"TIME_STEP_SIZE", MethodSetting(method->GetInitialStepSize()).c_str());
            return 1;
        }
        AddKeyword(L"TIME_STEP_SIZE", MethodSetting(method->GetLastStepSize()).c_str());
        AddKeyword(L"INTEGRATION_METHOD_ABS_TOLERANCE", MethodSetting(method->GetAbsoluteTolerance()).c_str());
        AddKeyword(L"INTEGRATION_METHOD_REL_TOLERANCE", MethodSetting(method->GetRelativeTolerance()).c_str());
        AddKeyword(L"INTEGRATION_METHOD_INITIAL_STEPSIZE", MethodSetting(method->GetStartStepSize()).c_str());
        AddKeyword(L"INTEGRATION_METHOD_MAX_STEPSIZE", MethodSetting(method->GetMaximumStepSize()).c_str());
        return 1;
    });
}

int CCodeTarget::CheckIntegrationMethod(MyString& methodName) {
    if (!generator) return 0;
    const bool implicit = IsImplicitModel(*generator, this);
    if (integrationMethods.GetCount() > 0) {
        if (ListHolds(integrationMethods, methodName.Text())) return 1;
    } else {
        for (const wchar_t* accepted : kMethodsWithoutList) {
            if (!MyStringEqualsWide(methodName, accepted)) continue;
            if (!implicit) return 1;
            const std::wstring text = platform::FormatW(
                L"The model is implicit, and the selected integration method \"%s\" does not support this.",
                methodName.Text());
            return generator->AskYesNoCancel(
                       (text + L"\nDo you wish to continue with the selected integration method anyway?").c_str(),
                       text.c_str(), kIntegrationCheckCaption)
                       ? 1
                       : 0;
        }
    }
    MyString proposal;
    if (FindCompatibleIntegrationMethod(proposal)) {
        const std::wstring text = platform::FormatW(
            L"The selected integration method \"%s\" is not supported by the target that is used.", methodName.Text());
        const std::wstring question =
            text + platform::FormatW(L"\n\nDo you wish to select the \"%s\" integration method instead?", proposal.Text());
        if (!generator->AskYesNoCancel(question.c_str(), text.c_str(), kIntegrationCheckCaption)) return 0;
        methodName.Assign(proposal);
        return 1;
    }
    const std::wstring text = platform::FormatW(
        L"The selected integration method \"%s\" is not supported by the selected target,\nand no compatible "
        L"integration method is found.",
        methodName.Text());
    return generator->AskYesNoCancel((text + L"\n\nDo you wish to continue with the selected method anyway?").c_str(),
                                     text.c_str(), kIntegrationCheckCaption)
               ? 1
               : 0;
}

int CCodeTarget::FindCompatibleIntegrationMethod(MyString& methodName) {
    if (generator && IsImplicitModel(*generator, this)) {
        if (ListHolds(integrationMethods, L"MeBDFi")) {
            methodName.AssignWide(L"MeBDFi");
            return 1;
        }
        methodName.Empty();
        return 0;
    }
    if (integrationMethods.GetCount() == 0) {
        methodName.AssignWide(L"RungeKutta4");
        return 1;
    }
    for (const wchar_t* candidate : kReplacementOrder) {
        if (ListHolds(integrationMethods, candidate)) {
            methodName.AssignWide(candidate);
            return 1;
        }
    }
    return 0;
}
