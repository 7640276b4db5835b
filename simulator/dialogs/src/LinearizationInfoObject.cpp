// Frequency-response records, their text and XML forms, report and table.

#include "dialogs/LinearizationInfoObject.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <istream>
#include <locale>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

#include "foundation/MyString.h"
#include "foundation/PathLists.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "platform/text.h"

// The host reads these offsets.
static_assert(offsetof(LinearizationInfoObject, tableIndex) == 0);
// Inserting or resizing a field can shift the ones after it, and these checks then stop the build.
static_assert(offsetof(LinearizationInfoObject, modelIndex) == 4);
static_assert(offsetof(LinearizationInfoObject, reservedA) == 8);
static_assert(offsetof(LinearizationInfoObject, plotManagerIndex) == 12);
static_assert(offsetof(LinearizationInfoObject, reservedB) == 16);
static_assert(offsetof(LinearizationInfoObject, numberOfInputs) == 20);
static_assert(offsetof(LinearizationInfoObject, numberOfOutputs) == 24);
// Pointers are 8-byte aligned here: numberOfOutputs begins at 24 and takes four bytes, so four
// bytes of padding come before offset 32. The layout holds only where pointers take 8 bytes.
static_assert(offsetof(LinearizationInfoObject, inputNames) == 32);
static_assert(offsetof(LinearizationInfoObject, outputNames) == 40);
static_assert(offsetof(LinearizationInfoObject, numeric) == 48);
static_assert(offsetof(LinearizationInfoObject, absoluteTolerance) == 56);
static_assert(offsetof(LinearizationInfoObject, relativeTolerance) == 64);
static_assert(offsetof(LinearizationInfoObject, linearSystemTolerance) == 72);
static_assert(offsetof(LinearizationInfoObject, atStartOfSimulation) == 80);
static_assert(offsetof(LinearizationInfoObject, useAbsTolIfNecessary) == 84);
static_assert(offsetof(LinearizationInfoObject, outputAsLinearSystem) == 88);
static_assert(offsetof(LinearizationInfoObject, autoFrequencyRange) == 92);
static_assert(offsetof(LinearizationInfoObject, frequencyInHz) == 96);
static_assert(offsetof(LinearizationInfoObject, freqRangeMin) == 104);
static_assert(offsetof(LinearizationInfoObject, freqRangeMax) == 112);
static_assert(offsetof(LinearizationInfoObject, closedLoop) == 120);

