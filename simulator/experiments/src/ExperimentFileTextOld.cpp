// The oldest experiment form's own files: the plot file (".u"), one graph
// plot, and the multiple-run file (".mr"). Both are streams of words and
// numbers; each is read whole before the model takes any of it, so a file
// that ends early or holds a damaged token changes nothing.

#include <cctype>
#include <string>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "model/OldMultipleRunSpecs.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"

namespace {

// Parses two old file forms with a small tokenizer and turns them into a graph plot and into
// multiple-run settings. TokenReader walks over its own copy of a text, and its typed reads return
// false where the next word does not fit. ReadOldPlotSpecs gathers the y-axis entries in a vector
// and resolves the X variable before it creates a plot, then adds curves to it.
// ReadOldMultipleRunSpecs fills a specs object and hands it to a model service as its last step.
constexpr size_t kWordLimit = 255;
constexpr size_t kLongWordLimit = 4095;

// The words of a text, read as formatted stream input reads them.
class TokenReader {
public:
    explicit TokenReader(std::string text) : text(std::move(text)) {}

    // The next word of at most `limit` characters; false at the end or for
    // a longer word.
    bool Word(std::string& out, size_t limit = kWordLimit) {
        SkipBlanks();
        const size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        out = text.substr(start, at - start);
        // A word over the limit is consumed although the result is false, so a later read
        // continues behind it.
        return !out.empty() && out.size() <= limit;
    }
    // The whole word has to be a number: "1.5x" is refused because the conversion stops at the x.
    // The value may be overwritten even when the result is false.
    bool Number(double& value) {
        std::string word;
        if (!Word(word)) return false;
        const char* end = nullptr;
        value = platform::StrToDouble(word.c_str(), &end);
        return end && *end == '\0';
    }
    // Takes digits with at most one leading sign. A lone "-" is refused, and so is "3.0", because
    // of its point.
    bool Integer(int& value) {
        std::string word;
        if (!Word(word)) return false;
        size_t i = word[0] == '-' || word[0] == '+' ? 1 : 0;
        if (i == word.size()) return false;
        for (; i < word.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        value = platform::StrToInt(word.c_str());
        return true;
    }
    // The characters up to the next line end, which is passed; false at
    // the end of the text.
    bool RestOfLine(std::string& out) {
        // An empty line inside the text gives true with an empty result. In "a\r\nb" the line end
        // is found at 2, the result "a\r" loses its CR, and reading goes on at 3.
        if (at >= text.size()) return false;
        const size_t end = text.find('\n', at);
        out = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (!out.empty() && out.back() == '\r') out.pop_back();
        return out.size() <= kLongWordLimit;
    }
    bool AtEnd() {
        SkipBlanks();
        return at >= text.size();
    }

private:
    void SkipBlanks() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    std::string text;
    size_t at = 0;
};

// What is kept of one "#Oyaxis" entry; its range, integers and caption are checked or passed over
// and then dropped.
struct OldPlotEntry {
    std::string source;
    std::string variable;
};

}  // namespace

// Returns the id of the new plot, or -1 with no plot made.
int ExperimentFile::ReadOldPlotSpecs(const MyString& fileName) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::WideToFileName(fileName.Text()), &bytes)) {
        model.GetLog().LogError(platform::FormatW(L"%s: %s", SimulatorMessage(L"IDS_ERROR_OPENING_FILE", L"Error opening file").c_str(),
                                   fileName.Text())
                     .c_str());
        return -1;
    }
    TokenReader reader(bytes);
    std::string word;
    // Steps over four leading words. A failed read clears the word, so a file that ends within
    // them is caught by the empty test below.
    for (int i = 0; i < 4; ++i)
        if (!reader.Word(word)) word.clear();
    if (word.empty() || !reader.Word(word) || word != "#Oxaxis") {
        model.GetLog().LogError(L"Error reading x-axis values");
        return -1;
    }
    std::string xName;
    double range = 0.0;
    int unused = 0;
    // The two range numbers and the integer must be well formed, but their values are not used.
    if (!reader.Word(xName) || !reader.Number(range) || !reader.Number(range) || !reader.Integer(unused)) {
        model.GetLog().LogError(L"Error reading x-axis values");
        return -1;
    }
    std::vector<OldPlotEntry> entries;
    // A file that ends after the x axis is accepted; the plot then has its X variable and no Y
    // variables.
    if (!reader.AtEnd()) {
        if (!reader.Word(word)) word.clear();
        for (;;) {
            if (word != "#Oyaxis") {
                model.GetLog().LogError(L"Error reading y-axis values");
                return -1;
            }
            OldPlotEntry entry;
            int label = 0;
            bool ok = reader.Word(entry.source) && reader.Word(entry.variable) && reader.Number(range) &&
                      reader.Number(range);
            for (int i = 0; ok && i < 4; ++i) ok = reader.Integer(unused);
            ok = ok && reader.Integer(label);
            // A label other than 0 announces one more word, which has to be read here or it would
            // be taken for the start of the next entry.
            if (ok && label != 0) ok = reader.Word(word);
            if (!ok) {
                model.GetLog().LogError(L"Error reading y-axis values");
                return -1;
            }
            entries.push_back(entry);
            if (reader.AtEnd()) break;
            reader.Word(word);
            // With "foo #Oyaxis" the first word is not the mark, so one more is read and the
            // loop's test accepts it. With two caption words the second one meets that test and
            // the file is refused. A single word at the very end is accepted.
            if (word != "#Oyaxis") {
                // A caption word, then the next entry's mark.
                if (reader.AtEnd()) break;
                reader.Word(word);
            }
        }
    }

    // The X variable must be the model's.
    MyString xVariable(L"time");
    double* xValue = nullptr;
    UnitConversion xConversion;
    if (xName == "#Otime") {
        xValue = model.SimulationTime();
    } else {
        xVariable = MyString(platform::Utf8ToWide(xName).c_str());
        xValue = model.Variables().GetMemorySpace(xVariable, &xConversion);
    }
    // Tested before the plot is created, so an unknown X variable leaves no empty plot behind.
    if (!xValue) {
        model.GetLog().LogError(L"Variable not in model");
        return -1;
    }
    const int handle = model.GetPlotManagerIndex();
    const int plotId = PlotManagerCreateGraphPlot(handle);
    if (plotId < 0) return -1;
    SetPlotTitleWithPlotManager(handle, plotId, model.GetModelName().Text());
    int curve = PlotManagerAddCurve(handle, plotId);
    PlotManagerSetXVariable(handle, plotId, curve, xVariable.Text(), xValue, xConversion);
    PlotManagerSetXAxisScaling(handle, plotId, curve, 3);
    // Each entry whose variable the model has becomes a curve of it; the
    // next entry then gets a new curve.
    GraphPlot* plot = PlotManagerGetGraphPlot(handle, plotId);
    bool curveUsed = false;
    for (const OldPlotEntry& entry : entries) {
        // The entry is not skipped: after the warning its variable is still looked up in the
        // model.
        if (entry.source != "0") model.GetLog().LogWarning(L"Reading from file not supported for old style experiments");
        UnitConversion conversion;
        const MyString name(platform::Utf8ToWide(entry.variable).c_str());
        double* value = model.Variables().GetMemorySpace(name, &conversion);
        if (!value) {
            model.GetLog().Log(platform::FormatW(L"Plot Variable : %s not in model", name.Text()).c_str(), kModelLogInformation);
            continue;
        }
        // The curve made with the X variable goes to the first entry that is found. If a is
        // missing and b and c exist, b takes that curve and c gets a new one.
        if (curveUsed) curve = PlotManagerAddCurve(handle, plotId);
        if (plot && curve >= 0) plot->SetYVariable(curve, name.Text(), value, conversion);
        curveUsed = true;
    }
    model.Windows().RefreshPlotWindows(-1);
    return plotId;
}

