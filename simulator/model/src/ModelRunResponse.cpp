// The run as scripting clients see it: the methodResponse text of a run
// with its result code, statistics and kept messages, and the members of a
// response struct filled from the kept messages.

#include <string>
#include <utility>
#include <vector>

#include "engine/Simulator.h"
#include "engine/ContinuousSystem.h"
#include "foundation/XMLEntities.h"
#include "model/Model.h"
#include "model/ModelScripting.h"
#include "platform/format.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// A run of n tab characters.
std::wstring Tabs(int n) { return std::wstring(static_cast<size_t>(n), L'\t'); }

// Each text becomes one string value of an XML-RPC array whose data element the caller has already
// opened and closes afterwards. The tabs stand outside the string element, so they are layout and
// never become part of the message. An empty vector appends nothing, which leaves a valid empty
// array.
void AppendStringValues(std::wstring& out, const std::vector<MyString>& texts) {
    for (const MyString& text : texts) {
        out += L"<value>" + Tabs(10) + L"<string>";
        AppendXmlCData(out, text.Text());
        out += L"</string>" + Tabs(9) + L"</value>";
    }
}

}  // namespace

// Builds the response by plain concatenation and appends it to text, keeping whatever text already
// holds. The order is fixed: the result code, then info as an array of key and value structs, then
// warnings and errors as arrays of strings. The number written as result is also the return value,
// so a caller need not parse it back.
int ModelScripting::WriteRunResponse(MyString& text) {
    int steps = 0;
    // steps keeps its 0 if the callback is not run, and the statistics below then report zero
    // calculations.
    model.WithSimulator([&](Simulator& simulator) { steps = simulator.GetContinuousSystem()->GetNumberOfEvaluations(); });
    // The elapsed time is kept in milliseconds; dividing by 1000.0 keeps the fraction, so 1500
    // becomes 1.5 and prints as "1.5".
    const double seconds = static_cast<double>(model.GetElapsedRunTime()) / 1000.0;
    std::vector<std::pair<const wchar_t*, std::wstring>> statistics = {
        {L"Total simulation time", platform::FormatW(L"%.15lg", seconds)},
        {L"Number of Model Calculations", platform::FormatW(L"%d", steps)},
        {L"Number of Output Points", platform::FormatW(L"%d", model.GetOutputPointsTotal())},
    };
    // The guard keeps the division away from zero: 0 or 1 ms leaves the entry out, 2 ms is the
    // first time that gives one. The cast drops the fraction, so 1234 steps in 1500 ms are
    // reported as 822.
    if (seconds > 0.001)
        statistics.emplace_back(L"Average Steps per Second", platform::FormatW(L"%d", static_cast<int>(steps / seconds)));

    // Stays -1 for a run state that the switch does not name.
    int result = -1;
    switch (model.runState.load()) {
        case kRunIdle:
        case kRunFinished:
            result = 1;
            break;
        case kRunRunning:
            result = 0;
            break;
        case kRunStopped:
            // A stopped run counts as successful only if a stop was requested; one that stopped
            // without a request gives 0. InitializeModel resets the request, so it belongs to the
            // current run.
            result = model.stopRequested.load() != 0 ? 1 : 0;
            break;
        default:
            break;
    }

    std::wstring out = L"<methodResponse>" + Tabs(2) + L"<params>" + Tabs(3) + L"<param>" + Tabs(4) + L"<value>" +
                       Tabs(5) + L"<struct>" + Tabs(6) + L"<member>" + Tabs(7) + L"<name>result</name>" + Tabs(7) +
                       L"<value>" + Tabs(8) + L"<int>";
    out += platform::FormatW(L"%d", result);
    out += L"</int>" + Tabs(7) + L"</value>" + Tabs(6) + L"</member>" + Tabs(7) + L"<member>" + Tabs(7) +
           L"<name>info</name>" + Tabs(7) + L"<value>" + Tabs(8) + L"<array><data>";
    for (const auto& [key, value] : statistics) {
        // The keys are fixed texts, escaped all the same as character data;
        // values and kept texts go into CDATA.
        out += L"<value>" + Tabs(10) + L"<struct>" + Tabs(11) + L"<member>" + Tabs(12) + L"<name>key</name>" +
               Tabs(12) + L"<value>" + Tabs(13) + L"<string>";
        out += EscapeXmlText(key);
        out += L"</string>" + Tabs(12) + L"</value>" + Tabs(11) + L"</member>";
        out += L"<member>" + Tabs(12) + L"<name>value</name>" + Tabs(12) + L"<value>" + Tabs(13) + L"<string>";
        AppendXmlCData(out, value.c_str());
        out += L"</string>" + Tabs(12) + L"</value>" + Tabs(11) + L"</member>" + Tabs(10) + L"</struct>" + Tabs(9) +
               L"</value>";
    }
    out += L"</data></array>" + Tabs(8) + L"</value>" + Tabs(6) + L"</member>";
    out += L"<member>" + Tabs(7) + L"<name>warnings</name>" + Tabs(7) + L"<value>" + Tabs(8) + L"<array><data>";
    AppendStringValues(out, model.GetLog().GetRunWarnings());
    out += L"</data></array>" + Tabs(7) + L"</value>" + Tabs(6) + L"</member>";
    out += L"<member>" + Tabs(7) + L"<name>errors</name>" + Tabs(7) + L"<value>" + Tabs(8) + L"<array><data>";
    AppendStringValues(out, model.GetLog().GetRunErrors());
    out += L"</data></array>" + Tabs(7) + L"</value>" + Tabs(6) + L"</member>";
    out += L"</struct>" + Tabs(4) + L"</value>" + Tabs(3) + L"</param>" + Tabs(2) + L"</params>" + Tabs(1) +
           L"</methodResponse>";
    text.AppendWide(out.c_str());
    return result;
}

// Fills the struct from the kept messages alone. Its result is true when no error was kept,
// whereas WriteRunResponse goes by the run state: a finished run with one kept error gives false
// here and 1 there. The members are set in the order result, warnings, errors, and the first that
// can't be had ends the filling with the earlier ones left in place.
void ModelScripting::FillRunResult(xrlMethodResponse* response) {
    xrlStruct* members = response ? response->GetStructPtr() : nullptr;
    if (!members) return;
    // Both lists are copied before the struct is touched, so result and the errors member come
    // from the same snapshot.
    const std::vector<MyString> errors = model.GetLog().GetRunErrors();
    const std::vector<MyString> warnings = model.GetLog().GetRunWarnings();
    if (!members->SetBoolean(wxString(L"result"), errors.empty())) return;
    xrlArray* warningList = members->GetArrayPtr(wxString(L"warnings"));
    if (!warningList) return;
    for (const MyString& text : warnings) warningList->AddString(text.Text());
    xrlArray* errorList = members->GetArrayPtr(wxString(L"errors"));
    if (!errorList) return;
    for (const MyString& text : errors) errorList->AddString(text.Text());
}