namespace {

constexpr const char* kLinearizationEol = "\r\n";

using Info = LinearizationInfoObject;
constexpr SettingKind kInfoFlag = SettingKind::Flag;
constexpr SettingText kInfoLine = SettingText::KeyLine;
// The frequency range's keys are in the text form above version 3.3.
constexpr double kAboveVersion33 = 3.3000001;

// The record's settings after its input and output names, in the text form
// ("key TAB value" lines) and the XML form (elements). The text form says
// whether the run goes to its time, the XML form whether the response is
// taken at the run's start; the closed loop is in the XML form only.
const SettingRow kLinearizationRows[] = {
    {.value = SettingField<&Info::numeric>, .kind = kInfoFlag, .text = kInfoLine, .textKey = "Numeric",
     .xmlName = L"Numeric"},
    {.value = SettingField<&Info::absoluteTolerance>, .text = kInfoLine, .textKey = "AbsoluteTolerance",
     .xmlName = L"AbsTolerance"},
    {.value = SettingField<&Info::relativeTolerance>, .text = kInfoLine, .textKey = "RelativeTolerance",
     .xmlName = L"RelTolerance"},
    {.value = SettingField<&Info::linearSystemTolerance>, .text = kInfoLine, .textKey = "LinearSystemTolerance",
     .xmlName = L"LinSysTolerance"},
    {.text = kInfoLine,
     .textKey = "SimulateToTime",
     .store = SettingStore([](Info& info, double toTime) {
         // The text key is the inverse of the field: 0 sets atStartOfSimulation to 1, another
         // value sets it to 0, and -1 leaves it as it was. The load below writes 1 for a field of
         // 0, which reads back here as 0.
         if (toTime != -1) info.atStartOfSimulation = toTime == 0 ? 1 : 0;
     }),
     .load = SettingLoad([](const Info& info) { return info.atStartOfSimulation == 0 ? 1 : 0; })},
    {.value = SettingField<&Info::atStartOfSimulation>, .kind = kInfoFlag, .xmlName = L"AtStartOfSimulation"},
    {.value = SettingField<&Info::useAbsTolIfNecessary>, .kind = kInfoFlag, .text = kInfoLine,
     .textKey = "UseAbsTolIfNecessary", .xmlName = L"UseAbsTolIfNecessary"},
    {.value = SettingField<&Info::outputAsLinearSystem>, .kind = kInfoFlag, .text = kInfoLine,
     .textKey = "OutputAsLinearSystem", .xmlName = L"OutputAsLinearSystem"},
    {.value = SettingField<&Info::autoFrequencyRange>, .kind = kInfoFlag, .since = kAboveVersion33,
     .text = kInfoLine, .textKey = "AutoFrequencyRange", .xmlName = L"AutoFreqRange"},
    {.value = SettingField<&Info::frequencyInHz>, .kind = kInfoFlag, .since = kAboveVersion33, .text = kInfoLine,
     .textKey = "FrequencyInHz", .xmlName = L"FreqInHz"},
    {.value = SettingField<&Info::freqRangeMin>, .since = kAboveVersion33, .text = kInfoLine,
     .textKey = "FreqRangeMin", .xmlName = L"FreqRangeMin"},
    {.value = SettingField<&Info::freqRangeMax>, .since = kAboveVersion33, .text = kInfoLine,
     .textKey = "FreqRangeMax", .xmlName = L"FreqRangeMax"},
    {.value = SettingField<&Info::closedLoop>, .kind = kInfoFlag, .xmlName = L"ClosedLoop"},
};
// Both forms are written and read through this one table, so a setting's text and XML names stay
// side by side in its row.
const SettingsTable<Info> kLinearizationKeys(kLinearizationRows);
const SettingTextStyle kLinearizationTextStyle{.lineEnd = kLinearizationEol};
constexpr const char* kEndFrequencyResponseInfo = "EndFrequencyResponseInfo";
// This limit and the next count bytes of the UTF-8 text, not wide characters, so a name with
// accented letters reaches them sooner.
constexpr size_t kLineLimit = 8191;
constexpr size_t kKeyLimit = 1023;

// The copy comes from malloc and must be released with free, as ClearNames does. n counts the
// terminator, so a name of 4 characters copies 5. Null means there was no memory.
wchar_t* CopyName(const wchar_t* name) {
    const size_t n = std::wcslen(name) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (copy) std::memcpy(copy, name, n * sizeof(wchar_t));
    return copy;
}

// Keeps the list free of duplicates, in order of first addition: a, b, a gives a, b. The
// comparison is case-sensitive. A null name or a failed copy leaves the list as it was. The list
// owns its copies, and callers follow with Refresh because push_back may move the array that the
// record's name pointers refer to.
void AddName(std::vector<wchar_t*>& list, const wchar_t* name) {
    if (!name) return;
    for (const wchar_t* held : list)
        if (std::wcscmp(held, name) == 0) return;
    if (wchar_t* copy = CopyName(name)) list.push_back(copy);
}

// Until Refresh runs, inputNames or outputNames and their counts still describe the freed entries.
// The destructor resets those fields itself; the other callers end with Refresh.
void ClearNames(std::vector<wchar_t*>& list) {
    for (wchar_t* name : list) std::free(name);
    list.clear();
}

// Writes the key, a tab and the name in quotes. Quotes inside the name are not escaped; ReadText
// copes by taking everything between the first and the last quote of the line.
void WriteNameLines(std::ostream& out, const char* key, const std::vector<wchar_t*>& names) {
    for (const wchar_t* name : names) out << key << "\t\"" << platform::WideToUtf8(name) << '"' << kLinearizationEol;
}

// One line of at most kLineLimit characters, without its line end; false at
// the end of the stream.
bool ReadLimitedLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // getline has already taken the line feed, so only the carriage return of a CR LF pair is left
    // to drop. An overlong line is read whole and then cut, which leaves the stream at the start
    // of the next line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return true;
}