// Returns 0 for a damaged file, before anything is applied. A file that cannot be read counts as
// success and applies specs as they were constructed.
int ExperimentFile::ReadOldMultipleRunSpecs(const MyString& fileName) {
    model.SetRunIdle();
    CMultipleRun* run = model.GetMultipleRun();
    auto apply = GetModelServices().applyOldMultipleRunSpecs;
    OldMultipleRunSpecs specs;
    std::string bytes;
    if (!platform::ReadWholeFile(platform::WideToFileName(fileName.Text()), &bytes)) {
        if (run && apply) apply(run, specs);
        return 1;
    }
    TokenReader reader(bytes);
    std::string word;
    int count = 0;
    bool ok = true;
    for (int i = 0; ok && i < 4; ++i) ok = reader.Word(word);
    // A negative count is refused; a count of 0 is valid and leaves the parameter list empty.
    ok = ok && reader.Integer(specs.steps) && reader.Integer(specs.copyFromStates) && reader.Word(word) &&
         reader.Integer(count) && count >= 0;
    if (!ok) return 0;
    for (int i = 0; i < count; ++i) {
        OldMultipleRunSpecs::Parameter parameter;
        std::string name, rest;
        // The fields after the name are parsed from the rest of its line, so a line with too few
        // fields fails instead of taking words from the next one.
        if (!reader.Word(name, kLongWordLimit) || !reader.RestOfLine(rest)) return 0;
        TokenReader fields(rest);
        int unusedInt = 0;
        std::string method;
        if (!fields.Integer(unusedInt) || !fields.Integer(unusedInt) || !fields.Number(parameter.minimum) ||
            !fields.Number(parameter.maximum) || !fields.Word(method, 99))
            return 0;
        parameter.name = MyString(platform::Utf8ToWide(name).c_str());
        parameter.variable = model.Variables().FindParameterWhenIdle(parameter.name, &parameter.row, &parameter.column, 1);
        // A parameter the model lacks is dropped without failing the file: a count of 3 with one
        // unknown name leaves two entries.
        if (!parameter.variable) continue;
        parameter.linear = method == "linear";
        specs.parameters.push_back(parameter);
    }
    specs.present = true;
    // The optimisation line and its three values follow, or the file ends.
    std::string line;
    bool haveLine = false;
    // Skips blank lines. With a count of 0 the first read returns what is left of the count's own
    // line, which is passed over here when blank.
    while (reader.RestOfLine(line)) {
        if (line.find_first_not_of(" \t") != std::string::npos) {
            haveLine = true;
            break;
        }
    }
    if (haveLine) {
        TokenReader fields(line);
        int unusedInt = 0;
        std::string name;
        if (!fields.Integer(unusedInt) || !fields.Integer(unusedInt) || !fields.Integer(unusedInt) ||
            !fields.Word(name, kLongWordLimit))
            return 0;
        int kind = 0, method = 0;
        // These come from the file's reader and not from the line's, so they may stand on the
        // lines below.
        if (!reader.Number(specs.tolerance) || !reader.Integer(kind) || !reader.Integer(method)) return 0;
        specs.optimization = true;
        specs.optimizationVariable = MyString(platform::Utf8ToWide(name).c_str());
        // Kind 1 gives run type 1, kind 2 gives 3, and other kinds give 0. A method outside 0 to 7
        // falls back to 0, so 9 becomes 0.
        specs.runType = kind == 1 ? 1 : kind == 2 ? 3 : 0;
        specs.method = method >= 0 && method <= 7 ? method : 0;
    }
    if (run && apply) apply(run, specs);
    return 1;
}
