// A GL window: its rectangle in pixels and the viewports that divide it.
// So far this holds what viewports and scenes ask of a window.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"

class GLViewPort;

class GLWindowAndDC {
public:
    GLWindowAndDC() = default;
    // Deletes the viewports, last first.
    virtual ~GLWindowAndDC();
    GLWindowAndDC(const GLWindowAndDC&) = delete;
    GLWindowAndDC& operator=(const GLWindowAndDC&) = delete;

    // The window's stored rectangle in pixels (left, top, right, bottom).
    const MyRect& GetRect() const { return rect; }
    void SetStoredRect(const MyRect& r) { rect = r; }
    // The viewport with that identifier, null when there is none.
    GLViewPort* FindViewPortById(int id) const;
    // The identifier of the first viewport, -1 without one.
    int GetFirstViewPortId() const;
    // The window takes the viewport and deletes it with itself.
    void AddViewPort(GLViewPort* viewPort) { viewPorts.Add(viewPort); }
    const MyArray<GLViewPort*>& GetViewPorts() const { return viewPorts; }

protected:
    MyRect rect{0, 0, 0, 0};
    MyArray<GLViewPort*> viewPorts;
};
