// The oscillator's curves in a window: the oscillator is run through a model
// whose plot panel shows position and velocity over time, and the panel is
// shown as the host shows one, in a frame "Oscillator" given to the model
// (RegisterWindowHandleForPlotPanel) and sized with it (PlotPanelSetBounds).
#pragma once

#include <memory>
#include <string>

#include "Oscillator.h"
#include "platform/types.h"

namespace oscillator {

class OscillatorWindow {
public:
    OscillatorWindow();
    ~OscillatorWindow();
    OscillatorWindow(const OscillatorWindow&) = delete;
    OscillatorWindow& operator=(const OscillatorWindow&) = delete;

    // Runs the oscillator with Runge-Kutta 4 and makes the frame of the size
    // given (hidden) with the panel in it; false with the reason in *error.
    bool Open(const Parameters& p, int width, int height, std::wstring* error);
    HWND Frame() const { return frame; }
    // The frame's picture as a PNG file (written under a temporary name
    // and renamed), shown as on the screen: the frame active, its panel with
    // the keyboard; false with the reason in *error.
    bool SavePng(const std::string& path, std::string* error) const;
    // Shows the frame and handles the thread's messages until it is closed.
    void ShowUntilClosed();

private:
    std::unique_ptr<host::HostModel> host;
    std::unique_ptr<host::ModelBuilder> builder;  // holds the model's values
    HWND frame = nullptr;
    int panel = -1;
};

}  // namespace oscillator
