// Loading the scripting host's model files.

#include "host/ModelFile.h"

#include <filesystem>
#include <system_error>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "host/HostExports.h"
#include "host/ModelFileExports.h"
#include "host/VariableExports.h"
#include "model/VariableStructure.h"
#include "platform/format.h"
#include "platform/text.h"

namespace host {

namespace {

// The variable sections of "Variables", in the order they are declared, with
// their letters. The first eight lie on the simulator's vectors; the initial
// values too (in the input layout: independent states, dependent rates,
// loop inputs, constraint inputs); the last three are the host's.
struct VariableSection {
    // The element's name in the file, also used in the messages about sections that do not pair
    // up.
    const wchar_t* name;
    // Tells the model at Declare which kind of variable it gets, and tells the loader whether it
    // must bring the storage itself.
    char letter;
};
// The order is relied on: LoadModelFile keeps one list per row and reaches the first nine through
// an enum in this same order, so a row moved here has to be moved there.
const VariableSection kVariableSections[] = {
    {L"IndependentStates", 's'},  {L"IndependentRates", 'R'},   {L"DependentStates", 'S'},
    {L"DependentRates", 'r'},     {L"AlgebraicLoopInputs", 'A'}, {L"AlgebraicLoopOutputs", 'a'},
    {L"ConstraintInputs", 'C'},   {L"ConstraintOutputs", 'c'},  {L"Initials", 'I'},
    {L"Parameters", 'P'},         {L"Constants", 'k'},          {L"Variables", 'V'},
};

// Variables of these kinds get an array of the loader's own; the others get their place from the
// model when they are declared.
bool HostOwned(char letter) { return letter == 'P' || letter == 'k' || letter == 'V'; }

// The integration methods a host creates for a simulator, by key name; the
// experiment's run specification selects one and sets it.
const char* const kMethodKeys[] = {"Euler",      "BackwardEuler",      "AdamsBashforth", "RungeKutta2",
                                   "RungeKutta4", "RungeKutta8",       "RungeKuttaFehlberg", "VodeAdams",
                                   "BDFMethod",  "MeBDFiMethod",       "GeneralizedAdamsMoulton"};

// A variable as read from the file, before any model exists. The lists of these are checked
// against each other first and dropped once the model is filled.
struct ReadVariable {
    std::wstring name;
    int rows = 1;
    int columns = 1;
    std::wstring unit;
    std::vector<double> values;  // rows x columns, row by row; zeros when not given
    // Cannot overflow for a variable from the file, as ReadSection refuses products above
    // kMaxElements.
    int Size() const { return rows * columns; }
};

// A missing child and an empty one both give an empty string, which lets the callers fall back to
// their defaults.
std::wstring ChildText(const XMLSection* element, const wchar_t* name) {
    MyString text;
    if (!GetXmlChildString(element, name, text)) return {};
    return text.Text() ? std::wstring(text.Text()) : std::wstring();
}

std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    // The search from the end cannot fail here, as a character that is not blank has been found
    // already.
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// The largest shape a variable of the file may claim; the file's text is the
// claim, not its size.
constexpr int kMaxElements = 1 << 20;

// Reads a row or column count from 1 to kMaxElements. Empty text gives the fallback; on false the
// value is left alone.
bool ReadCount(const std::wstring& text, int fallback, int& value) {
    const std::wstring trimmed = Trimmed(text);
    if (trimmed.empty()) {
        value = fallback;
        return true;
    }
    size_t used = 0;
    long number = 0;
    try {
        number = std::stol(trimmed, &used);
    } catch (...) {
        return false;
    }
    // "3.0" stops at the point, with 1 of 3 characters used, and is refused, as are "0" and "-2".
    if (used != trimmed.size() || number < 1 || number > kMaxElements) return false;
    value = static_cast<int>(number);
    return true;
}

// Takes either no numbers at all or exactly count of them. For a 2 x 2 variable, empty text gives
// four zeros, "1 2 3 4" fits, and three or five numbers return false.
bool ReadValues(const std::wstring& text, size_t count, std::vector<double>& values) {
    values.assign(count, 0.0);
    const std::string narrow = platform::WideToUtf8(text);
    size_t at = 0;
    size_t n = 0;
    while (true) {
        at = narrow.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos) break;
        // The last number has no blank after it; the smaller of npos and the length then gives the
        // end of the text.
        const size_t end = std::min(narrow.find_first_of(" \t\r\n", at), narrow.size());
        const std::string token = narrow.substr(at, end - at);
        const char* stop = nullptr;
        const double value = platform::StrToDouble(token.c_str(), &stop);
        // Refuses a token that is no number, one with something left over such as "1.5x", and one
        // number too many. The count is tested before the store below, so nothing is written past
        // the end.
        if (stop == token.c_str() || *stop != 0 || n >= count) return false;
        values[n++] = value;
        at = end;
    }
    return n == 0 || n == count;
}

// The variables of one section; false with the reason.
bool ReadSection(const XMLSection* section, std::vector<ReadVariable>& out, std::wstring& reason) {
    int position = 0;
    while (const XMLSection* element = section->GetNextSectionByName(L"Variable", position)) {
        // Moves past the element just found; otherwise the next search would begin at the same
        // one.
        ++position;
        ReadVariable variable;
        variable.name = Trimmed(ChildText(element, L"Name"));
        if (variable.name.empty()) {
            reason = L"a variable of " + std::wstring(section->GetNameText()) + L" has no name";
            return false;
        }
        // The product is taken in long long because two allowed counts can exceed an int: 1048576
        // x 1048576 is 2^40. It has a limit of its own: 2 x 600000 passes both counts but is
        // refused at 1200000 elements.
        if (!ReadCount(ChildText(element, L"Rows"), 1, variable.rows) ||
            !ReadCount(ChildText(element, L"Columns"), 1, variable.columns) ||
            static_cast<long long>(variable.rows) * variable.columns > kMaxElements) {
            reason = L"the variable \"" + variable.name + L"\" has a shape that cannot be read";
            return false;
        }
        variable.unit = Trimmed(ChildText(element, L"Unit"));
        // Comes after the shape, which says how many numbers the text has to hold.
        if (!ReadValues(ChildText(element, L"Value"), static_cast<size_t>(variable.Size()), variable.values)) {
            reason = L"the value of \"" + variable.name + L"\" does not read as " +
                     (variable.Size() == 1 ? std::wstring(L"a number") : std::to_wstring(variable.Size()) + L" numbers");
            return false;
        }
        out.push_back(std::move(variable));
    }
    return true;
}

// Counts elements, not variables: a 3 x 1 state and a scalar one take 4 places in the simulator's
// vectors.
int TotalSize(const std::vector<ReadVariable>& list) {
    int total = 0;
    for (const ReadVariable& variable : list) total += variable.Size();
    return total;
}

// Two lists whose variables pair up element for element (a state and its
// rate).
bool SameShapes(const std::vector<ReadVariable>& a, const std::vector<ReadVariable>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Rows and columns are compared one by one, since 2 x 3 and 3 x 2 have the same size but
        // lay out their elements differently. Names are not compared; the pairing goes by
        // position.
        if (a[i].rows != b[i].rows || a[i].columns != b[i].columns) return false;
    }
    return true;
}