// The first whitespace-delimited token (at most kKeyLimit characters) and
// the position after it; empty for a line without one.
std::string FirstToken(const std::string& line, size_t& after) {
    size_t start = line.find_first_not_of(" \t\v\f");
    if (start == std::string::npos) {
        after = line.size();
        return std::string();
    }
    // For a line of Numeric, a tab and 1, start is 0 and end is 7, so the token is Numeric and
    // after is 7. A token over the limit is cut there, and after points at its remainder.
    size_t end = line.find_first_of(" \t\v\f", start);
    if (end == std::string::npos) end = line.size();
    if (end - start > kKeyLimit) end = start + kKeyLimit;
    after = end;
    return line.substr(start, end - start);
}

// The names go through a temporary list of MyString, the form ReplacePathPrefixInList works on.
// The record's own strings stay untouched until the caller passes the result to SetInputs or
// SetOutputs.
std::vector<MyString> Renamed(const std::vector<wchar_t*>& names, const MyString& oldPath, const MyString& newPath) {
    MyDeepDeleteArray<MyString> paths;
    for (const wchar_t* name : names) paths.Add(new MyString(name));
    ReplacePathPrefixInList(oldPath, newPath, paths);
    std::vector<MyString> renamed;
    for (int i = 0; i < paths.GetCount(); ++i) renamed.emplace_back(paths[i]->Text());
    return renamed;
}

// A successful Add hands the copy over to lines. A negative result means the array did not take
// it, so it is deleted here. Without memory for the copy the report goes on without that line.
void AddReportLine(MyArray<MyString*>& lines, const MyString& line) {
    auto* copy = new (std::nothrow) MyString(line);
    if (copy && lines.Add(copy) < 0) delete copy;
}

// The arguments go on as a printf-style list, so each must match its specifier: the calls below
// pair %s with a wide string pointer and %lg with a double.
template <class... Args>
void AddFormatted(MyArray<MyString*>& lines, const wchar_t* format, Args... args) {
    MyString line;
    line.Format(format, args...);
    AddReportLine(lines, line);
}

// The first name carries the label and the further ones are indented to line up under it. "Inputs:
// " has 8 characters, so its further format has 8 spaces; "Outputs: " needs 9.
void ReportNames(MyArray<MyString*>& lines, const std::vector<wchar_t*>& names, const wchar_t* first,
                 const wchar_t* further) {
    for (size_t i = 0; i < names.size(); ++i) AddFormatted(lines, i == 0 ? first : further, names[i]);
}

}  // namespace

// The shared pointer is held only for the lookup and the record keeps a plain one, so a record
// does not keep its model alive. When the service is not set or finds no model, modelIndex is
// still stored, while model and plotManagerIndex keep their initial values.
LinearizationInfoObject::LinearizationInfoObject(int modelIndex) : modelIndex(modelIndex) {
    if (auto at = GetModelServices().modelAtIndex) {
        if (std::shared_ptr<Model> owner = at(modelIndex)) {
            model = owner.get();
            plotManagerIndex = model->GetPlotManagerIndex();
        }
    }
}

// tableIndex is not taken over, since copying does not put the new record into the table. Assign
// makes fresh copies of the names; sharing the pointers would have both destructors free the same
// strings.
LinearizationInfoObject::LinearizationInfoObject(const LinearizationInfoObject& other)
    : modelIndex(other.modelIndex),
      reservedA(other.reservedA),
      plotManagerIndex(other.plotManagerIndex),
      model(other.model) {
    Assign(other, false);
}

// The vectors hold plain pointers, so the strings must be freed here before the vectors go.
LinearizationInfoObject::~LinearizationInfoObject() {
    ClearNames(inputList);
    ClearNames(outputList);
    inputList.shrink_to_fit();
    outputList.shrink_to_fit();
    numberOfInputs = numberOfOutputs = 0;
    inputNames = outputNames = nullptr;
    reservedC = 0;
}

