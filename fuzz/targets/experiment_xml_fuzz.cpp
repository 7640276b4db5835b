// A model's variable lists in the XML form, as an experiment's "Variables"
// (or "CachedParameters") element holds them: read into a model with a few
// declared variables, with and without the run lists. The lists read never
// hold more variables than the text has elements, and what the model writes
// afterwards loads as XML again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "experiments/ExperimentFile.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "model/Model.h"
#include "model/SimulationLock.h"

namespace {

double g_values[8] = {};

// One model, never started; each input starts from the same declarations.
Model& ListsModel() {
    static Model* model = static_cast<Model*>(Model::CreateObject());
    return *model;
}

void Declare(Model& model) {
    model.Variables().AddVariable(MyString(L"p"), 'P', 0, 0, &g_values[0], MyString(L""), MyString(L""), 2, 2);
    model.Variables().AddVariable(MyString(L"s"), 'P', 3, 0, &g_values[4], MyString(L""), MyString(L""));
    model.Variables().AddVariable(MyString(L"x0"), 'I', 0, 0, &g_values[5], MyString(L""), MyString(L""));
    model.Variables().AddVariable(MyString(L"k"), 'k', 1, 0, &g_values[6], MyString(L""), MyString(L""));
    model.Variables().AddVariable(MyString(L"v"), 'V', 0, 0, &g_values[7], MyString(L""), MyString(L""));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    XMLDocument document;
    if (!document.LoadUtf8(input)) return 0;
    XMLSection* root = document.GetRoot();
    int position = 0;
    XMLSection* element = root && root->GetName().IsEmpty() ? root->GetNextSection(position) : root;
    if (!element) return 0;
    Model& model = ListsModel();
    Declare(model);
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    for (bool runLists : {false, true}) {
        ExperimentFile(model).ReadVariableListsXML(element, runLists);
        int count = model.Variables().GetCachedInitialValues().GetCount();
        for (int list = 0; list < kVariableListCount; ++list) count += model.Variables().GetVariableList(list).GetCount();
        if (static_cast<size_t>(count) > size + 8) std::abort();
        MyString written(L"<Variables>\n");
        int depth = 1;
        ExperimentFile(model).WriteVariableListsXML(written, depth, runLists);
        written.AppendWide(L"</Variables>\n");
        XMLDocument again;
        if (!again.LoadString(written.Text())) std::abort();
    }
    lock.Unlock();
    model.Clear(nullptr, 0);
    return 0;
}
