// The generalised Adams-Moulton entry: the implicit variable-step family's
// settings under the key name "GeneralizedAdamsMoulton", and a model check
// that refuses every run (the entry has no integration algorithm).

#include "engine/GeneralizedAdamsMoultonMethod.h"

#include <ostream>

#include "engine/RunSpecText.h"
#include "engine/Simulator.h"
#include "foundation/ToolSettings.h"

GeneralizedAdamsMoulton::GeneralizedAdamsMoulton(Simulator* simulator) : ImplicitVariableStep(simulator) {
    AppendNames(L"Generalized Adams-Moulton", L"GeneralizedAdamsMoulton");
}

int GeneralizedAdamsMoulton::CheckModel() {
    simulator->ReportError(L"Integration method error: the Generalized Adams-Moulton method cannot integrate "
                           L"a model; choose another integration method",
                           -1);
    return 0;
}
