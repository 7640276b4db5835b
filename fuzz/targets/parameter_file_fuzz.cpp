// Parameter and initial-value files of the older experiment form, read into a
// model declared as the host declares one (numeric, matrix and text
// parameters, initial values and two states), twice over, as a user loads
// one file after another. The model goes with its text blocks after each
// input, so the leak check at exit sees every block given back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrivateHome();
    const std::string path = fuzz_support::WriteInputFile("pars.par", data, size);
    double values[8] = {};
    {
        host::HostModel host(L"pars");
        if (!host.Valid() || !host.Allocate(2)) std::abort();
        host.Declare(L"k", 'P', &values[0]);
        host.Declare(L"label", 'P', &values[1], nullptr, kArithmeticString);
        host.Declare(L"sub\\g", 'P', &values[2]);
        host.Declare(L"x_initial", 'I', &values[3]);
        host.Declare(L"x", 's');
        host.Declare(L"y", 's');
        ModelHolder model = GetModelFromIndex(host.Index());
        if (!model) std::abort();
        const MyString name(platform::Utf8ToWide(path).c_str());
        model->ReadParameterFile(name);
        model->ReadParameterFile(name);
        // A text read holds a block of its own, whole and ended.
        if (const char* text = DoubleToCharPointer(values[1]))
            if (text[0] != '"') std::abort();
        host.ClearModel();
    }
    ReleaseCharPointerFromDoubleAndClear(&values[1]);
    return 0;
}
