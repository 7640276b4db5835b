// The submodel texts of the document: the type text with the element's ports
// and the implementation text, the built-in model template with its
// conditional blocks resolved and its placeholders filled from the keywords.
//
// Numbers are written with "%.15lg", region numbers and counts with "%d",
// both in the C locale. The lines written here are the ones that
// LumbrelReading.cpp searches for.

#include <cstring>
#include <vector>

#include "foundation/TemplatePreprocessor.h"
#include "lumbrel/Lumbrel.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace lumbrel {

namespace {

constexpr int kModelTemplateId = 15000;

// Fifteen significant digits hide binary rounding: 0.3 - 0.1 is stored as 0.19999999999999998 but
// is written as 0.2. Times and levels are often such differences here.
MyString Number(double value) {
    MyString text;
    text.Format(L"%.15lg", value);
    return text;
}

MyString Count(int value) {
    MyString text;
    text.Format(L"%d", value);
    return text;
}

void AppendTabs(MyString* out, int n) {
    for (int i = 0; i < n; ++i) out->AppendChar(L'\t');
}

// The entry is allocated here and belongs to the array afterwards, so the caller's array has to
// delete its elements, as the MyDeepDeleteArray in WriteImplementationText does.
void AddKeyword(MyArray<keywordStruct*>& keywords, const wchar_t* name, const MyString& value) {
    keywords.Add(new keywordStruct(name, value.Text()));
}

// A zero flag adds no entry at all instead of one with the value FALSE, so an option that is off
// is simply absent from the keywords.
void AddFlag(MyArray<keywordStruct*>& keywords, const wchar_t* name, int flag) {
    if (flag) keywords.Add(new keywordStruct(name, L"TRUE"));
}

}  // namespace

// Returns 0 when the resource cannot be found or locked, and leaves the output as it was in that
// case.
int LoadModelTemplate(MyString* out) {
    if (!out) return 0;
    // The lookup needs the module that holds this code: a null module would stand for the
    // executable of the host process, which does not carry the library's resources.
    HMODULE module = platform::ModuleOfAddress(&platform::kThisModuleAnchor);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCE(kModelTemplateId), L"TEXT_DATA");
    if (!resource) return 0;
    HGLOBAL data = LoadResource(module, resource);
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) return 0;
    const DWORD size = SizeofResource(module, resource);
    // A NUL-terminated copy: the text ends at its first NUL byte.
    std::vector<char> copy(static_cast<size_t>(size) + 10, '\0');
    std::memcpy(copy.data(), bytes, size);
    out->AssignNarrow(copy.data());
    // Pairs go first, single carriage returns second. In the reverse order each "\r\n" would turn
    // into two line feeds and double the line spacing of the template.
    out->Replace(L"\r\n", L"\n");
    out->ReplaceChar(L'\r', L'\n');
    return 1;
}

// OnOff, Reset, ProfileCounter and Ready are fixed words that ReadTypeText looks for literally,
// while the reference input and the three outputs carry names from the document. ReadTypeText
// takes the first input that is neither OnOff nor Reset as the reference, so the fixed input names
// must not change on one side only. Returns 1 even for a null output.
int Lumbrel::WriteTypeText(MyString* out) {
    if (!out) return 1;
    out->AssignWide(L"type 'Wendrix'\n ports\n");
    auto port = [out](const wchar_t* kind, const MyString& name) {
        out->AppendWide(kind);
        out->Append(name);
        out->AppendWide(L";\n");
    };
    if (useOnOff) out->AppendWide(L"\tsignal real in OnOff;\n");
    if (useReset) out->AppendWide(L"\tsignal real in Reset;\n");
    if (useExternalInput) port(L"\tsignal real in ", externalInputName);
    if (useProfileCounter) out->AppendWide(L"\tsignal integer out ProfileCounter;\n");
    if (useReadySignal) out->AppendWide(L"\tsignal real out Ready;\n");
    if (usePosition) port(L"\tsignal real out ", positionName);
    if (useVelocity) port(L"\tsignal real out ", velocityName);
    if (useAcceleration) port(L"\tsignal real out ", accelerationName);
    out->AppendWide(L"end;\n");
    return 1;
}

// The zero point for the times in the generated code; 0 when there are no regions or the first
// entry is null.
double Lumbrel::ProfileStartTime() const {
    return regions.GetCount() > 0 && regions[0] ? regions[0]->GetStartTime() : 0;
}

