// The mask-library exports of the motion-profile generator
// (masks/GeneratorExports.h) and the library state behind them. A null text
// handed to a Set export is the empty text.
#pragma once

#include "masks/GeneratorExports.h"

namespace wendrix {

class CSignalGeneratorDescription;
class CSignalGeneratorEditor;

// The library's description, made with its defaults when there is none.
CSignalGeneratorDescription& LibraryDescription();
// The editor of the last ShowEditor; null when there is none.
CSignalGeneratorEditor* LibraryEditor();
// Closes the editor and deletes the description now (ExitInstance).
void ReleaseEditorAndDescription();
// Posts the registered ready message; nothing without a window.
void PostReadyMessage();

}  // namespace wendrix
