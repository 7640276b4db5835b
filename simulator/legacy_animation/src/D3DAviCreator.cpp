// The movie recorder of a 3D plot.

#include "legacy_animation/D3DAviCreator.h"

#include "platform/log.h"

D3DAviCreator::D3DAviCreator(PlotManager* manager, Plot* plot, Model* model, HWND window)
    : manager(manager), plot(plot), model(model), window(window) {}

int D3DAviCreator::CreateMovie() {
    platform::Log(platform::LogLevel::Warning, std::string_view("Movie recording: no video target is available; nothing was recorded."));
    return 0;
}
