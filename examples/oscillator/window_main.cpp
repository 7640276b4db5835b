// The oscillator's curves in a window: the damped oscillator is run through
// a model, and the model's plot panel with position and velocity over time
// is shown in a frame "Oscillator" until the frame is closed.
//
//   veltra-oscillator-window [--png FILE] [--size WxH]
//
// --png writes the frame's picture (as it is shown, painted without a
// display) to FILE and ends. --size gives the frame's size in pixels
// (800x600 without it). Without --png the program needs an X display; with
// none it ends with status 2, saying why.

#include <cstdio>
#include <string>
#include <vector>

#include "OscillatorWindow.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

const char kProgram[] = "veltra-oscillator-window";

void PrintUsage(FILE* to) { std::fprintf(to, "usage: %s [--png FILE] [--size WxH]\n", kProgram); }

int Refuse(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
    PrintUsage(stderr);
    return 2;
}

// "WxH" with both at least 100 and at most 4000 pixels.
bool ReadSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& digits, int* value) {
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *value = std::stoi(digits);
        return *value >= 100 && *value <= 4000;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string png;
    int width = 800, height = 600;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (a == "--png" || a == "--size") {
            if (i + 1 >= args.size()) return Refuse(a + (a == "--png" ? " needs a file name" : " needs WxH"));
            const std::string& value = args[++i];
            if (a == "--png") png = value;
            else if (!ReadSize(value, &width, &height))
                return Refuse("the size " + value + " is not WxH with 100 to 4000 pixels each way");
            continue;
        }
        return Refuse("unknown argument " + a);
    }

    // The picture is the headless one; a window to look at needs a display.
    std::string why;
    if (!png.empty()) {
        platform::ChooseDisplay(platform::DisplayKind::Headless);
    } else if (!platform::ChooseDisplay(platform::DisplayKind::X11, &why)) {
        std::fprintf(stderr, "%s: no X display to show the window on (%s); --png FILE writes its picture instead\n",
                     kProgram, why.c_str());
        return 2;
    }

    oscillator::OscillatorWindow window;
    std::wstring error;
    if (!window.Open(oscillator::Parameters{}, width, height, &error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, platform::WideToUtf8(error).c_str());
        return 1;
    }
    if (!png.empty()) {
        std::string failed;
        if (!window.SavePng(png, &failed)) {
            std::fprintf(stderr, "%s: the picture cannot be written to %s: %s\n", kProgram, png.c_str(),
                         failed.c_str());
            return 1;
        }
        std::printf("the oscillator's window, %dx%d, written to %s\n", width, height, png.c_str());
        return 0;
    }
    window.ShowUntilClosed();
    return 0;
}