// Brings the counts and pointers at the fixed offsets back in line with the two vectors. Every
// change to a list must end with this call, because adding a name can move the vector's storage.
// With an empty list the count is 0 and the pointer must not be followed.
void LinearizationInfoObject::Refresh() {
    numberOfInputs = static_cast<int>(inputList.size());
    numberOfOutputs = static_cast<int>(outputList.size());
    inputNames = inputList.data();
    outputNames = outputList.data();
}

// Copies the settings, and the names too unless settingsOnly is set. tableIndex, modelIndex,
// plotManagerIndex and model are left alone, so the target stays in its slot and with its model.
void LinearizationInfoObject::Assign(const LinearizationInfoObject& other, bool settingsOnly) {
    numeric = other.numeric;
    absoluteTolerance = other.absoluteTolerance;
    relativeTolerance = other.relativeTolerance;
    linearSystemTolerance = other.linearSystemTolerance;
    atStartOfSimulation = other.atStartOfSimulation;
    useAbsTolIfNecessary = other.useAbsTolIfNecessary;
    outputAsLinearSystem = other.outputAsLinearSystem;
    autoFrequencyRange = other.autoFrequencyRange;
    frequencyInHz = other.frequencyInHz;
    freqRangeMin = other.freqRangeMin;
    freqRangeMax = other.freqRangeMax;
    closedLoop = other.closedLoop;
    // Assigning a record to itself must skip this block: clearing the lists first would leave no
    // names to copy.
    if (!settingsOnly && &other != this) {
        ClearNames(inputList);
        ClearNames(outputList);
        for (const wchar_t* name : other.inputList) AddName(inputList, name);
        for (const wchar_t* name : other.outputList) AddName(outputList, name);
    }
    Refresh();
}

void LinearizationInfoObject::AddInput(const wchar_t* name) {
    AddName(inputList, name);
    Refresh();
}

void LinearizationInfoObject::AddOutput(const wchar_t* name) {
    AddName(outputList, name);
    Refresh();
}

// The old names are freed before the new ones are added, so the texts in names must not point into
// this record's list. Repeated names are stored once, so the count can be lower than names.size().
void LinearizationInfoObject::SetInputs(const std::vector<MyString>& names) {
    ClearNames(inputList);
    for (const MyString& name : names) AddName(inputList, name.Text());
    Refresh();
}

void LinearizationInfoObject::SetOutputs(const std::vector<MyString>& names) {
    ClearNames(outputList);
    for (const MyString& name : names) AddName(outputList, name.Text());
    Refresh();
}

// The pointer is the record's own string and stays valid until the inputs are replaced or the
// record is deleted.
const wchar_t* LinearizationInfoObject::GetInput(int n) const {
    return n >= 0 && n < static_cast<int>(inputList.size()) ? inputList[static_cast<size_t>(n)] : nullptr;
}

const wchar_t* LinearizationInfoObject::GetOutput(int n) const {
    return n >= 0 && n < static_cast<int>(outputList.size()) ? outputList[static_cast<size_t>(n)] : nullptr;
}

// The version decides which settings are written: at 3.3 the lines of the frequency range are left
// out. The closing line is needed, because ReadText succeeds only when it meets it.
int LinearizationInfoObject::WriteText(std::ostream& out, double versionNumber) {
    WriteNameLines(out, "Input", inputList);
    WriteNameLines(out, "Output", outputList);
    kLinearizationKeys.WriteKeyLines(*this, out, versionNumber, kLinearizationTextStyle);
    out << kEndFrequencyResponseInfo << kLinearizationEol;
    return 1;
}