// A null parent gives null, so lookups can be chained and tested once at the end.
XMLSection* ChildSection(const XMLSection* parent, const wchar_t* name) {
    return parent ? parent->FindSection(name) : nullptr;
}

}  // namespace

// Pairs each block's element name with the code the library's reader takes for it; the code
// counts, not the place in the list. The list is static, so pointers to its entries stay good.
const std::vector<ModelBlockSection>& ModelBlockSections() {
    static const std::vector<ModelBlockSection> kSections = {
        {L"InitialBlock", 0}, {L"StaticBlock", 2}, {L"InputBlock", 3},    {L"DynamicBlock", 4},
        {L"OutputBlock", 5},  {L"ExitBlock", 1},   {L"AlgebraicBlock", 6},
    };
    return kSections;
}

LoadedModel::~LoadedModel() {
    // The model goes before the values it points at.
    host.reset();
}

// Gives the loaded model, or null with error set to the path and the reason. The file is read and
// checked in full before a model is made, then come methods, sizes, variables, blocks and the
// experiment. A failure on the way frees what was built so far.
std::unique_ptr<LoadedModel> LoadModelFile(const std::wstring& path, std::wstring& error) {
    auto fail = [&](const std::wstring& reason) {
        error = path + L": " + reason;
        return std::unique_ptr<LoadedModel>();
    };
    std::error_code code;
    // std::filesystem gets the name's bytes: its own wide conversion follows no
    // locale and throws at every letter beyond ASCII.
    const std::filesystem::path file(platform::WideToFileName(path));
    // Has its own message because fail would begin the text with an empty path.
    if (path.empty()) {
        error = L"no model file named";
        return std::unique_ptr<LoadedModel>();
    }
    // The error_code overloads keep a path that cannot be examined from throwing; it ends in one
    // of the messages below.
    if (!std::filesystem::is_regular_file(file, code)) {
        // What lies at the path, when something does, says why it is not loaded.
        if (std::filesystem::is_directory(file, code)) return fail(L"a folder, not a model file");
        if (std::filesystem::exists(file, code)) return fail(L"not a regular file");
        return fail(L"the file does not exist");
    }
    // The full path is kept in the loaded model and used again for the experiment, so it does not
    // depend on the current folder.
    const std::filesystem::path full = std::filesystem::absolute(file, code).lexically_normal();

    XMLDocument document;
    const std::wstring fullText = platform::FileNameToWide(full.string());
    if (!document.LoadFile(fullText.c_str())) {
        const wchar_t* text = document.GetErrorText();
        return fail(L"not an XML file (" + std::wstring(text && *text ? text : L"it does not parse") + L")");
    }
    const XMLSection* root = document.FindSection(L"Document");
    const XMLSection* compiled = ChildSection(ChildSection(root, L"Model"), L"CompiledModel");
    // A null here covers all three levels, since ChildSection passes a missing parent on.
    if (!compiled) return fail(L"no CompiledModel in its Model (Document, Model, CompiledModel)");
    if (ChildSection(compiled, L"DiscreteSystem") || ChildSection(compiled, L"DiscreteSystems"))
        return fail(L"discrete systems are not supported");

    // The variables, by section.
    std::vector<ReadVariable> lists[std::size(kVariableSections)];
    const XMLSection* variables = ChildSection(compiled, L"Variables");
    if (!variables) return fail(L"no Variables in its CompiledModel");
    for (size_t i = 0; i < std::size(kVariableSections); ++i) {
        const XMLSection* section = ChildSection(variables, kVariableSections[i].name);
        std::wstring reason;
        // A section missing from the file leaves its list empty, which is allowed; the pairing
        // below then expects its partner to be empty too.
        if (section && !ReadSection(section, lists[i], reason)) return fail(reason);
    }
    // Indexes into lists, in the order of kVariableSections. The last three sections have no name
    // here because they are not paired with anything.
    enum { kStates, kRates, kDependentStates, kDependentRates, kLoopIn, kLoopOut, kConstraintIn, kConstraintOut,
           kInitials };
    // Each pair shares its element numbering in the simulator, so both lists need the same shapes
    // in the same order. Two states with one rate fail with "IndependentRates does not pair up
    // with IndependentStates".
    for (auto [a, b] : {std::pair{kStates, kRates}, std::pair{kDependentStates, kDependentRates},
                        std::pair{kLoopIn, kLoopOut}, std::pair{kConstraintIn, kConstraintOut}}) {
        if (!SameShapes(lists[a], lists[b]))
            return fail(std::wstring(kVariableSections[b].name) + L" does not pair up with " +
                        kVariableSections[a].name);
    }
    // The initial values follow the inputs, each named after its input.
    std::vector<const ReadVariable*> inputs;
    // For the dependent part the rate is the input, not the state. The pointers lead into the
    // lists, which must not grow while inputs is used; the initials added below go into a list
    // that inputs does not point at.
    for (int list : {kStates, kDependentRates, kLoopIn, kConstraintIn}) {
        for (const ReadVariable& variable : lists[list]) inputs.push_back(&variable);
    }
    std::vector<ReadVariable>& initials = lists[kInitials];
    // A file without Initials starts from zero: for an input "x" of 2 x 1 an "x_initial" of 2 x 1
    // is made with two zeros.
    if (initials.empty()) {
        for (const ReadVariable* input : inputs) {
            ReadVariable initial = *input;
            initial.name += L"_initial";
            initial.unit = input->unit;
            std::fill(initial.values.begin(), initial.values.end(), 0.0);
            initials.push_back(std::move(initial));
        }
    }
    // Comes before the loop below, which reads both lists with one index.
    if (initials.size() != inputs.size()) return fail(L"Initials does not give one initial value per state");
    for (size_t i = 0; i < inputs.size(); ++i) {
        // Matched by position as well as by name: the right names in another order are refused,
        // because the initial values are laid out in the order of the inputs.
        if (initials[i].name != inputs[i]->name + L"_initial" || initials[i].rows != inputs[i]->rows ||
            initials[i].columns != inputs[i]->columns)
            return fail(L"the initial value of \"" + inputs[i]->name + L"\" is not \"" + inputs[i]->name +
                        L"_initial\" of its shape");
    }

    auto loaded = std::unique_ptr<LoadedModel>(new LoadedModel);
    loaded->path = fullText;
    loaded->name = platform::FileNameToWide(full.filename().string());
    // The model is named without the extension while the loaded name keeps it: "tank.vmx" gives a
    // model "tank" and the name "tank.vmx".
    loaded->host = std::make_unique<HostModel>(platform::Utf8ToWide(full.stem().string()).c_str());
    HostModel& host = *loaded->host;
    if (!host.Valid()) return fail(L"the simulator library cannot make a model");
    // The methods have to exist before the experiment is loaded at the end, as its run
    // specification picks one of them.
    for (const char* key : kMethodKeys) host.Simulator().CreateMethod(key);
    // Sizes the vectors before any variable is declared, since the declared states and rates get
    // their places in them. One size serves both halves of a pair, which the shape check above
    // makes true.
    if (!host.Allocate(TotalSize(lists[kStates]), TotalSize(lists[kDependentStates]), TotalSize(lists[kLoopIn]),
                       TotalSize(lists[kConstraintIn])))
        return fail(L"the model cannot size its states");

    for (size_t i = 0; i < std::size(kVariableSections); ++i) {
        const char letter = kVariableSections[i].letter;
        for (const ReadVariable& variable : lists[i]) {
            double* storage = nullptr;
            if (HostOwned(letter)) {
                // Each variable gets an array of its own, so its address stays the same when
                // loaded->values grows. The arrays have to outlive the model, which is why the
                // destructor drops the model first.
                loaded->values.push_back(std::make_unique<double[]>(static_cast<size_t>(variable.Size())));
                storage = loaded->values.back().get();
            }
            VariableStructure record{};
            record.name = variable.name.c_str();
            record.letter = letter;
            record.rows = variable.rows;
            record.columns = variable.columns;
            // Null for a variable on the simulator's vectors: Declare is expected to fill in the
            // place, and a null still there afterwards means that it was refused.
            record.values = storage;
            record.unit = variable.unit.empty() ? nullptr : variable.unit.c_str();
            // Only the independent states are marked.
            record.interesting = letter == 's' ? 1 : 0;
            host.Declare(record);
            if (!record.values) return fail(L"the model refused the variable \"" + variable.name + L"\"");
            // The file's values: the initial states and the host's values.
            if (letter == 'I' || HostOwned(letter)) {
                // Copied row by row: in a 2 x 3 variable, the last element of the second row is k
                // = 5. Values the file gives in the other sections have been checked for their
                // form but are not written into the model.
                for (int k = 0; k < variable.Size(); ++k) record.values[k] = variable.values[static_cast<size_t>(k)];
            }
        }
    }

    // The blocks, through the library's reader.
    if (const XMLSection* system = ChildSection(compiled, L"ContinuousSystem")) {
        int position = 0;
        while (const XMLSection* section = system->GetNextSection(position)) {
            ++position;
            const ModelBlockSection* block = nullptr;
            for (const ModelBlockSection& known : ModelBlockSections()) {
                // Block names match without regard to case, unlike the variable names checked
                // above.
                if (platform::EqualsNoCase(section->GetNameText(), known.name)) block = &known;
            }
            // An unknown block stops the loading, so a misspelt name cannot drop its instructions
            // unnoticed.
            if (!block) return fail(L"ContinuousSystem holds no block named " + std::wstring(section->GetNameText()));
            const XMLText* text = section->GetTextEntity(0);
            // A block without text goes to the reader as an empty string.
            std::wstring instructions = text && text->GetText() ? text->GetText() : L"";
            // Lines count from the block's first line that is not blank.
            const size_t firstLine = instructions.find_first_not_of(L" \t\r\n");
            const size_t lineStart =
                firstLine == std::wstring::npos ? instructions.size() : instructions.rfind(L'\n', firstLine);
            instructions.erase(0, lineStart == std::wstring::npos ? 0 : lineStart + 1);
            // Filled with zeros, so it reads as an empty string if the reader writes no reason.
            wchar_t reason[1024] = {};
            const int refused =
                ReadModelBlockText(host.Index(), block->code, instructions.c_str(), reason, static_cast<int>(std::size(reason)));
            if (refused < 0) return fail(std::wstring(block->name) + L" cannot be read into the model");
            if (refused > 0)
                return fail(std::wstring(block->name) + L", line " + std::to_wstring(refused) + L": " + reason);
        }
    }

    // The file's tree and its variables are done with: the experiment reads
    // the file again into a tree of its own, and a large model would hold
    // both at once.
    document.Clear();
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    // The pointers in inputs lead into these lists, and those to the sections into the cleared
    // document, so none of them may be used from here on.
    for (std::vector<ReadVariable>& list : lists) std::vector<ReadVariable>().swap(list);

    SetModelFileName(host.Index(), loaded->path.c_str());
    // The default experiment: run specification, values, plots, multiple runs.
    LoadExperiment(host.Index(), loaded->path.c_str());
    // A model counts as loaded once its variables and blocks are in; what LoadExperiment answers
    // does not change that.
    return loaded;
}

}  // namespace host
