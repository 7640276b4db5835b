// A model's multiple-run settings as the experiment readers read them: the
// text body of the section and the "MultipleRun" element of an XML text,
// read against a model holding a few parameters. What reads is written at
// the newest version, and that text reads into settings that write it
// again unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/FakeRunModel.h"
#include "multirun/MultipleRun.h"

namespace {

host::FakeRunModel& SettingsModel() {
    static std::shared_ptr<host::FakeRunModel> model = host::MakeFakeRunModel();
    return *model;
}

std::string Written(CMultipleRun& run) {
    std::ostringstream out;
    run.WriteText(out, 3.4);
    return out.str();
}

bool HasLineBreakOrQuote(const MyString& text) {
    return std::wstring(text.Text()).find_first_of(L"\r\n\"") != std::wstring::npos;
}

// A name with a line break or a double quote does not keep its line, and a
// library text with a carriage return loses it.
bool TextFormKeeps(const MulrunSettings& s) {
    // A run type or method without a word writes no line at all.
    if (s.RunType < 0 || s.RunType > 10 || s.OptimizationMethod < 0 || s.OptimizationMethod > 7) return false;
    if (HasLineBreakOrQuote(s.OptimizationVariable) || HasLineBreakOrQuote(s.CompareVariable) ||
        HasLineBreakOrQuote(s.DllName) || std::wstring(s.DllSettings.Text()).find(L'\r') != std::wstring::npos)
        return false;
    for (int i = 0; i < s.GetVariableCount(); ++i)
        if (HasLineBreakOrQuote(s.GetVariable(i)->Name)) return false;
    return true;
}

void CheckRoundTrip(CMultipleRun& run, size_t size) {
    MulrunSettings& s = *run.GetSettings();
    if (static_cast<size_t>(s.GetVariableCount()) > size + 1) std::abort();
    // A varied variable's numbers are finite whatever the input held.
    for (int i = 0; i < s.GetVariableCount(); ++i) {
        const MulrunVar& v = *s.GetVariable(i);
        for (double x : {v.Minimum, v.Maximum, v.rangeLow, v.rangeHigh, v.Mean, v.Deviation, v.TolerancePercentage,
                         v.Nominal})
            if (!std::isfinite(x)) std::abort();
    }
    MyString xml;
    int depth = 0;
    run.WriteXML(xml, &depth);
    if (!TextFormKeeps(s)) return;
    const std::string text = Written(run);
    // Fresh settings, so that no field keeps a value of an earlier input.
    auto fresh = host::MakeFakeRunModel();
    CMultipleRun& again = *fresh->GetMultipleRun();
    std::istringstream in(text);
    again.ReadText(in);
    if (Written(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CMultipleRun& run = *SettingsModel().GetMultipleRun();
    {
        std::istringstream body(input);
        run.ReadText(body);
        CheckRoundTrip(run, size);
    }
    XMLDocument document;
    if (document.LoadUtf8(input) == 1 && document.GetRoot()) {
        const XMLSection* root = document.GetRoot();
        const XMLSection* section = root->FindSection(L"MultipleRun");
        run.ReadXML(section ? section : root);
        CheckRoundTrip(run, size);
    }
    return 0;
}
