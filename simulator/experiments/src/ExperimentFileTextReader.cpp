// The experiment text form, read: the sections are searched in the order in
// which they are written, each read by its section reader. Names are UTF-8;
// numbers are read in the C locale; lines end in LF or CR LF. A section that
// ends early or a value that does not parse leaves what it could not read
// as it was, and the reading goes on with the next section.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <istream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorLanguage.h"
#include "engine/RunSpecSections.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/Variable.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "ExperimentTextLines.h"
#include "PlotXmlCopy.h"

namespace {

// The version the reading starts from, before "Version" is read.
constexpr double kSystemVersion = 4.6;
constexpr size_t kLineLimit = kExperimentTextLineLimit;
constexpr size_t kRunSpecLineLimit = 1023;
constexpr int kLegacy3DPlotType = 1;

const wchar_t* const kExperimentFileFilter =
    L"Version 4.x Files (*.vmx)|*.vmx|Version 3.6 Experiment Files (*.exp)|*.exp|Version 3.5 Experiment Files "
    L"(*.exp)|*.exp|Version 3.4 Experiment Files (*.exp)|*.exp|Version 3.3 Experiment Files (*.exp)|*.exp|Version "
    L"3.2 Experiment Files (*.exp)|*.exp|Version 3.1 Experiment Files (*.exp)|*.exp|Version 3.0 Experiment Files "
    L"(*.exp)|*.exp|All Files (*.*)|*.*||";

// One line without its line end. A line longer than the limit is cut, and
// the stream fails, which ends the section. False at the end of the input.
bool ReadLine(std::istream& in, std::string& line, size_t limit = kLineLimit) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limit) {
        line.resize(limit);
        in.setstate(std::ios::failbit);
    }
    return true;
}

// A line, or the next one when it is empty.
bool ReadLineSkippingOneEmpty(std::istream& in, std::string& line, size_t limit = kLineLimit) {
    if (!ReadLine(in, line, limit)) return false;
    if (line.empty() && in.good()) return ReadLine(in, line, limit);
    return true;
}

// A title line that a section reader came upon is put back, so the next
// search finds its section without another pass over the file.
void PutBackTitle(std::istream& in, std::streampos start, const std::string& line) {
    if (!line.empty() && line[0] == '[' && in.good()) in.seekg(start);
}

// Moves past the line "[title]". The search goes on from the current place,
// so the sections of a file in their written order are read in one pass; a
// section not found after it is looked for once more from the top, so that
// a section an editor moved ahead of others is read, and so are the cached
// sections that saving the values alone puts before the version. A failed
// stream starts at the top; a search that finds nothing leaves it failed.
bool FindTextSection(std::istream& in, const char* title) {
    if (!in.good()) {
        in.clear();
        in.seekg(0);
    }
    const std::string wanted = std::string("[") + title + "]";
    const std::streampos from = in.tellg();
    std::string line;
    for (bool fromTop = from == std::streampos(0);; fromTop = true) {
        while (ReadLine(in, line)) {
            if (line == wanted) return true;
            if (!in.good() && !in.eof()) in.clear(in.rdstate() & ~std::ios::failbit);
        }
        if (fromTop) break;
        in.clear();
        in.seekg(0);
    }
    in.setstate(std::ios::failbit);
    return false;
}

