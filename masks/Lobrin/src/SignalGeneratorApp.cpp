// The application object.

#include "lobrin/SignalGeneratorApp.h"

#include "lobrin/LobrinExports.h"

namespace lobrin {

// The release function goes in as a pointer, so the shared base class need not know the
// description or editor types.
CSignalGeneratorApp::CSignalGeneratorApp() : masks::GeneratorApp(L"Lobrin", &ReleaseEditorAndDescription) {}

CSignalGeneratorApp::~CSignalGeneratorApp() = default;

CSignalGeneratorApp& TheApp() { return masks::GeneratorAppInstance<CSignalGeneratorApp>(); }

}  // namespace lobrin
