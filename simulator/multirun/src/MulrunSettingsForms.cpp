// The stored forms of a multiple run's settings: the body of the text
// experiment's section, the children of the XML experiment's "MultipleRun"
// element, and the settings report of the experiment description.
//
// The fields are declared once, in the tables below, which the text, XML
// and report code walk. What the tables cannot say is written here: the
// lines of the varied variables and the library settings block of the text
// form, the list elements of the XML form, the binding of names read, and
// the report lines of the varied variables (two values on a line).

#include <cmath>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/SettingsTable.h"
#include "foundation/SettingsText.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/Model.h"
#include "model/ModelLog.h"
#include "multirun/MultipleRun.h"
#include "platform/text.h"

namespace {

// ---- Words and codes ----

const wchar_t* const kRunTypeWords[] = {L"MultipleRun", L"Optimization", L"CurveFit", L"MonteCarlo", L"DLL",
                                        L"Sensitivity", L"SingleParameterTolerance", L"MultipleParameterTolerance",
                                        L"Allocation", L"ToleranceMonteCarlo", L"ToleranceVarianceAnalysis",
                                        nullptr};
const wchar_t* const kRunTypeXmlWords[] = {L"MultipleRun", L"Optimization", L"CurveFit", L"MonteCarlo", L"DLL",
                                           L"Sensitivity", L"SingleParameterTolerance",
                                           L"MultipleParameterTolerance", L"ToleranceAllocation",
                                           L"ToleranceMonteCarlo", L"ToleranceVarianceAnalysis", nullptr};
const wchar_t* const kMethodWords[] = {L"BroydonFletcherGoldfarbShanno", L"DavidsonFletcherPowell",
                                       L"PolackRibiere", L"NewtonRaphson", L"ContinuousDescent", L"SteepestDescent",
                                       L"LineClimber", L"PerpendicularSearch", nullptr};
const wchar_t* const kUsageWords[] = {L"UseEndValue", L"UseSumAbsolute", L"UseSumSquare", L"UseIntegralAbsolute",
                                      L"UseIntegralSquare", nullptr};
const wchar_t* const kSweepWords[] = {L"logarithmic", L"linear", nullptr};
const wchar_t* const kDistributionWords[] = {L"gaussian", L"uniform", nullptr};
const wchar_t* const kSweepXmlWords[] = {L"Logarithmic", L"Linear", nullptr};
const wchar_t* const kDistributionXmlWords[] = {L"Gaussian", L"Uniform", nullptr};

// The report's run-type lines: types 0 to 10, an optimisation searching a
// minimum and a maximum, any other type.
const wchar_t* const kRunTypeReport[] = {
    L"Multiple Run Type:\tPlain Multiple Run", L"Multiple Run Type:\tOptimization",
    L"Multiple Run Type:\tCurve Fit", L"Multiple Run Type:\tMonte Carlo",
    L"Multiple Run Type:\tDLL implementation", L"Multiple Run Type:\tSensitivity Analysis",
    L"Multiple Run Type:\tSingle Parameter Tolerance", L"Multiple Run Type:\tMultiple Parameter Tolerance",
    L"Multiple Run Type:\tAllocation", L"Multiple Run Type:\tMonte Carlo Tolerance Analysis",
    L"Multiple Run Type:\tTolerance Variance Analysis",
    L"Multiple Run Type:\tOptimization\tKind:\tSearch Minimum",
    L"Multiple Run Type:\tOptimization\tKind:\tSearch Maximum", L"Multiple Run Type:\tUnknown", nullptr};
const wchar_t* const kMethodReport[] = {
    L"OptimizationMethod:\tBroydonFletcherGoldfarbShanno", L"OptimizationMethod:\tDavidsonFletcherPowell",
    L"OptimizationMethod:\tPolackRibiere", L"OptimizationMethod:\tNewtonRaphson",
    L"OptimizationMethod:\tContinuousDescent", L"OptimizationMethod:\tSteepestDescent",
    L"OptimizationMethod:\tLineClimber", L"OptimizationMethod:\tPerpendicularSearch",
    L"OptimizationMethod:\tUnknown", nullptr};
const wchar_t* const kNoVariableReport[] = {L"Optimization Variable:\tNo Variable", nullptr};

// The text form keeps the codes of an older enumeration of the usages.
constexpr int kUsageCodes[] = {0, 2, 3, 5, 6};

int UsageCode(const MulrunSettings& s) {
    return s.ResultVarUsage >= 0 && s.ResultVarUsage <= 4 ? kUsageCodes[s.ResultVarUsage] : 0;
}
void StoreUsageCode(MulrunSettings& s, double code) {
    s.ResultVarUsage = 0;
    for (int i = 0; i < 5; ++i)
        if (code == kUsageCodes[i]) s.ResultVarUsage = i;
}

// Any number but 0 asks for the smallest criterion, as the optimisation
// takes it; held as 1, so that the best run, the report and the XML form
// agree with the search.
void StoreMinimize(MulrunSettings& s, double value) { s.Minimize = value != 0.0 ? 1 : 0; }

bool RunTypeKnown(const MulrunSettings& s) { return s.RunType >= 0 && s.RunType <= 10; }
// Below 3.2 the newer run types are written as the ones they grew from.
int OlderRunType(const MulrunSettings& s) {
    if (s.RunType == 2) return 1;
    return s.RunType >= 5 ? 0 : s.RunType;
}

// ---- The settings ----

// The rows before the varied variables. Text keys, their first versions,
// XML names and report lines; the report walks its own order (below).
const SettingRow kHeadRows[] = {
    {.value = SettingField<&MulrunSettings::Steps>, .text = SettingText::KeyLine, .textKey = "Steps",
     .xmlName = L"NrSteps", .reportFormat = L"Number of Steps:\t%d"},
    {.value = SettingField<&MulrunSettings::CopyFromStates>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
     .textKey = "CopyFromStates", .xmlName = L"CopyFromStates", .reportFormat = L"Copy From States:\t%s"},
    {.value = SettingField<&MulrunSettings::JoinParameterVariation>, .kind = SettingKind::Flag,
     .text = SettingText::KeyLine, .textKey = "JoinParameterVariation", .xmlName = L"JoinParameterVariation",
     .reportFormat = L"Join Parameter Variation:\t%s"},
    {.value = SettingField<&MulrunSettings::ClearAfterRun>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
     .textKey = "ClearAfterRun", .xmlName = L"ClearAfterRun", .reportFormat = L"Clear After Every Run:\t%s",
     .reportWhen = SettingIf([](const MulrunSettings& s) { return s.DrawDuringSimulation != 0; })},
    {.value = SettingField<&MulrunSettings::RedrawAfterRun>, .kind = SettingKind::Flag, .since = 3.4,
     .text = SettingText::KeyLine, .textKey = "RedrawAfterRun", .xmlName = L"RedrawAfterRun",
     .reportFormat = L"Redraw After Every Run:\t%s",
     .reportWhen = SettingIf([](const MulrunSettings& s) { return s.DrawDuringSimulation != 0; })},
    {.value = SettingField<&MulrunSettings::DrawDuringSimulation>, .kind = SettingKind::Flag, .since = 3.2,
     .text = SettingText::KeyLine, .textKey = "DrawDuringSimulation", .xmlName = L"DrawDuringSimulation",
     .reportFormat = L"Draw During Simulation:\t%s"},
    {.value = SettingField<&MulrunSettings::ActionBeforeOptimization>, .since = 3.2, .text = SettingText::KeyLine,
     .textKey = "ActionBeforeOptimization", .xmlName = L"ActionBeforeOptimization"},
    {.value = SettingField<&MulrunSettings::CompareValue>, .since = 3.2, .text = SettingText::KeyLine,
     .textKey = "CompareValue", .xmlName = L"CompareValue"},
    {.value = SettingField<&MulrunSettings::UseCompareValue>, .kind = SettingKind::Flag, .since = 3.2,
     .text = SettingText::KeyLine, .textKey = "UseCompareValue", .xmlName = L"UseCompareValue"},
    // The run type: its word from 3.2, the older word in 3.1, and in 3.0
    // none for a library run; the XML form has words of its own.
    {.value = SettingField<&MulrunSettings::RunType>, .kind = SettingKind::Choice, .choices = kRunTypeWords,
     .choicesMatchCase = true, .since = 3.2, .writeWhen = SettingIf(RunTypeKnown), .text = SettingText::KeyLine,
     .textKey = "MultipleRunType"},
    {.value = SettingField<&MulrunSettings::RunType>, .kind = SettingKind::Choice, .choices = kRunTypeWords,
     .choicesMatchCase = true, .since = 3.1, .until = 3.2, .writeWhen = SettingIf(RunTypeKnown),
     .text = SettingText::KeyLine, .textKey = "MultipleRunType", .load = SettingLoad(OlderRunType)},
    {.value = SettingField<&MulrunSettings::RunType>, .kind = SettingKind::Choice, .choices = kRunTypeWords,
     .choicesMatchCase = true, .until = 3.1,
     .writeWhen = SettingIf([](const MulrunSettings& s) { return RunTypeKnown(s) && s.RunType != 4; }),
     .text = SettingText::KeyLine, .textKey = "MultipleRunType", .load = SettingLoad(OlderRunType)},
    {.value = SettingField<&MulrunSettings::RunType>, .kind = SettingKind::Choice, .choices = kRunTypeXmlWords,
     .choicesMatchCase = true, .writeWhen = SettingIf(RunTypeKnown), .xmlName = L"MultipleRunType"},
    {.value = SettingField<&MulrunSettings::Minimize>, .kind = SettingKind::Flag, .text = SettingText::KeyLine,
     .textKey = "Minimize", .xmlName = L"Minimize", .store = SettingStore(StoreMinimize)},
    {.value = SettingField<&MulrunSettings::OptimizationVariable>, .text = SettingText::KeyLine,
     .textKey = "OptimizationVariable", .xmlName = L"OptimizationVariable",
     .reportFormat = L"Optimization Variable:\t%s",
     .reportWhen = SettingIf([](const MulrunSettings& s) { return !s.OptimizationVariable.IsEmpty(); })},
    {.value = SettingField<&MulrunSettings::CompareVariable>, .since = 3.2,
     .writeWhen = SettingIf([](const MulrunSettings& s) { return !s.CompareVariable.IsEmpty(); }),
     .text = SettingText::KeyLine, .textKey = "CompareVariable", .xmlName = L"CompareVariable"},
    {.value = SettingField<&MulrunSettings::ResultVarUsage>, .since = 3.2, .text = SettingText::KeyLine,
     .textKey = "ResultVarUsage", .store = SettingStore(StoreUsageCode), .load = SettingLoad(UsageCode)},
    {.value = SettingField<&MulrunSettings::ResultVarUsage>, .kind = SettingKind::Choice, .choices = kUsageWords,
     .choicesMatchCase = true, .xmlName = L"ResulVarUsage",
     .load = SettingLoad([](const MulrunSettings& s) { return s.ResultVarUsage >= 0 && s.ResultVarUsage <= 4 ? s.ResultVarUsage : 0; })},
    {.value = SettingField<&MulrunSettings::Tolerance>, .text = SettingText::KeyLine, .textKey = "Tolerance",
     .xmlName = L"Tolerance", .reportFormat = L"Tolerance:\t%lg"},
    {.value = SettingField<&MulrunSettings::OptimizationMethod>, .kind = SettingKind::Choice,
     .choices = kMethodWords, .choicesMatchCase = true,
     .writeWhen = SettingIf([](const MulrunSettings& s) { return s.OptimizationMethod >= 0 && s.OptimizationMethod <= 7; }),
     .text = SettingText::KeyLine, .textKey = "OptimizationMethod", .xmlName = L"OptimizationMethod"},
};

// The rows after the varied variables.
const SettingRow kTailRows[] = {
    {.value = SettingField<&MulrunSettings::DllName>, .since = 3.1,
     .writeWhen = SettingIf([](const MulrunSettings& s) { return !s.DllName.IsEmpty(); }),
     .text = SettingText::KeyLine, .textKey = "DllName", .xmlName = L"DLLNAME"},
    {.value = SettingField<&MulrunSettings::DllSettings>,
     .writeWhen = SettingIf([](const MulrunSettings& s) { return !s.DllName.IsEmpty(); }), .xmlName = L"DLLSettings",
     .xmlCData = true},
};

// Lines of the report only.
int ReportRunType(const MulrunSettings& s) {
    if (s.RunType == 1) return s.Minimize == 1 ? 11 : 12;
    return RunTypeKnown(s) ? s.RunType : 13;
}
int ReportNoVariable(const MulrunSettings&) { return 0; }
bool HasNoOptimizationVariable(const MulrunSettings& s) { return s.OptimizationVariable.IsEmpty() != 0; }
int ReportMethod(const MulrunSettings& s) {
    return s.OptimizationMethod >= 0 && s.OptimizationMethod <= 7 ? s.OptimizationMethod : 8;
}

const SettingRow kReportRows[] = {
    {.value = SettingField<&MulrunSettings::RunType>, .kind = SettingKind::Choice, .reportTexts = kRunTypeReport,
     .load = SettingLoad(ReportRunType)},
    {.value = SettingField<&MulrunSettings::OptimizationVariable>, .kind = SettingKind::Choice,
     .reportTexts = kNoVariableReport, .reportWhen = SettingIf(HasNoOptimizationVariable),
     .load = SettingLoad(ReportNoVariable)},
    {.value = SettingField<&MulrunSettings::OptimizationMethod>, .kind = SettingKind::Choice,
     .reportTexts = kMethodReport, .load = SettingLoad(ReportMethod)},
};

struct SettingsTables {
    SettingsTable<MulrunSettings> head{kHeadRows};
    SettingsTable<MulrunSettings> tail{kTailRows};
    SettingsTable<MulrunSettings> report;
    SettingsTables() {
        // The report's order: steps, copy, join, draw, clear, redraw, the run
        // type, the optimisation variable, the tolerance, the method.
        for (int i : {0, 1, 2, 5, 3, 4}) report.Add(kHeadRows[i]);
        report.Add(kReportRows[0]);
        report.Add(kHeadRows[14]);
        report.Add(kReportRows[1]);
        report.Add(kHeadRows[18]);
        report.Add(kReportRows[2]);
    }
};

const SettingsTables& Tables() {
    static const SettingsTables tables;
    return tables;
}

// Whether a word is one of the keys of the body's lines.
bool IsBodyKey(const std::string& word) {
    if (word == "NumberOfVariables" || word == "DLLSettings") return true;
    for (const SettingsTable<MulrunSettings>* table : {&Tables().head, &Tables().tail})
        for (const SettingRow* row : table->GetRows())
            if (row->textKey && word == row->textKey) return true;
    return false;
}

// ---- The varied variables ----

// Bounds, spreads and nominal values are finite numbers: a NaN or an
// infinity read ("nan", "inf", "1e999") is refused, as it would set NaN into
// the parameter of every run drawn from or swept over it.
template <double MulrunVar::*M> bool StoreFinite(MulrunVar& v, double x) {
    if (!std::isfinite(x)) return false;
    v.*M = x;
    return true;
}
// Each bound sets the range with the other one as it stands, so that a
// bound refused leaves a range that is whole.
bool StoreMinimum(MulrunVar& v, double x) {
    if (!std::isfinite(x)) return false;
    v.SetRange(x, v.Maximum);
    return true;
}
bool StoreMaximum(MulrunVar& v, double x) {
    if (!std::isfinite(x)) return false;
    v.SetRange(v.Minimum, x);
    return true;
}
bool StoreTolerance(MulrunVar& v, double x) {
    if (!std::isfinite(x)) return false;
    v.SetTolerancePercentage(x);
    return true;
}

// The values of a variable's line in the text form (after its quoted name),
// the elements of its XML form, with the defaults of missing elements.
const SettingRow kVariableRows[] = {
    {.value = SettingField<&MulrunVar::Name>, .xmlName = L"Name", .resetWhenAbsent = true},
    {.value = SettingField<&MulrunVar::Minimum>, .text = SettingText::Value, .xmlName = L"Minimum",
     .resetWhenAbsent = true, .absentValue = 0.0, .store = SettingStore(StoreMinimum)},
    {.value = SettingField<&MulrunVar::Maximum>, .text = SettingText::Value, .xmlName = L"Maximum",
     .resetWhenAbsent = true, .absentValue = 10.0, .store = SettingStore(StoreMaximum)},
    {.value = SettingField<&MulrunVar::SweepMethod>, .kind = SettingKind::Choice, .choices = kSweepWords,
     .choicesMatchCase = true, .text = SettingText::Value,
     .load = SettingLoad([](const MulrunVar& v) { return v.SweepMethod == 1 ? 1 : 0; })},
    {.value = SettingField<&MulrunVar::SweepMethod>, .kind = SettingKind::Choice, .choices = kSweepXmlWords,
     .choicesMatchCase = true, .xmlName = L"SweepMethod", .resetWhenAbsent = true,
     .load = SettingLoad([](const MulrunVar& v) { return v.SweepMethod != 0 ? 1 : 0; })},
    {.value = SettingField<&MulrunVar::Distribution>, .kind = SettingKind::Choice, .choices = kDistributionWords,
     .choicesMatchCase = true, .text = SettingText::Value,
     .load = SettingLoad([](const MulrunVar& v) { return v.Distribution == 1 ? 1 : 0; })},
    {.value = SettingField<&MulrunVar::Distribution>, .kind = SettingKind::Choice,
     .choices = kDistributionXmlWords, .choicesMatchCase = true, .xmlName = L"Distribution",
     .resetWhenAbsent = true, .load = SettingLoad([](const MulrunVar& v) { return v.Distribution != 0 ? 1 : 0; })},
    {.value = SettingField<&MulrunVar::Mean>, .text = SettingText::Value, .xmlName = L"Mean",
     .resetWhenAbsent = true, .store = SettingStore(StoreFinite<&MulrunVar::Mean>)},
    {.value = SettingField<&MulrunVar::Deviation>, .text = SettingText::Value, .xmlName = L"Deviation",
     .resetWhenAbsent = true, .absentValue = 1.0, .store = SettingStore(StoreFinite<&MulrunVar::Deviation>)},
    {.value = SettingField<&MulrunVar::TolerancePercentage>, .since = 3.2, .text = SettingText::Value,
     .xmlName = L"TolerancePercentage", .resetWhenAbsent = true, .absentValue = 10.0,
     .store = SettingStore(StoreTolerance)},
    {.value = SettingField<&MulrunVar::Nominal>, .since = 3.2, .text = SettingText::KeyLine,
     .textKey = "NominalValue", .xmlName = L"Nominal", .store = SettingStore(StoreFinite<&MulrunVar::Nominal>)},
};

const SettingsTable<MulrunVar>& VariableTable() {
    static const SettingsTable<MulrunVar> table{kVariableRows};
    return table;
}

const SettingRow& NominalRow() { return kVariableRows[std::size(kVariableRows) - 1]; }

// ---- Text helpers ----

constexpr size_t kMaxLine = 8191;

SettingTextStyle TextStyle() {
    SettingTextStyle style;
    style.precision = 15;
    return style;
}

// One line, its line end (LF or CR LF) removed, cut at kMaxLine characters;
// false at the end of the stream.
bool ReadBodyLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    return true;
}