// Returns 1 once the end key is met, with the stream at the line after it, ready for a following
// record. A blank line further on or the end of the stream gives 0, and whatever was read by then
// stays in the record. Names are added to those already held.
int LinearizationInfoObject::ReadText(std::istream& in) {
    std::string line;
    if (!ReadLimitedLine(in, line)) return 0;
    // The rest of the line that held the record count.
    if (line.empty() && !ReadLimitedLine(in, line)) return 0;
    for (;;) {
        size_t after = 0;
        const std::string key = FirstToken(line, after);
        if (key.empty()) return 0;
        if (key == kEndFrequencyResponseInfo) return 1;
        if (key == "Input" || key == "Output") {
            // Searching from both ends keeps quotes within a name: "a"b" gives a"b. With fewer
            // than two quotes the line adds nothing, while an empty pair adds an empty name.
            const size_t open = line.find('"'), close = line.rfind('"');
            if (open != std::string::npos && close > open) {
                const std::wstring name = platform::Utf8ToWide(line.substr(open + 1, close - open - 1));
                if (key == "Input")
                    AddInput(name.c_str());
                else
                    AddOutput(name.c_str());
            }
        } else {
            kLinearizationKeys.ReadKeyLine(*this, line.c_str());
        }
        // "LinearizationTime" and unknown keys are passed over.
        if (!ReadLimitedLine(in, line)) return 0;
    }
}

int LinearizationInfoObject::WriteXML(MyString& out, int& depth) {
    for (const wchar_t* name : inputList) AppendXmlElement(out, L"Input", name, depth, 0, 1);
    for (const wchar_t* name : outputList) AppendXmlElement(out, L"Output", name, depth, 0, 1);
    kLinearizationKeys.WriteXml(*this, out, depth);
    return 1;
}

// A null section counts as success and changes nothing. As in the text form, names are added to
// those the record already holds.
int LinearizationInfoObject::ReadXML(const XMLSection* section) {
    if (!section) return 1;
    for (const wchar_t* element : {L"Input", L"Output"}) {
        int position = 0;
        // The position moves on before the text is looked at, so a child without text is passed
        // over instead of being found again.
        while (const XMLSection* child = section->GetNextSectionByName(element, position)) {
            ++position;
            const XMLText* text = child->GetTextEntity(0);
            if (!text) continue;
            // The two element names differ in their first letter, which is enough to tell them
            // apart.
            if (element[0] == L'I')
                AddInput(text->GetText());
            else
                AddOutput(text->GetText());
        }
    }
    kLinearizationKeys.ReadXml(*this, section);
    return 1;
}

void LinearizationInfoObject::AppendReport(MyArray<MyString*>& lines) const {
    AddReportLine(lines, MyString(L"Frequency Response:"));
    // The singular labels need exactly one name on both sides. Two inputs and one output give
    // "Inputs:" and "Outputs:".
    if (inputList.size() == 1 && outputList.size() == 1) {
        AddFormatted(lines, L"\tInput: %s", inputList[0]);
        AddFormatted(lines, L"\tOutput: %s", outputList[0]);
    } else {
        // A list without names writes no line.
        ReportNames(lines, inputList, L"\tInputs: %s", L"\t        %s");
        ReportNames(lines, outputList, L"\tOutputs: %s", L"\t         %s");
    }
    AddFormatted(lines, L"\tCalculation Type: %s", numeric ? L"Numeric" : L"Symbolic");
    AddFormatted(lines, L"\tAbsolute Tolerance: %lg", absoluteTolerance);
    AddFormatted(lines, L"\tRelative Tolerance: %lg", relativeTolerance);
    // Zero is reported as the automatic choice, not as a tolerance of 0.
    if (linearSystemTolerance == 0.0)
        AddReportLine(lines, MyString(L"\tLinearSystem Tolerance: Automatic"));
    else
        AddFormatted(lines, L"\tLinearSystem Tolerance: %lg", linearSystemTolerance);
    AddFormatted(lines, L"\tAuto Frequency Range: %s", autoFrequencyRange ? L"True" : L"False");
    // The limits are listed only when the range is not automatic. The unit is just a label here:
    // the numbers are printed as stored, without conversion.
    if (!autoFrequencyRange) {
        const wchar_t* unit = frequencyInHz ? L"Hz" : L"rad/s";
        AddFormatted(lines, L"\tFrequency Range min: %lg {%s}", freqRangeMin, unit);
        AddFormatted(lines, L"\tFrequency Range max: %lg {%s}", freqRangeMax, unit);
    }
    AddFormatted(lines, L"\tOutput Type: %s", outputAsLinearSystem ? L"In Linear System Editor" : L"Bode Plot");
}

