// Movies and ray-traced pictures of a model's GL plots: the requests post to
// the model thread, whose handlers have the model's windows record the movie
// or trace the picture, and open a saved picture with the desktop's handler.

#include <string>

#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "platform/shellapi.h"

int ModelAnimations::CreateMovieFrom3DPlot(int plotId) {
    return model.PostWithRetries(ModelMessageId(ModelMessage::CreateAnimationVideo), static_cast<WPARAM>(plotId), 0, 0) ? 1
                                                                                                               : 0;
}

void ModelAnimations::RaytracePlot(int plotId) {
    model.PostWithRetries(ModelMessageId(ModelMessage::RayTraceScenery), static_cast<WPARAM>(plotId), 0, 0);
}

MyString ModelAnimations::GetLastRayTracePicture() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return lastRayTracePicture;
}

void ModelAnimations::OnCreateAnimationVideo(WPARAM wParam, LPARAM) {
    model.Windows().RecordMovie(static_cast<int>(wParam));
}

void ModelAnimations::OnRayTraceScenery(WPARAM wParam, LPARAM) {
    const std::wstring saved = model.Windows().RayTracePlot(static_cast<int>(wParam));
    if (saved.empty()) return;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        lastRayTracePicture = MyString(saved.c_str());
    }
    ::ShellExecuteW(nullptr, L"open", saved.c_str(), nullptr, nullptr, SW_SHOW);
}