std::string FirstWord(const std::string& line, size_t* end = nullptr) {
    const size_t start = line.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) {
        if (end) *end = line.size();
        return std::string();
    }
    size_t stop = line.find_first_of(" \t\r\n\v\f", start);
    if (stop == std::string::npos) stop = line.size();
    if (end) *end = stop;
    return line.substr(start, stop - start);
}

// The text between the first and the last double quote; false without two.
bool QuotedText(const std::string& line, std::string& text, size_t* after = nullptr) {
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) return false;
    text = line.substr(open + 1, close - open - 1);
    if (after) *after = close + 1;
    return true;
}

MyString Wide(const std::string& utf8) { return MyString(platform::Utf8ToWide(utf8).c_str()); }

// The text after a line's first word, without the white space around it.
std::wstring ValueText(const std::string& line, size_t keyEnd) {
    const std::string rest = keyEnd < line.size() ? line.substr(keyEnd) : std::string();
    const size_t first = rest.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return std::wstring();
    const size_t last = rest.find_last_not_of(" \t\r\n\v\f");
    return platform::Utf8ToWide(rest.substr(first, last - first + 1));
}

// A value that does not read keeps its setting and is named in the model's
// log as an error.
void LogUnread(Model* model, const std::vector<std::wstring>& errors) {
    for (const std::wstring& error : errors)
        if (model) model->GetLog().LogError(error.c_str());
}

