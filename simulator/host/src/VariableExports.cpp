// The exports that declare a model's storage and variables.

#include "host/VariableExports.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/OperandLists.h"
#include "engine/SimulationVariable.h"
#include "engine/Simulator.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "views/ModelViews.h"

// Lets a host set up a model: reserve states, declare variables over its own or the model's
// storage, load instruction text into a block, and manage modes, favourites and stored runs. Most
// exports only pass the request to the model through WithModel. ReadModelBlockText does real work:
// it builds operand lists over the declared variables and feeds the text to the simulator line by
// line, so the variables it mentions have to be declared first. Texts are returned in the thread's
// buffers.
int ModelAllocateStatesAndRates(int index, int independentStates, int dependentStates, int algebraicLoopVariables,
                                int constraintVariables) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Variables().ModelAllocateStatesAndRates(independentStates, dependentStates, algebraicLoopVariables,
                                                 constraintVariables);
    });
}

int ModelAllocateDiscreteStatesAndRates(int index, int discreteIndex, int count) {
    return WithModel(index, 0, [&](Model& model) {
        return model.Variables().ModelAllocateDiscreteStatesAndRates(discreteIndex, count);
    });
}

double* AddVariable(int index, const wchar_t* name, char letter, int arithmeticType, double* storage,
                    int interesting, const wchar_t* unit, const wchar_t* description) {
    // A type outside the known range is treated as real and not refused, so the caller gets no
    // sign of the change.
    if (arithmeticType < kArithmeticReal || arithmeticType > kArithmeticString) arithmeticType = kArithmeticReal;
    return WithModel(index, static_cast<double*>(nullptr), [&](Model& model) {
        // Any non-zero interesting is stored as 1, so 5 and -1 both count as set. The arguments
        // swap places here: interesting goes before storage.
        return model.Variables().AddVariable(MyString(name), letter, arithmeticType, interesting ? 1 : 0, storage,
                                 MyString(unit), MyString(description));
    });
}

void AddVariableStructure(int index, VariableStructure* record) {
    WithModel(index, [&](Model& model) { model.Variables().AddVariableStructure(record); });
}

namespace {

// The operand lists of the model's variables: for each variable letter, one
// record over each declared variable's storage (null for one without), made
// by the simulator and owned by it; a variable whose record an earlier read
// made keeps it. The U list stays empty, so that U tokens name temporaries
// of the simulator's variable table.
void FillModelOperandLists(const Model& model, Simulator& simulator, OperandLists& lists) {
    std::vector<Simulator::HostStorage> wanted;
    std::vector<SimulationVariable*> records;
    // Starts after kStrings, so the lists up to and including that position are left as they were
    // constructed.
    for (int position = OperandLists::kStrings + 1; position < OperandLists::kCount; ++position) {
        const int list = ModelVariables::ListOfLetter(static_cast<char>(OperandLists::LetterOfPosition(position)), nullptr);
        // A letter without a variable list of the model is skipped, and its operand list stays
        // empty.
        if (list < 0) continue;
        const VariableList& variables = model.Variables().GetVariableList(list);
        // Resets the entries to empty storage at the full count, so positions match the model's
        // list. If the second of three variables has no storage, entry 1 stays empty and the third
        // is still found at 2.
        wanted.assign(static_cast<size_t>(variables.GetCount()), Simulator::HostStorage{});
        for (int i = 0; i < variables.GetCount(); ++i) {
            const Variable* variable = variables[i];
            if (variable && variable->GetValueStorage())
                wanted[static_cast<size_t>(i)] = {variable->GetValueStorage(), variable->rows, variable->columns};
        }
        simulator.AddSharedVariableReferences(wanted, records);
        for (SimulationVariable* record : records) lists[position].Add(record);
    }
}

void CopyMessage(const std::wstring& text, wchar_t* message, int capacity) {
    if (!message || capacity <= 0) return;
    // Keeps one place for the closing null: a capacity of 8 cuts "the instruction was refused" to
    // the 7 characters "the ins", with the null at 7.
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::wmemcpy(message, text.c_str(), n);
    message[n] = 0;
}

}  // namespace

