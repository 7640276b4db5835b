// The workspace, properties and 3D representation bars of the main frame.
#include "multibody/ComponentPropsViewBar.h"
#include "multibody/RepresentationViewBar.h"
#include "multibody/TreeViewBar.h"

IMPLEMENT_DYNAMIC(CTreeViewBar, COXSizeControlBar)
IMPLEMENT_DYNAMIC(CComponentPropsViewBar, COXSizeControlBar)
IMPLEMENT_DYNAMIC(C3DRepresentationViewBar, COXSizeControlBar)

CTreeViewBar::CTreeViewBar() : COXSizeControlBar(0x34) {}
CTreeViewBar::~CTreeViewBar() = default;

void CTreeViewBar::UpdateFromDocument(CDocument* shown, int, int, int) { document = shown; }

CComponentPropsViewBar::CComponentPropsViewBar() : COXSizeControlBar(0x34) {}
CComponentPropsViewBar::~CComponentPropsViewBar() = default;

void CComponentPropsViewBar::UpdateFromDocument(CDocument* shown, int) { document = shown; }

C3DRepresentationViewBar::C3DRepresentationViewBar() : COXSizeControlBar(0x34) {}
C3DRepresentationViewBar::~C3DRepresentationViewBar() = default;

void C3DRepresentationViewBar::UpdateFromDocument(CDocument* shown, int) { document = shown; }