// Names that become equal through the renaming merge into one, since both setters add through
// AddName. Counts and positions may therefore change, and name pointers obtained earlier are no
// longer valid.
void LinearizationInfoObject::RenameVariables(const MyString& oldPath, const MyString& newPath) {
    SetInputs(Renamed(inputList, oldPath, newPath));
    SetOutputs(Renamed(outputList, oldPath, newPath));
}

namespace {

// The table of all models' records, a slot per record.
struct LinearizationInfoTable {
    std::mutex mutex;  // guards slots
    std::vector<LinearizationInfoObject*> slots;
};

// The first call creates the table; C++ makes the initialization of a local static safe against
// concurrent first calls, which the table's own mutex could not do.
LinearizationInfoTable& Table() {
    // Kept for the whole process: records may still be deleted as the
    // library's last models go.
    static LinearizationInfoTable* table = new LinearizationInfoTable;
    return *table;
}

}  // namespace

LinearizationInfoObject* CreateLinearizationInfo(int modelIndex) {
    // The record is built before the lock is taken, so the model lookup in its constructor runs
    // outside the mutex.
    auto* info = new (std::nothrow) LinearizationInfoObject(modelIndex);
    if (!info) return nullptr;
    LinearizationInfoTable& table = Table();
    std::lock_guard<std::mutex> hold(table.mutex);
    // The first empty slot is used again: with slots 0, 1 and 2 and record 1 deleted, the next
    // record gets index 1. An index kept after a deletion may thus come to name another record.
    // Indexes of living records never shift, as slots are not erased.
    for (size_t i = 0; i < table.slots.size(); ++i) {
        if (!table.slots[i]) {
            table.slots[i] = info;
            info->tableIndex = static_cast<int>(i);
            return info;
        }
    }
    try {
        table.slots.push_back(info);
        info->tableIndex = static_cast<int>(table.slots.size() - 1);
    } catch (const std::bad_alloc&) {
        // Returned unregistered.
    }
    return info;
}

// The slot is emptied under the lock and the record deleted after it is released, so the
// destructor runs outside the mutex. An index out of range does nothing, and neither does an empty
// slot, since deleting null has no effect.
void DeleteLinearizationInfo(int tableIndex) {
    LinearizationInfoObject* info = nullptr;
    {
        LinearizationInfoTable& table = Table();
        std::lock_guard<std::mutex> hold(table.mutex);
        if (tableIndex < 0 || tableIndex >= static_cast<int>(table.slots.size())) return;
        info = table.slots[static_cast<size_t>(tableIndex)];
        table.slots[static_cast<size_t>(tableIndex)] = nullptr;
    }
    delete info;
}

// Null means an index out of range or an emptied slot. The mutex covers the lookup but not the use
// of the result, so the caller must make sure that the record is not deleted meanwhile.
LinearizationInfoObject* FindLinearizationInfo(int tableIndex) {
    LinearizationInfoTable& table = Table();
    std::lock_guard<std::mutex> hold(table.mutex);
    if (tableIndex < 0 || tableIndex >= static_cast<int>(table.slots.size())) return nullptr;
    return table.slots[static_cast<size_t>(tableIndex)];
}

// n counts from 0 among the model's own records in slot order, which need not be the order of
// creation because slots are reused.
LinearizationInfoObject* FindNthLinearizationInfoOfModel(int n, int modelIndex) {
    if (n < 0) return nullptr;
    LinearizationInfoTable& table = Table();
    std::lock_guard<std::mutex> hold(table.mutex);
    for (LinearizationInfoObject* info : table.slots) {
        // n goes down only for records of the wanted model, since the earlier tests stop the
        // expression. With slots of models 5, 7, 5 and n = 1 for model 5, slot 0 lowers n to 0,
        // slot 1 is skipped and slot 2 is returned.
        if (info && info->modelIndex == modelIndex && n-- == 0) return info;
    }
    return nullptr;
}