std::string FirstWord(const std::string& line) {
    const size_t begin = line.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::string();
    const size_t end = line.find_first_of(" \t\r\n", begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The integer after the first word of a line; false when there is none.
bool IntAfterFirstWord(const std::string& line, int& value) {
    const size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return false;
    const size_t end = line.find_first_of(" \t", begin);
    if (end == std::string::npos) return false;
    const char* text = line.c_str() + end;
    while (*text == ' ' || *text == '\t') ++text;
    const char* digits = text + (*text == '-' || *text == '+' ? 1 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
    value = platform::StrToInt(text);
    return true;
}

// A real number at the text (leading blanks skipped); false when none.
bool ReadReal(const char*& text, double& value) {
    const char* end = nullptr;
    value = platform::StrToDouble(text, &end);
    if (end == text) return false;
    text = end;
    return true;
}

MyString FromUtf8(const std::string& text) { return MyString(platform::Utf8ToWide(text).c_str()); }

// The language text of a key with its one "%s" replaced by the name.
std::wstring MessageWithName(const wchar_t* key, const wchar_t* english, const MyString& name) {
    std::wstring text = SimulatorMessage(key, english);
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, name.Text());
    return text;
}

// The name of a value line and where its rest begins.
void SplitValueLine(const std::string& line, std::string& name, std::string& rest) {
    const size_t quote = line.find('"');
    if (quote != std::string::npos) {
        const size_t close = line.find('"', quote + 1);
        if (close == std::string::npos) {
            name = line.substr(quote + 1);
            rest.clear();
        } else {
            name = line.substr(quote + 1, close - quote - 1);
            rest = line.substr(close + 1);
        }
        return;
    }
    name = FirstWord(line);
    if (name.size() > 1023) name.resize(1023);
    rest = name.size() < line.size() ? line.substr(name.size()) : std::string();
}

// Calls fn(name, rest) for every value line of the section after its title
// and logs once, as information, what fn collected of the names not placed.
template <class Fn>
int ForEachValueLine(Model& model, std::istream& in, Fn&& fn) {
    std::string line;
    std::streampos start = in.tellg();
    if (!ReadLineSkippingOneEmpty(in, line) || line.empty()) return 1;
    if (line[0] == '[') {
        PutBackTitle(in, start, line);
        return 1;
    }
    std::wstring notFound;
    for (;;) {
        std::string name, rest;
        SplitValueLine(line, name, rest);
        fn(FromUtf8(name), rest, notFound);
        if (!in.good()) break;
        start = in.tellg();
        if (!ReadLine(in, line)) break;
        if (line.empty()) break;
        if (line[0] == '[') {
            PutBackTitle(in, start, line);
            break;
        }
    }
    if (!notFound.empty()) model.GetLog().LogInformation(notFound.c_str());
    return 1;
}

// Adds a name's not-found text to those of its section, one a line.
void AddNotFound(std::wstring& notFound, const std::wstring& text) {
    if (!notFound.empty() && notFound.back() != L'\n') notFound += L"\n";
    notFound += text;
}

// Notes a line whose value does not read (its element keeps its value) for
// the section's one warning.
void NoteUnread(std::wstring& unread, const MyString& name, const std::string& rest) {
    const size_t first = rest.find_first_not_of(" \t\r\n");
    const std::string value =
        first == std::string::npos ? std::string() : rest.substr(first, rest.find_last_not_of(" \t\r\n") - first + 1);
    if (!unread.empty()) unread += L"\n";
    unread += L"The value \"" + platform::Utf8ToWide(value) + L"\" of \"" + name.Text() +
              L"\" cannot be read; it keeps its value";
}

void LogUnread(Model& model, const std::wstring& unread) {
    if (!unread.empty()) model.GetLog().LogWarning(unread.c_str());
}

// The value kind of a parameter made for a name in conversion mode, from
// the last character of the value text.
int ValueKindOf(const std::string& rest) {
    const size_t last = rest.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) return kArithmeticReal;
    const char c = rest[last];
    if (c == '"') return kArithmeticString;
    if (c == 'E' || c == 'e') return kArithmeticBoolean;
    return kArithmeticReal;
}

// The first variable of one of the model's lists answering to a name (an
// element name finds its variable), through the model's name index.
Variable* FindInList(Model& model, int list, const MyString& name) {
    int row = 0, column = 0;
    return model.Variables().FindVariableInList(model.Variables().List(list), name, &row, &column, 1);
}

// The model's run specification reader logs into the model.
class ModelRunSpecLog : public RunSpecErrorLog {
public:
    explicit ModelRunSpecLog(Model& model) : model(model) {}
    void LogError(const wchar_t* text) override { model.GetLog().LogError(text); }

private:
    Model& model;
};

}  // namespace

