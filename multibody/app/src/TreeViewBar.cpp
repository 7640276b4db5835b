// The "Workspace" bar: its tab container, the tabs' images and the pages.
#include "multibody/TreeViewBar.h"

IMPLEMENT_DYNAMIC(CTreeViewBar, COXSizeControlBar)

CTreeViewBar::CTreeViewBar() : COXSizeControlBar(0x34) {}
CTreeViewBar::~CTreeViewBar() = default;

void CTreeViewBar::UpdateFromDocument(CDocument* shown, int, int, int) { document = shown; }