// The element of a name, rows and columns of -1 becoming 0.
Variable* BindWhenIdle(Model* model, const MyString& name, int& row, int& column, bool parameter) {
    row = column = 0;
    if (!model || name.IsEmpty()) return nullptr;
    int r = 0, c = 0;
    Variable* found = parameter ? model->Variables().FindParameterWhenIdle(name, &r, &c, 1)
                                : model->Variables().FindVariableWhenIdle(name, &r, &c, 1);
    row = r < 0 ? 0 : r;
    column = c < 0 ? 0 : c;
    return found;
}

// The number of leading fields of a variable line that read as the seven-,
// six- or three-field form (two numbers, two words, three numbers); 0 when
// none fits.
int VariableLineForm(const std::vector<std::string>& fields) {
    auto number = [&](size_t i) {
        double value = 0.0;
        const char* end = nullptr;
        return i < fields.size() && ParseSettingDouble(fields[i].c_str(), value, &end) && end &&
               end != fields[i].c_str();
    };
    if (!number(0) || !number(1)) return 0;
    if (fields.size() >= 7 && number(4) && number(5) && number(6)) return 7;
    if (fields.size() >= 6 && number(4) && number(5)) return 6;
    return fields.size() >= 3 ? 3 : 0;
}

// The library settings text: its CDATA sections joined (a text written in
// several, or with line ends around it), else its text entities joined.
void ReadLibrarySettingsXml(const XMLSection& element, MyString& out) {
    std::wstring cdata, text;
    bool haveCData = false;
    for (int i = 0; i < element.GetEntityCount(); ++i) {
        const XMLText* entity = element.GetTextEntity(i);
        if (!entity) continue;
        const wchar_t* chars = entity->GetText() ? entity->GetText() : L"";
        if (entity->IsCData()) {
            haveCData = true;
            cdata += chars;
        } else {
            text += chars;
        }
    }
    const std::wstring& joined = haveCData ? cdata : text;
    out.AssignWide(NormalizeLineBreaks(joined.c_str()).c_str());
}

}  // namespace