// Returns 0 when all lines were taken, the number of the first refused line counted from 1, or -1
// when reading could not begin. Lines taken before a refused one are not removed from the block
// again.
int ReadModelBlockText(int index, int block, const wchar_t* text, wchar_t* message, int capacity) {
    // Done before the checks, so that a return of -1 leaves an empty message and not the caller's
    // old text.
    CopyMessage(L"", message, capacity);
    if (!text || block < kContinuousInitialBlock || block > kContinuousAlgebraicBlock) return -1;
    return WithModel(index, -1, [&](Model& model) {
        SimulationLock lock;
        // The busy test comes after the lock is obtained, so its answer is taken while the lock is
        // held. The lock is a local of this lambda and covers the whole reading below.
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || model.IsBusy()) return -1;
        return model.WithSimulator(-1, [&](Simulator& simulator) {
            InstructionBlock* target = simulator.GetContinuousSystem()->GetBlock(block);
            if (!target) return -1;
            OperandLists lists;
            FillModelOperandLists(model, simulator, lists);
            // The simulator reports a refusal to the model's log; its text is
            // kept for the caller while the lines are read.
            ModelLog& log = model.GetLog();
            // The log's setting is remembered and put back after the loop. A refused line ends the
            // loop by its condition and not by a return, so the setting is restored in that case
            // too.
            const int keep = log.GetKeepRunMessages();
            log.SetKeepRunMessages(1);
            // Errors may already be in the log; only growth beyond this count is blamed on the
            // text being read.
            const size_t errorsBefore = log.GetRunErrors().size();
            int refused = 0;
            const std::wstring all(text);
            int line = 0;
            // For "a" and "b" with a newline between them, start goes 0, 2, 4 and the loop stops
            // as 4 exceeds the size 3. A closing newline yields one more, empty line, which is
            // skipped.
            for (size_t start = 0; start <= all.size() && !refused;) {
                size_t end = all.find(L'\n', start);
                if (end == std::wstring::npos) end = all.size();
                std::wstring one = all.substr(start, end - start);
                start = end + 1;
                // Counted before blank lines are skipped, so the number returned matches the line
                // in the caller's text.
                ++line;
                // Removes the carriage return of a Windows line ending, which would otherwise
                // reach the simulator and make an empty line look filled.
                if (!one.empty() && one.back() == L'\r') one.pop_back();
                const size_t first = one.find_first_not_of(L" \t");
                if (first == std::wstring::npos) continue;
                // Success is judged by the block's growth, so the count has to be taken just
                // before the line is read.
                const int countBefore = target->GetCount();
                target->ReadText(one.c_str(), lists);
                // A constraint goes to the simulator's solver, not into the block.
                const bool constraint = one.compare(first, 10, L"constraint") == 0;
                // An ordinary line counts as taken only if it added to the block. A constraint
                // adds nothing there, so for it the absence of a new run error is enough.
                if (target->GetCount() > countBefore || (constraint && log.GetRunErrors().size() == errorsBefore))
                    continue;
                refused = line;
                const std::vector<MyString> errors = log.GetRunErrors();
                // The last error is used only if the log has grown; otherwise it would be an older
                // message that has nothing to do with this line.
                CopyMessage(errors.size() > errorsBefore ? std::wstring(errors.back().Text())
                                                                            : std::wstring(L"the instruction was refused"),
                            message, capacity);
            }
            log.SetKeepRunMessages(keep);
            return refused;
        });
    });
}

void SetModelNotInitialized(int index) {
    WithModel(index, [&](Model& model) { model.SetNotInitialized(); });
}

void SetUpdateAfterNPoints(int index, int n) {
    WithModel(index, [&](Model& model) { model.Settings().SetUpdateAfterNPoints(n); });
}

void AddAliasVariableName(int index, const wchar_t* name, const wchar_t* alias, int flag) {
    if (!name || !alias) return;
    WithModel(index,
              [&](Model& model) { model.Variables().AddAliasVariableName(MyString(name), MyString(alias), flag); });
}

// The name comes before the index here and in the two probe exports, the reverse of the other
// exports.
void AddVariableToFavorites(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToFavorites(MyString(name)); });
}

void AddVariableToInputProbes(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToInputProbes(MyString(name)); });
}

void AddVariableToOutputProbes(const wchar_t* name, int index) {
    if (!name) return;
    WithModel(index, [&](Model& model) { model.Variables().AddVariableToOutputProbes(MyString(name)); });
}

// The name is a local, so ReturnName copies it into the thread's name buffer.
// GetNthFavoriteParameter uses the same buffer, so a caller must copy one result before asking for
// the next.
const wchar_t* GetNthFavoriteVariable(int index, int n) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        model.Variables().GetEntryName(kFavoriteVariables, n, name);
        return ReturnName(name);
    });
}

const wchar_t* GetNthFavoriteParameter(int index, int n) {
    return WithModel<const wchar_t*>(index, nullptr, [&](Model& model) -> const wchar_t* {
        MyString name;
        model.Variables().GetEntryName(kFavoriteParameters, n, name);
        return ReturnName(name);
    });
}

void ClearModelVariables(int index) {
    WithModel(index, [&](Model& model) { model.Variables().ClearModelVariables(); });
}

void ReconnectSavedInformation(int index) {
    WithModel(index, [&](Model& model) { model.Variables().ReconnectSavedInformation(); });
}

int GetInWarpMode(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.GetInWarpMode(); });
}

void SetWarpMode(int index, int warp) {
    WithModel(index, [&](Model& model) { model.SetWarpMode(warp); });
}

int GetFastMode(int index) {
    return WithModel(index, 0, [&](Model& model) { return model.GetFastMode(); });
}

void SetFastMode(int index, int fast) {
    WithModel(index, [&](Model& model) { model.SetFastMode(fast); });
}

void CacheInstructions(int index) {
    WithModel(index, [&](Model& model) { model.CacheInstructions(); });
}

void RestoreInstructions(int index) {
    WithModel(index, [&](Model& model) { model.RestoreInstructions(); });
}

void CopyStatesToInitials(int index) {
    WithModel(index, [&](Model& model) { model.CopyStatesToInitials(); });
}

void AddGDIPlusImageForNode(int index, const wchar_t* nodeName, int side, unsigned char* pixels) {
    WithModel(index, [&](Model& model) {
        // A model may have no views, in which case the image is dropped without notice. The 32 is
        // fixed here, so the caller's pixels have to suit it.
        if (ModelViews* views = ViewsOf(model)) views->AddGDIPlusImageForNode(MyString(nodeName), side, 32, pixels);
    });
}

void CreateNewRun(int index) {
    WithModel(index, [&](Model& model) { model.StoredRuns().CreateNewRun(); });
}

void ClearLastRun(int index) {
    WithModel(index, [&](Model& model) { model.StoredRuns().ClearLastRun(); });
}

void ClearPreviousRuns(int index) {
    WithModel(index, [&](Model& model) { model.StoredRuns().ClearPreviousRuns(); });
}

void ClearAllRuns(int index) {
    WithModel(index, [&](Model& model) { model.StoredRuns().ClearAllRuns(); });
}