// Regions whose laws use the same input share one variable, so each name is declared and
// initialized once. Inputs A, B, A give two lines in each text, and the size comes from the first
// region that uses the name.
void Lumbrel::CollectDllInputs(MyString* declarations, MyString* initializations) {
    declarations->Empty();
    initializations->Empty();
    std::vector<MyString> seen;
    MyString name, size;
    for (int i = 0; i < regions.GetCount(); ++i) {
        if (!regions[i]) continue;
        regions[i]->GetDllInputName(&name, &size);
        bool known = false;
        for (const MyString& s : seen) known = known || MyStringEquals(s, name);
        if (known) continue;
        seen.push_back(name);
        declarations->AppendWide(L"\treal hidden ");
        declarations->Append(name);
        declarations->Append(size);
        declarations->AppendWide(L";\n");
        initializations->AppendWide(L"\t");
        initializations->Append(name);
        initializations->AppendWide(L" = 0.0;\n");
    }
}

// Builds a chain of nested if/else blocks, one level deeper per region. The last region gets no
// test of its own: it takes whatever modTime the earlier tests let through, so n regions need n -
// 1 "if" lines, and a single region needs none. The numbers assigned to region are the ones that
// WriteRegionCaseCode uses as case labels.
void Lumbrel::WriteRegionSelectionCode(MyString* out) {
    out->Empty();
    const int n = regions.GetCount();
    // modTime runs from 0 over one period, so the regions' times are counted
    // from the profile's start, as reading the text back places them.
    const double start = ProfileStartTime();
    // The first "if" stands at three tabs, and level grows after each one, so the "if" of region k
    // stands at k + 2 tabs. The closing loop below relies on that sum.
    int level = 3;
    for (int k = 1; k <= n; ++k) {
        Wendrix* region = regions[k - 1];
        const double t0 = region ? region->GetStartTime() - start : 0;
        const double t1 = region ? region->GetStopTime() - start : 0;
        const double d = region ? region->GetStopTime() - region->GetStartTime() : 0;
        if (k < n) {
            AppendTabs(out, level);
            out->AppendWide(L"if modTime < ");
            out->Append(Number(t1));
            out->AppendWide(L" then\n");
            ++level;
        }
        AppendTabs(out, level);
        out->AppendWide(L"region = ");
        out->Append(Count(k));
        out->AppendWide(L";\n");
        AppendTabs(out, level);
        // Maps the region's own time span to 0..1 and leaves out steps that change nothing. A
        // region from 1 to 3 gives "( modTime - 1) / 2", one from 0 to 2 gives "modTime / 2", and
        // one from 0 to 1 gives plain "modTime".
        out->AppendWide(L"normalizedRegionTime = ");
        // A NaN counts as different from 0 and from 1.
        const bool shifted = !(t0 == 0);
        const bool scaled = !(d == 1);
        if (shifted && scaled) out->AppendWide(L"( ");
        out->AppendWide(L"modTime");
        if (shifted) {
            out->AppendWide(L" - ");
            out->Append(Number(t0));
        }
        if (shifted && scaled) out->AppendWide(L")");
        if (scaled) {
            out->AppendWide(L" / ");
            out->Append(Number(d));
        }
        out->AppendWide(L";\n");
        if (k < n) {
            AppendTabs(out, level - 1);
            out->AppendWide(L"else\n");
        }
    }
    // Each "end;" under its "if", innermost first.
    for (int k = n - 1; k >= 1; --k) {
        AppendTabs(out, k + 2);
        out->AppendWide(L"end;\n");
    }
}

// Writes one case per region with its law's input, the call and the scaling. A null region is
// skipped but keeps its number, so the later labels still match the region selection.
void Lumbrel::WriteRegionCaseCode(MyString* out) {
    out->Empty();
    const int n = regions.GetCount();
    MyString input, size, expression, function;
    for (int k = 1; k <= n; ++k) {
        Wendrix* region = regions[k - 1];
        if (!region) continue;
        region->GetDllInputName(&input, &size);
        region->GetDllInputExpression(&expression);
        region->GetDllFunctionName(&function);
        const double y0 = region->GetStartLevel();
        // The stroke is relative to the start level: a region from level 2 to level 5 writes an
        // offset of 2 and a stroke of 3, and ReadRegions adds the two to get the stop level back.
        const double stroke = region->GetStopLevel() - y0;
        const double duration = region->GetStopTime() - region->GetStartTime();
        out->AppendWide(L"\t\t\t\tcase ");
        out->Append(Count(k));
        out->AppendWide(L" do\n\t\t\t\t\t");
        out->Append(input);
        out->AppendWide(L" = ");
        out->Append(expression);
        // The input is assigned before the call that uses it. ReadRegions finds the function name
        // between the quotes and searches for the offset, stroke and duration only behind it, so
        // those three lines have to follow the call.
        out->AppendWide(L";\n\t\t\t\t\tdllOutput = dll('Caddel.dll', '");
        out->Append(function);
        out->AppendWide(L"', ");
        out->Append(input);
        out->AppendWide(L");\n\n\t\t\t\t\tlocalStrokeOffset = ");
        out->Append(Number(y0));
        out->AppendWide(L";\n\t\t\t\t\tstroke = ");
        out->Append(Number(stroke));
        out->AppendWide(L";\n\t\t\t\t\tduration = ");
        out->Append(Number(duration));
        out->AppendWide(L";\n");
        if (k < n) out->AppendWide(L"\n");
    }
}