// ---- Text form ----

int CMultipleRun::WriteText(std::ostream& out, double version) {
    if (!settings) return 0;
    const SettingTextStyle style = TextStyle();
    const auto precision = out.precision(15);
    const auto flags = out.flags();
    out.unsetf(std::ios::floatfield);
    Tables().head.WriteKeyLines(*settings, out, version, style);
    out << "NumberOfVariables\t" << settings->GetVariableCount() << style.lineEnd;
    for (int i = 0; i < settings->GetVariableCount(); ++i) {
        MulrunVar& varied = *settings->GetVariable(i);
        out << '"' << platform::WideToUtf8(varied.Name.Text()) << '"';
        VariableTable().WriteValues(varied, out, version);
        out << style.lineEnd;
        VariableTable().WriteKeyLines(varied, out, version, style);
    }
    if (!settings->DllName.IsEmpty() && version >= 3.1) {
        Tables().tail.WriteKeyLines(*settings, out, version, style);
        // The block states its number of lines, so that empty lines and the
        // line breaks of the text come back as they were.
        const std::string text = platform::WideToUtf8(settings->DllSettings.Text());
        std::vector<std::string> lines;
        if (!text.empty()) {
            std::istringstream split(text);
            for (std::string line; std::getline(split, line);) lines.push_back(line);
            if (text.back() == '\n') lines.emplace_back();
        }
        out << "DLLSettings\t" << lines.size() << style.lineEnd;
        for (const std::string& line : lines) out << line << style.lineEnd;
        out << "EndDLLSettings" << style.lineEnd;
    }
    out.precision(precision);
    out.flags(flags);
    return 1;
}

