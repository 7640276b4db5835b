// A plot window of veltra-host on the desktop: a top-level frame with a
// caption, sizing edges and the close box, in which the library shows one
// plot panel of a model. Made on the editor's thread, and used there.
//
// The panel fills the client area and follows its size. The caption is the
// panel's name (as the plot tree shows it and renaming changes it). Closing
// the frame (its close box, Alt+F4, the window manager's close) hides the
// plot window as hiding it from a script does; showing it again puts the
// panel back into the frame.
#pragma once

#include <string>

#include "platform/types.h"

namespace host {

class PlotFrame {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The frame of a model's panel, shown at the place of the `order`-th
    // frame (each one a step down and right of the one before).
    PlotFrame(int model, int panel, int order);
    // Destroys the frame (the library's panel window goes with it).
    ~PlotFrame();
    PlotFrame(const PlotFrame&) = delete;
    PlotFrame& operator=(const PlotFrame&) = delete;

    HWND Handle() const { return handle; }
    int Model() const { return model; }
    int Panel() const { return panel; }
    // Shows the frame with the panel in it.
    void Show();
    // Hides the frame; the panel leaves it.
    void Hide();
    // Shows the frame when it is hidden and brings it to the front, active.
    void ToFront();

private:
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The panel placed over the client area.
    void FitPanel();
    // The caption follows the panel's name.
    void FollowName();

    int model;
    int panel;
    HWND handle = nullptr;
    std::wstring caption;
};

}  // namespace host
