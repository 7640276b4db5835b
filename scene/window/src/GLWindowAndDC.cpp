#include "scene/GLWindowAndDC.h"

#include "scene/GLViewPort.h"

GLWindowAndDC::~GLWindowAndDC() {
    for (int i = viewPorts.GetCount() - 1; i >= 0; --i)
        delete viewPorts[i];
    viewPorts.RemoveAll();
}

GLViewPort* GLWindowAndDC::FindViewPortById(int id) const {
    for (int i = 0; i < viewPorts.GetCount(); ++i) {
        if (viewPorts[i]->GetId() == id) return viewPorts[i];
    }
    return nullptr;
}

int GLWindowAndDC::GetFirstViewPortId() const { return viewPorts.GetCount() > 0 ? viewPorts[0]->GetId() : -1; }