int CMultipleRun::ReadText(std::istream& in) {
    if (!settings) return 0;
    settings->ClearVariables();
    settings->Minimize = 1;
    settings->CompareVariable.Empty();
    settings->ResultVarUsage = 0;
    std::string line;
    while (ReadBodyLine(in, line) && ReadTextLine(line, in)) {
    }
    return 1;
}

int CMultipleRun::ReadTextLine(const std::string& line, std::istream& in) {
    if (!settings) return 0;
    size_t end = 0;
    const std::string key = FirstWord(line, &end);
    if (key.empty()) return 0;
    if (key == "NumberOfVariables") return ReadTextVariables(line, in);
    if (key == "DLLSettings") {
        ReadTextLibrarySettings(line, in);
        return 0;
    }
    // A value that does not read keeps its setting, is logged, and the
    // lines after it are read.
    if (key == "MultipleRunType" || key == "OptimizationMethod") {
        // Only the words of the tables; a number is no word.
        const std::wstring word = platform::Utf8ToWide(FirstWord(line.substr(end)));
        const wchar_t* const* words = key == "MultipleRunType" ? kRunTypeWords : kMethodWords;
        bool known = false;
        for (size_t i = 0; words[i]; ++i) known = known || word == words[i];
        if (!known) {
            LogUnread(model, {SettingValueError(platform::Utf8ToWide(key), ValueText(line, end))});
            return 1;
        }
    }
    std::string quoted;
    if ((key == "OptimizationVariable" || key == "CompareVariable" || key == "DllName") && !QuotedText(line, quoted)) {
        if (key != "DllName") {
            LogUnread(model, {SettingValueError(platform::Utf8ToWide(key), ValueText(line, end))});
            return 1;
        }
        settings->DllName.Empty();
        return 1;
    }
    std::wstring error;
    SettingLineResult read =
        Tables().head.ReadKeyLine(*settings, line.c_str(), kAnySettingsVersion, &error, TextStyle());
    if (read == SettingLineResult::NotMine)
        read = Tables().tail.ReadKeyLine(*settings, line.c_str(), kAnySettingsVersion, &error, TextStyle());
    if (read == SettingLineResult::NotMine) return 0;
    if (read == SettingLineResult::Bad) {
        LogUnread(model, {error});
        return 1;
    }
    // A name runs from the first to the last double quote.
    if (key == "OptimizationVariable") {
        settings->OptimizationVariable = Wide(quoted);
        int row = 0, column = 0;
        Variable* bound = BindWhenIdle(model, settings->OptimizationVariable, row, column, false);
        settings->SetResultBinding(bound, row, column);
    } else if (key == "CompareVariable") {
        settings->CompareVariable = Wide(quoted);
        int row = 0, column = 0;
        Variable* bound = BindWhenIdle(model, settings->CompareVariable, row, column, false);
        settings->SetCompareBinding(bound, row, column);
    } else if (key == "DllName") {
        settings->DllName = Wide(quoted);
    }
    return 1;
}

