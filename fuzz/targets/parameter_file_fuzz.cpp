// Parameter and initial-value files of the older experiment form, read twice
// into a model declared as the host declares one (numeric, text and
// hierarchical parameters, an initial value and two states), as a user loads
// one file after another. The model is made once for the process: the text
// of the text parameter read last stays in its block, which the next read
// replaces.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "platform/text.h"

namespace {

struct ParameterModel {
    ParameterModel() : host((fuzz_support::PrivateHome(), L"pars")) {
        if (!host.Valid() || !host.Allocate(2)) std::abort();
        host.Declare(L"k", 'P', &values[0]);
        host.Declare(L"label", 'P', &values[1], nullptr, kArithmeticString);
        host.Declare(L"sub\\g", 'P', &values[2]);
        host.Declare(L"x_initial", 'I', &values[3]);
        host.Declare(L"x", 's');
        host.Declare(L"y", 's');
        model = GetModelFromIndex(host.Index());
        if (!model) std::abort();
    }
    double values[4] = {};
    host::HostModel host;
    ModelHolder model;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ParameterModel* fuzz = new ParameterModel;
    const std::string path = fuzz_support::WriteInputFile("pars.par", data, size);
    const MyString name(platform::Utf8ToWide(path).c_str());
    ExperimentFile(*fuzz->model).ReadParameterFile(name);
    ExperimentFile(*fuzz->model).ReadParameterFile(name);
    // A text read holds a block of its own, whole and ended.
    if (const char* text = DoubleToCharPointer(fuzz->values[1]))
        if (text[0] != '"') std::abort();
    return 0;
}