int ExperimentFile::LoadExperiment(const MyString& fileName, int withParameters, int withSettings, int part) {
    const MyString oldName = model.GetExperimentFileName();
    MyString name(fileName);
    if (name.IsEmpty()) {
        CFileDialog dialog(TRUE, L"*.vmx", nullptr, OFN_HIDEREADONLY, kExperimentFileFilter);
        if (dialog.DoModal() != IDOK) return 0;
        name.AssignWide(dialog.GetPathName().GetString());
    }
    MyString extension;
    GetPathExtension(name.Text(), extension);
    if (MyStringEqualsWide(extension, L"vmx") || MyStringEqualsWide(extension, L"xml"))
        return LoadExperimentXML(name, withParameters, withSettings, part);

    model.SetRunIdle();
    model.Animations().ForgetClosedAnimation(0);
    model.Animations().ForgetClosedAnimation(1);
    model.Experiment().previousD3DPlotIds.clear();
    for (int n = 0;; ++n) {
        const int id = model.GetNthD3DPlotId(n);
        if (id <= 0) break;
        model.Experiment().previousD3DPlotIds.push_back(id);
    }
    model.Variables().CachedInitialValues().DeleteAll();
    if (part == 0) model.CloseDialogs();

    std::string bytes;
    platform::ReadWholeFile(platform::WideToFileName(name.Text()), &bytes);
    // An editor may begin the file with the UTF-8 byte order mark, which
    // would hide the title of the first section.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    // A line may also end in a carriage return alone (an older editor's):
    // read as one line each, not as a single line cut at its limit.
    for (size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n') bytes[at] = '\n';
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    model.SetExperimentName(name);

    double version = kSystemVersion;
    auto wants = [part](std::initializer_list<int> parts) {
        return std::find(parts.begin(), parts.end(), part) != parts.end();
    };
    const bool parametersOnly = withParameters && !withSettings;
    const int handle = model.GetPlotManagerIndex();

    if (FindTextSection(in, "Version")) ReadVersion(in, version);
    // A parameters-only load prefers the cached section of a file.
    auto readCachedOrPlain = [&](const char* cachedTitle, const char* title, int (ExperimentFile::*reader)(std::istream&)) {
        if (parametersOnly && FindTextSection(in, cachedTitle)) {
            (this->*reader)(in);
        } else if (FindTextSection(in, title)) {
            (this->*reader)(in);
        }
    };
    if (wants({0, 1}) && withParameters) readCachedOrPlain("Cached Parameters", "Parameters", &ExperimentFile::ReadParameters);
    if (wants({0, 1}) && parametersOnly) {
        if (FindTextSection(in, "Favorites")) ReadFavorites(in);
        if (FindTextSection(in, "Input Probes")) ReadInputProbes(in);
        if (FindTextSection(in, "Output Probes")) ReadOutputProbes(in);
    }
    if (wants({0}) && withSettings && FindTextSection(in, "Frequency Responses")) ReadFrequencyResponses(in);
    if (wants({0, 3}) && withSettings && FindTextSection(in, "Units")) ReadUnits(in);
    if (wants({0, 2}) && withParameters)
        readCachedOrPlain("Cached Initial Values", "Initial Values", &ExperimentFile::ReadInitialValues);
    MyArray<Plot*> plots;
    if (wants({0, 4}) && withSettings) {
        // A value of the plots that does not read keeps what it had, and so
        // does a line passed over; each is named in the model's log, as in
        // the XML form.
        XmlValueProblems unread(nullptr);
        if (FindTextSection(in, "Plot Specifications")) {
            MyArray<int> ids;
            ReadPlotSpecifications(in, ids, plots, version);
            // Legacy 3D plots become GL plots of the same scene.
            for (int i = 0; i < plots.GetCount(); ++i) {
                Plot* legacy = plots[i];
                if (!legacy || legacy->GetTypeCode() != kLegacy3DPlotType) continue;
                Plot* gl = PlotManagerGetGLPlot(handle, PlotManagerCreateGLPlot(handle));
                if (gl && legacy->GetPlotPanel()) legacy->GetPlotPanel()->AddPlot(gl);
                const bool read = gl && CopyPlotThroughXml(*legacy, *gl);
                // By pointer: the GL plot took the legacy plot's id with
                // its XML.
                PlotManager* manager = GetPlotManager(handle);
                if (manager) manager->DeletePlot(legacy);
                if (read) {
                    plots[i] = gl;
                } else {
                    // A scene that could not be read: the plot goes, and so
                    // does its entry, so no later reader meets it.
                    if (gl && manager) manager->DeletePlot(gl);
                    plots.RemoveAt(i);
                    --i;
                }
            }
            if (part == 0) PlotManagerModelFileRenamed(handle, model.GetExperimentFileName(), oldName);
        }
        if (FindTextSection(in, "Additional Plot Specifications")) ReadAdditionalPlotSpecifications(in, plots, version);
        for (const std::wstring& text : unread.Texts()) model.GetLog().LogError(text.c_str());
    }
    if (wants({0, 5}) && withSettings && FindTextSection(in, "Run Specifications")) {
        ReadRunSpecifications(in);
        // The real-time lines follow the run specification, each optional.
        std::string line;
        std::streampos start = in.tellg();
        bool have = ReadLineSkippingOneEmpty(in, line, kRunSpecLineLimit);
        std::string word = have ? FirstWord(line) : std::string();
        struct RealTimeKey {
            const char* key;
            void (*set)(Model& model, int value);
        };
        static const RealTimeKey kKeys[] = {
            {"EndlessSimulation", [](Model& m, int value) { m.SetEndlessSimulation(value); }},
            {"DoRealTimeSimulation", [](Model& m, int value) { m.Settings().SetPerformRealtime(value); }},
            {"MaximumRealTimeLag", [](Model& m, int value) { m.Settings().SetMaximumRealtimeLag(value); }},
            {"CatchUpInRealTimeSimulation", [](Model& m, int value) { m.Settings().SetCatchUpInRealtime(value); }}};
        for (const RealTimeKey& entry : kKeys) {
            if (!have || word != entry.key) continue;
            int value = 0;
            if (IntAfterFirstWord(line, value))
                entry.set(model, value);
            else
                model.GetLog().LogError(L"Error reading runspecifications");
            start = in.tellg();
            have = ReadLine(in, line, kRunSpecLineLimit);
            word = have ? FirstWord(line) : std::string();
        }
        if (have) PutBackTitle(in, start, line);
    }
    if (wants({0, 6}) && withSettings && FindTextSection(in, "Multiple Run Specifications"))
        ReadMultipleRunSpecifications(in);
    if (wants({0, 7})) {
        if (model.GetExportData()) model.GetExportData()->Clear();
        if (withSettings && FindTextSection(in, "Export Data")) ReadExportData(in);
        if (model.GetExportData()) model.GetExportData()->SetReferenceFileName(model.GetExperimentFileName());
    }
    if (wants({0, 8})) {
        model.BreakPoints().DeleteAll();
        if (withSettings && FindTextSection(in, "BreakPoints")) ReadBreakPoints(in);
    }
    if (wants({0}) && withSettings && FindTextSection(in, "Window Positions")) ReadWindowPositions(in);

    PlotManagerDrawAll(handle);
    if (part != 0 || fileName.IsEmpty()) model.SetExperimentName(oldName);
    if (withParameters) model.NotifyParametersChanged();
    return 1;
}

int ExperimentFile::ReadVersion(std::istream& in, double& versionNumber) {
    std::string line;
    if (!ReadLine(in, line) || FirstWord(line) != "VersionNumber") return 0;
    const char* text = line.c_str() + line.find("VersionNumber") + std::strlen("VersionNumber");
    double value = 0.0;
    if (!ReadReal(text, value)) return 0;
    versionNumber = value;
    return 1;
}

int ExperimentFile::ReadParameters(std::istream& in) {
    std::wstring unread;
    const int result = ForEachValueLine(model, in, [this, &unread](const MyString& name, const std::string& rest,
                                                                  std::wstring& notFound) {
        Variable* parameter = FindInList(model, kListParameters, name);
        if (!parameter && model.Experiment().GetConversionMode()) {
            double* storage =
                model.Variables().AddVariable(name, 'P', ValueKindOf(rest), 0, nullptr, MyString(), MyString(), 1, 1);
            parameter = FindInList(model, kListParameters, name);
            if (parameter && !storage) parameter->AllocateValues();
        }
        if (!parameter) {
            notFound += MessageWithName(L"ParameterNotFound", L"Parameter \"%s\" not found\n", name);
            return;
        }
        if (!parameter->ReadFromString(name, rest.c_str())) NoteUnread(unread, name, rest);
    });
    LogUnread(model, unread);
    return result;
}

int ExperimentFile::ReadInitialValues(std::istream& in) {
    std::wstring unread;
    const int result = ForEachValueLine(model, in, [this, &unread](const MyString& name, const std::string& rest,
                                                                  std::wstring&) {
        Variable* initial = FindInList(model, kListInitials, name);
        if (!initial && model.Experiment().GetConversionMode()) {
            double* storage = model.Variables().AddVariable(name, 'I', ValueKindOf(rest), 0, nullptr, MyString(), MyString(), 1, 1);
            initial = FindInList(model, kListInitials, name);
            if (initial && !storage) initial->AllocateValues();
        }
        Variable* target = initial ? initial : FindInList(model, kListParameters, name);
        if (target) {
            if (!target->ReadFromString(name, rest.c_str())) NoteUnread(unread, name, rest);
            return;
        }
        // Kept for an initial value declared later.
        auto* pending = new Variable(name, 0, nullptr, kArithmeticReal, 'I', 0, L"");
        pending->AllocateValues();
        if (!pending->ReadFromString(name, rest.c_str())) NoteUnread(unread, name, rest);
        model.Variables().AddCachedInitialValue(pending);
    });
    LogUnread(model, unread);
    return result;
}

int ExperimentFile::ReadVariableList(int kind, std::istream& in) {
    if (kind < 1 || kind > 4) return 0;
    if (kind <= 2) {
        model.Variables().Entries(kFavoriteVariables).DeleteAll();
        model.Variables().Entries(kFavoriteParameters).DeleteAll();
    } else {
        model.Variables().Entries(kind == 3 ? kInputProbes : kOutputProbes).DeleteAll();
    }
    return ForEachValueLine(model, in, [this, kind](const MyString& name, const std::string&, std::wstring& notFound) {
        int row = 0, column = 0;
        Variable* variable = model.Variables().FindVariable(name, &row, &column, 0);
        if (!variable) {
            AddNotFound(notFound, MessageWithName(L"VariableNotFound", L"Variable \"%s\" not found", name));
            return;
        }
        int list = kind == 3 ? kInputProbes : kOutputProbes;
        if (kind <= 2) list = variable->GetVariableType() == 'P' ? kFavoriteParameters : kFavoriteVariables;
        model.Variables().AddVariableToList(list, variable, name, -1, -1);
    });
}

int ExperimentFile::ReadFavorites(std::istream& in) { return ReadVariableList(1, in); }
int ExperimentFile::ReadInputProbes(std::istream& in) { return ReadVariableList(3, in); }
int ExperimentFile::ReadOutputProbes(std::istream& in) { return ReadVariableList(4, in); }

int ExperimentFile::ReadUnits(std::istream& in) {
    return ForEachValueLine(model, in, [this](const MyString& name, const std::string& rest, std::wstring& notFound) {
        int row = 0, column = 0;
        Variable* variable = model.Variables().FindParameter(name, &row, &column, 0);
        if (!variable) variable = model.Variables().FindVariable(name, &row, &column, 0);
        Unit* unit = nullptr;
        const size_t open = rest.size() > 1 ? rest.find('"', 1) : std::string::npos;
        if (open != std::string::npos) {
            const size_t close = rest.find('"', open + 1);
            const MyString text = FromUtf8(rest.substr(open + 1, close == std::string::npos ? std::string::npos
                                                                                               : close - open - 1));
            QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
            unit = units.FindUnitBySymbol(text);
            if (!unit) unit = units.FindUnitByName(text);
        }
        if (unit) {
            if (variable)
                variable->SetShowUnit(unit);
            else
                model.Variables().AddPendingDisplayUnit(name, unit->GetName());
        }
        if (!variable)
            AddNotFound(notFound, MessageWithName(L"VariableNotFound", L"Variable \"%s\" not found", name) + L" " +
                                      SimulatorMessage(L"WhenReadingUnitInfo", L"when reading unit information"));
    });
}

int ExperimentFile::ReadFrequencyResponses(std::istream& in) {
    model.DeleteFrequencyResponses();
    int count = 0;
    if (!(in >> count) || count <= 0) return 1;
    const ModelServices& services = GetModelServices();
    if (!services.createLinearizationInfo || !services.readLinearizationInfoText) return 1;
    // Every block takes at least its end line: a count beyond the bytes
    // left is not believed.
    const std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff left = in.tellg() - here;
    in.seekg(here);
    count = static_cast<int>(std::min<std::streamoff>(count, left / 24));
    for (int i = 0; i < count && in.good(); ++i) {
        LinearizationInfoObject* info = services.createLinearizationInfo(model.GetModelIndex());
        if (!info) return 0;
        if (!services.readLinearizationInfoText(info, in)) {
            if (services.deleteLinearizationInfo) services.deleteLinearizationInfo(info);
            return 0;
        }
        model.Experiment().frequencyResponses.push_back(info);
    }
    return 1;
}


void ExperimentFile::ReadPlotSpecifications(std::istream& in, MyArray<int>& ids, MyArray<Plot*>& plots,
                                   double versionNumber) {
    int count = 0;
    if (!(in >> count)) return;
    std::string line;
    ReadLine(in, line);  // the end of the count's line
    std::vector<MyString> registered;
    const int handle = model.GetPlotManagerIndex();
    for (int i = 0; i < count && in.good(); ++i) {
        if (!ReadLineSkippingOneEmpty(in, line)) break;
        std::string name = line;
        if (!line.empty() && line[0] == '"') {
            const size_t last = line.rfind('"');
            name = last > 0 ? line.substr(1, last - 1) : line.substr(1);
        }
        UnitConversion conversion;
        const MyString wide = FromUtf8(name);
        if (double* value = model.Variables().GetMemorySpace(wide, &conversion)) {
            PlotManagerRegisterVariable(handle, wide.Text(), value, conversion);
            registered.push_back(wide);
        }
    }
    PlotManagerReadSettingsText(handle, in, 0, plots, versionNumber);
    // Let go of last first: the manager finds and removes its newest
    // variables at once, its oldest after a pass over all of them.
    for (auto name = registered.rbegin(); name != registered.rend(); ++name)
        PlotManagerRemoveVariableData(handle, name->Text());
    for (int i = 0; i < plots.GetCount(); ++i) ids.Add(PlotManagerGetPlotIdOfPlot(handle, plots[i]));
}

int ExperimentFile::ReadAdditionalPlotSpecifications(std::istream& in, MyArray<Plot*>& plots, double versionNumber) {
    return PlotManagerReadText(model.GetPlotManagerIndex(), in, plots, versionNumber);
}

int ExperimentFile::ReadRunSpecifications(std::istream& in) {
    ModelRunSpecLog log(model);
    const int result = ReadRunSpecSection(&log, model.GetSimulatorIndex(), in);
    model.GetFastMode();
    return result;
}

int ExperimentFile::ReadMultipleRunSpecifications(std::istream& in) {
    CMultipleRun* run = model.GetMultipleRun();
    auto read = GetModelServices().readMultipleRunText;
    return run && read ? read(run, in) : 1;
}

int ExperimentFile::ReadExportData(std::istream& in) { return model.GetExportData() ? model.GetExportData()->ReadSettingsText(in) : 1; }

int ExperimentFile::ReadBreakPoints(std::istream& in) {
    int count = 0;
    if (!(in >> count)) return 1;
    // A count is a bound only: the blocks present end the reading, and so
    // does a block that reads nothing (the next section's title). A block
    // that does not read whole is dropped and named in the log.
    for (int i = 0; i < count && in.good(); ++i) {
        const std::streampos before = in.tellg();
        auto* breakPoint = new CBreakPoint(&model);
        const int whole = breakPoint->ReadText(in);
        if (in.good() && in.tellg() == before) {
            delete breakPoint;
            break;
        }
        if (!whole) {
            const std::wstring text = L"The breakpoint on \"" + std::wstring(breakPoint->breakVariableName.Text()) +
                                      L"\" could not be read and was left out";
            model.GetLog().LogError(text.c_str());
            delete breakPoint;
            continue;
        }
        model.BreakPoints().AddBreakPoint(breakPoint);
    }
    std::string line;
    const std::streampos start = in.tellg();
    if (!ReadLineSkippingOneEmpty(in, line)) return 1;
    if (FirstWord(line) == "CheckForNan") {
        int value = 0;
        return IntAfterFirstWord(line, value) ? 1 : 0;
    }
    PutBackTitle(in, start, line);
    return 1;
}

int ExperimentFile::ReadWindowPositions(std::istream& in) {
    model.Plots().DeletePlotPanelWindowRectangles();
    std::string line;
    std::streampos start = in.tellg();
    if (!ReadLineSkippingOneEmpty(in, line)) return 1;
    std::vector<PlotPanelRectangle> read;
    while (!line.empty() && line[0] != '[') {
        const char* text = line.c_str();
        double x = 0, y = 0, w = 0, h = 0;
        // A window's place is four finite numbers; a line with "nan" or "inf"
        // is passed over as one without four numbers is.
        if (ReadReal(text, x) && ReadReal(text, y) && ReadReal(text, w) && ReadReal(text, h) &&
            std::isfinite(x + y + w + h))
            read.push_back(PlotPanelRectangle{MyRect(x, y, x + w, y + h), -1});
        if (!in.good()) break;
        start = in.tellg();
        if (!ReadLine(in, line)) break;
    }
    PutBackTitle(in, start, line);
    model.Plots().AddPlotPanelRectangles(read);
    return 1;
}

