// The application object.

#include "wendrix/SignalGeneratorApp.h"

#include "wendrix/WendrixExports.h"

namespace wendrix {

// This only hands over a pointer to the release function; when it gets called is up to the base
// class.
CSignalGeneratorApp::CSignalGeneratorApp() : masks::GeneratorApp(L"Wendrix", &ReleaseEditorAndDescription) {}

CSignalGeneratorApp::~CSignalGeneratorApp() = default;

CSignalGeneratorApp& TheApp() { return masks::GeneratorAppInstance<CSignalGeneratorApp>(); }

}  // namespace wendrix
