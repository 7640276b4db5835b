// What the document and the view ask of the program's main frame: the
// output log and the refresh of the bars from the active document. Without a
// main frame each does nothing.
//
// Threads: the user-interface thread only.
#pragma once

namespace multibody {

void FrameClearOutput();
void FrameAddOutput(const wchar_t* text);
// The bars shown again for the active document: the model changed, the
// tree's items refreshed, the tree rebuilt.
void FrameUpdateViews(int modelChanged, int refreshItems, int rebuildTree);
// The frame's one-time menu and toolbar setup runs again at its next paint.
void FrameResetMenuSetup();

}  // namespace multibody
