// Movies and ray-traced pictures of a model's GL plots, on the model's
// thread from its handlers: the movie recorder reporting through both
// progress dialogs, and the trace with its settings dialog, progress dialog
// 0 and the picture saved where the person chooses.

#include "views/ModelViews.h"

#include <cstdint>
#include <string>

#include "legacy_animation/D3DAviCreator.h"
#include "legacy_animation/ProgressDialogs.h"
#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPictures.h"
#include "scene/GLPlot.h"
#include "scene/RayTracer.h"
#include "scene_dialogs/RaytraceDialog.h"

namespace {

// The picture format of an entry of the bitmap-save filter (PNG, BMP, JPEG,
// GIF in that order); any other entry saves PNG.
platform::ImageFormat FormatOfFilterEntry(DWORD entry) {
    switch (entry) {
    case 2: return platform::ImageFormat::Bmp;
    case 3: return platform::ImageFormat::Jpeg;
    case 4: return platform::ImageFormat::Gif;
    default: return platform::ImageFormat::Png;
    }
}

// The ray-trace settings dialog, modally, opened with the picture size:
// IDOK with the chosen size, antialiasing and depth.
INT_PTR AskRayTraceSettings(int& width, int& height, int& antialias, int& depth) {
    CRaytraceDialog settings(nullptr);
    settings.width = width;
    settings.height = height;
    const INT_PTR result = settings.DoModal();
    width = settings.width;
    height = settings.height;
    antialias = settings.antialias;
    depth = settings.traceDepth;
    return result;
}

// Writes the picture to a temporary name beside the path and renames it, so
// a failure leaves an older file whole.
bool SavePicture(const platform::Image& image, const std::wstring& path, platform::ImageFormat format) {
    std::string bytes, error;
    if (!image.Encode(format, &bytes, &error) ||
        !platform::WriteFileAtomic(platform::WideToFileName(path), bytes, &error)) {
        platform::Log(platform::LogLevel::Warning, "the ray-traced picture was not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace

void ModelViews::RecordMovie(int plotId) {
    const int handle = model.GetPlotManagerIndex();
    Plot* plot = PlotManagerGetGLPlot(handle, plotId);
    PlotManager* manager = GetPlotManager(handle);
    if (!plot || !manager) return;
    const HWND window = plot->GetWindowHandle();
    // The recorder reports through both progress dialogs, made here on the
    // thread that shows them.
    FillProgressDialogs(2);
    const HWND dialog = GetGLPlotDialogWindow();
    const bool hidden = dialog && ::IsWindowVisible(dialog);
    try {
        if (hidden) ::ShowWindow(dialog, SW_HIDE);
        D3DAviCreator recorder(manager, plot, &model, window);
        recorder.CreateMovie();
        if (hidden) ::ShowWindow(dialog, SW_SHOW);
    } catch (...) {
        platform::Log(platform::LogLevel::Error, std::string_view("the movie recording failed"));
    }
}

std::wstring ModelViews::RayTracePlot(int plotId) {
    Plot* plot = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId);
    GLPlot* gl = plot ? static_cast<GLPlot*>(plot->AsGLPlot()) : nullptr;
    if (!gl) return {};
    const HWND window = plot->GetWindowHandle();
    RECT client{};
    if (window) ::GetClientRect(window, &client);
    struct {
        int width, height, antialias = 1, traceDepth = 4;
    } settings{client.right - client.left, client.bottom - client.top};
    if (AskRayTraceSettings(settings.width, settings.height, settings.antialias, settings.traceDepth) != IDOK)
        return {};
    // A picture larger than an image holds is not traced: it could never be
    // kept, and its rows alone could use up the memory.
    if (static_cast<int64_t>(settings.width) * settings.height > platform::Image::kMaxPixels) {
        MessageBox(nullptr, L"Error during raytracing", L"Error", MB_OK | MB_ICONERROR);
        return {};
    }

    FillProgressDialogs(1);
    if (GetProgressDialog(0)) {
        // Beside the plot's frame, its bar at 0 unless it is still cancelled.
        RECT frame{};
        if (HWND parent = window ? ::GetParent(window) : nullptr) ::GetWindowRect(parent, &frame);
        MoveProgressDialog(0, frame.right + 1, frame.top);
        SetProgressDialogPosition(0, 0.0);
        ShowProgressDialog(0, 1);
    }
    std::wstring saved;
    const HWND dialog = GetGLPlotDialogWindow();
    try {
        if (dialog) ::ShowWindow(dialog, SW_HIDE);
        SetRayTraceProgressCallback(0, &SetProgressDialogPosition);
        platform::Image image;
        const int traced = gl->RayTraceToImage(settings.antialias, settings.traceDepth, image, settings.width,
                                               settings.height);
        SetRayTraceProgressCallback(-1, nullptr);
        // A trace stopped by Cancel leaves a part of the picture only: it is
        // not offered for saving.
        const bool cancelled = IsProgressDialogCancelled(0) != 0;
        ShowProgressDialog(0, 0);
        // A trace that failed, or a picture that could not be saved, is
        // reported; a cancelled trace is not.
        bool failed = false;
        if (traced && !cancelled && image.Width() > 0) {
            CFileDialog save(FALSE, L"png", L"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetBitmapSaveFileFilter());
            if (save.DoModal() == IDOK) {
                const std::wstring path = save.GetPathName().GetString();
                if (SavePicture(image, path, FormatOfFilterEntry(save.m_ofn.nFilterIndex)))
                    saved = path;
                else
                    failed = true;
            }
        } else if (!cancelled) {
            failed = true;
        }
        if (dialog) ::ShowWindow(dialog, SW_SHOW);
        if (failed) MessageBox(nullptr, L"Error during raytracing", L"Error", MB_OK | MB_ICONERROR);
    } catch (...) {
        SetRayTraceProgressCallback(-1, nullptr);
        MessageBox(nullptr, L"Error during raytracing", L"Error", MB_OK | MB_ICONERROR);
    }
    return saved;
}
