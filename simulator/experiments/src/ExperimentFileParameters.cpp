// Parameter and initial-value files of the older experiment form, the
// loading of an experiment or a data file chosen by its extension, and the
// read of the model's data file on its thread.

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "base/SimulatorLanguage.h"
#include "foundation/PathHelpers.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"

namespace {

// The longest token a parameter file may hold.
constexpr size_t kParameterTokenLimit = 255;

// The whitespace-separated tokens of a parameter file. A token longer than
// the limit makes the file unreadable.
class ParameterTokens {
public:
    explicit ParameterTokens(std::string_view text) : text(text) {}
    // The next token; empty at the end of the file.
    std::string Next() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        const size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at - start > kParameterTokenLimit) tooLong = true;
        return std::string(text.substr(start, at - start));
    }
    bool TooLong() const { return tooLong; }

private:
    std::string_view text;
    size_t at = 0;
    bool tooLong = false;
};

MyString ParameterName(const std::string& token) {
    MyString name(platform::Utf8ToWide(token).c_str());
    name.ReplaceChar(L'`', L'\\');
    return name;
}

// The name with "_" before its last component (at its front without a
// hierarchy separator).
MyString UnderscoreName(const MyString& name) {
    std::wstring text = name.Text();
    const size_t slash = text.rfind(L'\\');
    text.insert(slash == std::wstring::npos ? 0 : slash + 1, L"_");
    return MyString(text.c_str());
}

}  // namespace

Variable* ExperimentFile::FindParameterFileVariable(int list, const std::vector<MyString>& names) {
    for (const MyString& name : names) {
        int row = 0;
        int column = 0;
        if (Variable* found = model.Variables().FindVariableInList(model.Variables().List(list), name, &row, &column, 1)) return found;
    }
    return nullptr;
}

int ExperimentFile::ReadParameterFile(const MyString& fileName) {
    std::string bytes;
    auto unreadable = [&] {
        MyString text;
        text.Format(L"%s: %s", SimulatorMessage(L"IDS_ERROR_OPENING_FILE", L"Error opening file").c_str(),
                    fileName.Text());
        model.GetLog().LogError(text.GetString());
        return 0;
    };
    if (!platform::ReadWholeFile(platform::NativePath(fileName.Text()), &bytes)) return unreadable();
    model.SetRunIdle();
    ParameterTokens tokens(bytes);
    for (int i = 0; i < 5; ++i) tokens.Next();
    const int parameters = model.Variables().List(kListParameters).GetCount();
    const int states = model.Variables().List(kListIndependentStates).GetCount();
    if (tokens.Next() == "#DParam") {
        for (int i = 0; i < parameters && !tokens.TooLong(); ++i) {
            const std::string nameToken = tokens.Next();
            const std::string value = tokens.Next();
            if (tokens.TooLong()) break;
            const MyString name = ParameterName(nameToken);
            Variable* parameter = FindParameterFileVariable(kListParameters, {name, UnderscoreName(name)});
            MyString text;
            if (!value.empty() && value[0] == '"') {
                // A text value: the whole token, quotes included, in a text
                // block whose slot the parameter holds; the block of an
                // earlier text goes. A parameter of numbers keeps its number
                // (an address in its slot would be a wrong number).
                const bool takesText = parameter && parameter->GetArithmeticType() == kArithmeticString;
                if (takesText && parameter->GetValueStorage()) {
                    double slot = 0.0;
                    std::memcpy(&slot, parameter->GetValueStorage(), sizeof slot);
                    slot = ReallocateCharPointer(slot, value.c_str());
                    std::memcpy(parameter->GetValueStorage(), &slot, sizeof slot);
                    continue;
                }
                if (parameter) {
                    text.Format(L"Parameter '%s' takes no text, value is %s", platform::Utf8ToWide(nameToken).c_str(),
                                platform::Utf8ToWide(value).c_str());
                    model.GetLog().LogInformation(text.GetString());
                    continue;
                }
                text.Format(L"Parameter '%s' not found", platform::Utf8ToWide(nameToken).c_str());
            } else {
                double number = platform::StrToDouble(value.c_str());
                if (parameter) {
                    // A number over a text parameter's text gives its block
                    // back; a number that a slot would read as a text
                    // address is not kept there.
                    if (parameter->GetArithmeticType() == kArithmeticString && parameter->GetValueStorage()) {
                        ReleaseCharPointerFromDoubleAndClear(parameter->GetValueStorage());
                        if (DoubleToCharPointer(number)) number = 0.0;
                    }
                    parameter->SetDisplayValue(&number, 0, 0);
                    continue;
                }
                text.Format(L"Parameter '%s' not found, value is %g", platform::Utf8ToWide(nameToken).c_str(), number);
            }
            model.GetLog().LogInformation(text.GetString());
        }
    }
    if (!tokens.TooLong() && tokens.Next() == "#DIncond") {
        double* initials = model.Variables().GetVectorBase(kVectorInitialStates);
        const int room = initials ? model.Variables().GetVectorLength(kVectorInitialStates) : 0;
        for (int i = 0; i < states && !tokens.TooLong(); ++i) {
            const std::string nameToken = tokens.Next();
            const std::string value = tokens.Next();
            if (tokens.TooLong()) break;
            const double number = platform::StrToDouble(value.c_str());
            MyString text;
            if (parameters > 0) {
                // By position, only within the initial states the model has.
                if (i < room) {
                    initials[i] = number;
                    continue;
                }
                text.Format(SimulatorMessage(L"InitialValueOutsideInitialStates",
                                             L"Initial value %d ('%s') lies outside the initial states, value is %g")
                                .c_str(),
                            i + 1, platform::Utf8ToWide(nameToken).c_str(), number);
                model.GetLog().LogWarning(text.GetString());
                continue;
            }
            const MyString name = ParameterName(nameToken);
            MyString initialName(name);
            initialName.AppendWide(L"_initial");
            Variable* initial = FindParameterFileVariable(
                kListInitials, {name, UnderscoreName(name), initialName, UnderscoreName(initialName)});
            if (initial) {
                initial->SetDisplayValue(&number, 0, 0);
                continue;
            }
            text.Format(L"Initial Value '%s' not found, value is %g", initialName.Text(), number);
            model.GetLog().LogInformation(text.GetString());
        }
    }
    if (tokens.TooLong()) return unreadable();
    return 1;
}

int ExperimentFile::LoadExperimentOrData(const MyString& fileName) {
    MyString extension;
    GetPathExtension(fileName.Text(), extension);
    for (const wchar_t* experiment : {L"exp", L"vmx", L"tmp"}) {
        if (extension.CompareNoCase(experiment) != 0) continue;
        OpenExperimentFile(fileName, 1, 1);
        return 1;
    }
    if (extension.CompareNoCase(L"csv") == 0 || extension.CompareNoCase(L"n") == 0) {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.StoredRuns().RefuseRunOperation();
        ExportData import(&model);
        import.SetReadFileName(fileName);
        return import.ReadData();
    }
    return OpenExperimentFile(fileName, 1, 1);
}
