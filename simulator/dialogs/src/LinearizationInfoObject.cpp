#include "dialogs/LinearizationInfoObject.h"

int LinearizationInfoObject::WriteText(std::ostream&, double) { return 1; }

int LinearizationInfoObject::ReadText(std::istream&) { return 1; }

int LinearizationInfoObject::WriteXML(MyString&, int&) { return 1; }

int LinearizationInfoObject::ReadXML(const XMLSection*) { return 1; }