// Gives each region a boolean that is set by an event at the region's start, once per period. With
// regions starting at 2 and 5, the events lie at 0 and 3 within the period.
void Lumbrel::WriteTimeEventCode(MyString* declarations, MyString* initializations, MyString* code) {
    declarations->Empty();
    initializations->Empty();
    code->Empty();
    // With On/Off or Reset the profile can move in time, and its events with it.
    const bool offset = useOnOff || useReset;
    // Each period starts with the profile's first region.
    const double start = ProfileStartTime();
    MyString line;
    for (int k = 1; k <= regions.GetCount(); ++k) {
        Wendrix* region = regions[k - 1];
        const double t0 = region ? region->GetStartTime() - start : 0;
        line.Format(L"\tboolean change%d;\n", k);
        declarations->Append(line);
        line.Format(L"\t\t\tchange%d = false;\n", k);
        initializations->Append(line);
        if (offset) line.Format(L"\t\t\tchange%d = frequencyevent(period, offsetTime + %.15lg);\n", k, t0);
        else line.Format(L"\t\t\tchange%d = frequencyevent(period, %.15lg);\n", k, t0);
        code->Append(line);
    }
}

// Returns 0 with an empty output when the template cannot be loaded, and leaves the document
// unchanged in either case.
int Lumbrel::WriteImplementationText(MyString* out) {
    if (!out) return 0;
    out->Empty();
    MyString text;
    if (!LoadModelTemplate(&text)) return 0;

    MyDeepDeleteArray<keywordStruct*> keywords;
    AddKeyword(keywords, L"TOTAL_PERIOD", Number(GetTotalPeriod()));
    AddKeyword(keywords, L"TOTAL_STROKE", Number(GetTotalStroke()));
    AddKeyword(keywords, L"START_LEVEL", Number(GetProfileStartLevel()));
    AddKeyword(keywords, L"PROFILE_NAME", positionName);
    AddKeyword(keywords, L"FIRST_DER_NAME", velocityName);
    AddKeyword(keywords, L"SECOND_DER_NAME", accelerationName);
    AddKeyword(keywords, L"REFERENCE_NAME", useExternalInput ? externalInputName : MyString(L"time"));
    // These three are refilled for one keyword after another. That works because each of the
    // writers empties its outputs before it appends.
    MyString first, second, third;
    CollectDllInputs(&first, &second);
    AddKeyword(keywords, L"DLL_INPUTVAR_DECLARATIONS", first);
    AddKeyword(keywords, L"DLL_INPUTVAR_INITIALIZATIONS", second);
    WriteRegionSelectionCode(&first);
    AddKeyword(keywords, L"DETERMINE_REGION_CODE", first);
    WriteRegionCaseCode(&first);
    AddKeyword(keywords, L"REGION_CASE_CODE", first);
    // ReadImplementationText recognizes this option by the word "frequencyevent" in the text,
    // which the event code brings in.
    if (generateTimeEvents) {
        WriteTimeEventCode(&first, &second, &third);
        AddFlag(keywords, L"USE_TIME_EVENTS", 1);
        AddKeyword(keywords, L"EVENT_VAR_DECLARATIONS", first);
        AddKeyword(keywords, L"EVENT_VAR_INITIALIZATIONS", second);
        AddKeyword(keywords, L"TIME_EVENT_CODE", third);
    }
    AddFlag(keywords, L"RESET", useReset);
    AddFlag(keywords, L"STARTSTOP", useOnOff);
    AddFlag(keywords, L"PROFILECOUNTER", useProfileCounter);
    AddFlag(keywords, L"READYSIGNAL", useReadySignal);
    AddFlag(keywords, L"FU", usePosition);
    AddFlag(keywords, L"DFU", useVelocity);
    AddFlag(keywords, L"D2FU", useAcceleration);
    AddFlag(keywords, L"CONTINUOUS", repetition == kRepeatContinuous);
    // Any repetition other than continuous or a given number counts as a single run. Reading back,
    // a text without the "integer nrTimes = " line is taken as continuous.
    if (repetition != kRepeatContinuous) {
        AddKeyword(keywords, L"REPEAT_NUMBER", repetition == kRepeatNumber ? Count(repeatCount) : MyString(L"1"));
    }

    // The conditional blocks are resolved in text itself first, then the placeholders that remain
    // are filled into the output. The heading is put in front last, so it passes through neither
    // step.
    PreprocessText(text, keywords);
    ReplaceKeywords(text, *out, keywords, 0);
    if (writeHeading) out->Insert(0, L"// Veltra User Editor\n// Lumbrel.dll\n");
    return 1;
}

}  // namespace lumbrel
