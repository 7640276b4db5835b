#include "dialogs/LinearizationInfoObject.h"

int LinearizationInfoObject::WriteText(std::ostream&, double) { return 1; }

int LinearizationInfoObject::ReadText(std::istream&) { return 1; }