int CMultipleRun::ReadTextVariables(const std::string& line, std::istream& in) {
    size_t end = 0;
    FirstWord(line, &end);
    int count = 0;
    const char* after = nullptr;
    if (!ParseSettingInt(line.c_str() + end, count, &after) || after == line.c_str() + end) return 0;
    std::string kept;
    bool haveKept = false;
    for (int i = 0; i < count; ++i) {
        std::string record;
        if (haveKept) {
            record = kept;
            haveKept = false;
        } else if (!ReadBodyLine(in, record)) {
            record.clear();
        }
        // An empty line ends the body, as it does where no record is due;
        // a line of the body's own keys (a quoted name among them) ends the
        // records and is read as a line of the body.
        size_t keyEnd = 0;
        const std::string key = FirstWord(record, &keyEnd);
        if (key.empty()) return 0;
        if (IsBodyKey(key)) return ReadTextLine(record, in);
        std::string name;
        size_t fieldsAt = 0;
        if (!QuotedText(record, name, &fieldsAt)) {
            // A line that is no record (the next section's header) ends the
            // records too; a record whose name lost its quotes is named and
            // passed over.
            std::vector<std::string> rest;
            std::istringstream words(record.substr(keyEnd));
            for (std::string word; words >> word;) rest.push_back(word);
            if (VariableLineForm(rest) == 0) return ReadTextLine(record, in);
            LogUnread(model, {SettingValueError(L"NumberOfVariables", ValueText(record, 0))});
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream words(record.substr(fieldsAt));
        for (std::string word; words >> word;) fields.push_back(word);
        const int form = VariableLineForm(fields);
        const MyString wideName = Wide(name);
        if (form == 0) {
            // Fields that fit no form: the record is named and passed over.
            LogUnread(model, {SettingValueError(L"NumberOfVariables \"" + std::wstring(wideName.Text()) + L"\"",
                                                ValueText(record, fieldsAt))});
            continue;
        }
        int row = 0, column = 0;
        Variable* parameter = BindWhenIdle(model, wideName, row, column, true);
        std::unique_ptr<MulrunVar> varied;
        if (parameter) {
            varied = std::make_unique<MulrunVar>(parameter, wideName, row, column);
            // A word other than "linear" or "uniform" means 0.
            varied->SweepMethod = 0;
            if (form >= 6) varied->Distribution = 0;
            std::string values;
            for (int f = 0; f < form; ++f) values += fields[f] + " ";
            std::istringstream valuesIn(values);
            std::vector<std::wstring> errors;
            VariableTable().ReadValues(*varied, valuesIn, kEverySettingsVersion, &errors);
            LogUnread(model, errors);
        }
        if (form == 7) {
            std::string next;
            const bool read = ReadBodyLine(in, next);
            if (read && FirstWord(next) == "NominalValue") {
                // A nominal value that does not read keeps the record's own.
                MulrunVar scratch(nullptr, wideName, 0, 0);
                MulrunVar& target = varied ? *varied : scratch;
                std::wstring error;
                if (VariableTable().ReadKeyLineOf(NominalRow(), target, next.c_str(), TextStyle(), &error) !=
                    SettingLineResult::Read)
                    LogUnread(model, {error});
            } else if (read) {
                kept = next;
                haveKept = true;
            }
        }
        if (varied) settings->AddVariable(varied.release());
    }
    // A line kept after the last record is a line of the body.
    if (haveKept) return ReadTextLine(kept, in);
    return 1;
}

void CMultipleRun::ReadTextLibrarySettings(const std::string& line, std::istream& in) {
    settings->DllSettings.Empty();
    size_t end = 0;
    FirstWord(line, &end);
    int count = 0;
    const char* after = nullptr;
    std::string text;
    if (ParseSettingInt(line.c_str() + end, count, &after) && after != line.c_str() + end && count >= 0) {
        // The block with its number of lines: exactly those lines, joined
        // by line feeds, then its end line.
        std::string next;
        for (int i = 0; i < count && std::getline(in, next); ++i) {
            if (!next.empty() && next.back() == '\r') next.pop_back();
            if (i > 0) text += '\n';
            text += next;
        }
        ReadBodyLine(in, next);
    } else {
        // The older block: the lines up to its end line or an empty line,
        // joined without separator.
        for (std::string next; ReadBodyLine(in, next) && next != "EndDLLSettings" && !next.empty();) text += next;
    }
    settings->DllSettings = Wide(text);
}

// ---- XML form ----

int CMultipleRun::WriteXML(MyString& out, int* depth) {
    if (!settings || !depth) return 0;
    settings->WriteXML(out, *depth);
    return 1;
}

int CMultipleRun::ReadXML(const XMLSection* section) {
    if (!settings) return 0;
    return settings->ReadXML(section, model);
}

void MulrunSettings::WriteXML(MyString& out, int& depth) {
    const int entry = depth;
    Tables().head.WriteXml(*this, out, depth);
    AppendXmlStartTag(out, L"MultipleRunVariables", depth);
    ++depth;
    for (int i = 0; i < GetVariableCount(); ++i) {
        AppendXmlStartTag(out, L"MultipleRunVariable", depth);
        ++depth;
        VariableTable().WriteXml(*GetVariable(i), out, depth);
        --depth;
        AppendXmlEndTag(out, L"MultipleRunVariable", depth);
    }
    --depth;
    AppendXmlEndTag(out, L"MultipleRunVariables", depth);
    Tables().tail.WriteXml(*this, out, depth);
    depth = entry;
}

int MulrunSettings::ReadXML(const XMLSection* section, Model* owner) {
    if (!section || !owner) return 0;
    ClearVariables();
    Minimize = 1;
    CompareVariable.Empty();
    ResultVarUsage = 0;
    OptimizationMethod = 0;
    // A value that does not read keeps its setting and is logged.
    std::vector<std::wstring> errors;
    Tables().head.ReadXml(*this, section, kEverySettingsVersion, &errors);
    if (const XMLSection* list = section->FindSection(L"MultipleRunVariables")) {
        int position = 0;
        while (const XMLSection* entry = list->GetNextSectionByName(L"MultipleRunVariable", position)) {
            ++position;
            int row = 0, column = 0;
            MyString name;
            if (!GetXmlChildString(entry, L"Name", name)) name.AssignWide(L"");
            Variable* parameter = BindWhenIdle(owner, name, row, column, true);
            if (!parameter) continue;
            auto* varied = new MulrunVar(parameter, name, row, column);
            // Only "Linear" and "Uniform" mean 1.
            varied->SweepMethod = 0;
            varied->Distribution = 0;
            VariableTable().ReadXml(*varied, entry, kEverySettingsVersion, &errors);
            // The name read, the nominal value only when it is there.
            varied->Name.Assign(name);
            AddVariable(varied);
        }
    }
    // Without a library name both library fields stay as they were.
    if (section->FindSection(L"DLLNAME")) {
        Tables().tail.ReadXml(*this, section, kEverySettingsVersion, &errors);
        if (const XMLSection* text = section->FindSection(L"DLLSettings")) ReadLibrarySettingsXml(*text, DllSettings);
    }
    LogUnread(owner, errors);
    return 1;
}

// ---- Report ----

void CMultipleRun::WriteSettingsReport(MyArray<MyString*>& lines) {
    if (!settings) return;
    Tables().report.WriteReport(*settings, lines);
    AddReportLine(lines, new MyString(L"Parameters/Initial Values:"));
    if (settings->GetVariableCount() == 0) {
        AddReportLine(lines, new MyString(L"\tNo Parameters/Initial Values"));
        return;
    }
    // Two values to a line: the variables' lines are made here.
    for (int i = 0; i < settings->GetVariableCount(); ++i) {
        const MulrunVar& varied = *settings->GetVariable(i);
        auto* name = new MyString;
        name->Format(L"\t%s", varied.Name.Text());
        AddReportLine(lines, name);
        auto* range = new MyString;
        range->Format(L"\t\tMinimum: %lg\tMaximum: %lg", varied.Minimum, varied.Maximum);
        AddReportLine(lines, range);
        if (settings->RunType == static_cast<int>(MulrunType::MultipleRun)) {
            AddReportLine(lines, new MyString(varied.SweepMethod == 1 ? L"Variation:\tLinear" : L"Variation:\tLogarithmic"));
        } else if (settings->RunType == static_cast<int>(MulrunType::MonteCarlo)) {
            auto* spread = new MyString;
            spread->Format(L"\t\tMean:\t%lg\tDeviation:\t%lg", varied.Mean, varied.Deviation);
            AddReportLine(lines, spread);
        }
    }
}
