// The movie recorder of a 3D plot.

#include "legacy_animation/D3DAviCreator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "animation/PlaybackClock.h"
#include "animation/VideoTargets.h"
#include "base/SimulatorLanguage.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "model/Model.h"
#include "legacy_animation/ProgressDialogs.h"
#include "model/SimulationLock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/image.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/Run.h"
#include "plot/VariableData.h"
#include "scene/GLPlot.h"
#include "scene/RayTracer.h"
#include "scene_dialogs/AVISettingDialog.h"

namespace {

// The video script's time limit is this base plus a share for each frame, both in milliseconds.
// They are atomic because SetScriptTimeBound writes them without a lock while MakeVideo may read
// them on another thread.
std::atomic<int> g_scriptBaseMs{60000};
std::atomic<int> g_scriptPerFrameMs{1000};
std::mutex g_targetsFileMutex;
std::string g_targetsFile;  // guarded by g_targetsFileMutex

// A MyString can hold a null pointer, and building a standard string from null is undefined, so
// null becomes the empty string here and in Wide.
std::string Utf8(const MyString& text) { return platform::WideToUtf8(text.GetString() ? text.GetString() : L""); }
std::wstring Wide(const MyString& text) { return text.GetString() ? text.GetString() : L""; }


// Null for a null plot and for a plot that has no GLPlot behind it; CreateMovie uses that to turn
// legacy scenes away.
GLPlot* GLPlotOf(Plot* plot) { return plot ? dynamic_cast<GLPlot*>(plot->AsGLPlot()) : nullptr; }

// Lets the ray tracer report into a progress slot: the context is the slot's index, which
// CreateMovie registers as 1. The result is 0 once that dialog is cancelled.
int RayTraceProgress(int context, double fraction) { return SetProgressDialogPosition(context, fraction); }

}  // namespace

D3DAviCreator::D3DAviCreator(PlotManager* manager, Plot* plot, Model* model, HWND window)
    : manager(manager), plot(plot), model(model), window(window) {
    // Without a manager from the caller, the model's own plot manager is used. It may still be
    // null, and ReadTimes then fails.
    if (!this->manager && model) this->manager = ::GetPlotManager(model->GetPlotManagerIndex());
}

// The temporary frame folder is removed here too, because CreateMovie can return after a failed
// frame or a quit message without reaching DeleteFrameFiles.
D3DAviCreator::~D3DAviCreator() {
    delete targets;
    if (!frameFolder.empty()) platform::RemoveFolderTree(platform::WideToFileName(frameFolder));
}

void D3DAviCreator::SetVideoTargetsFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_targetsFileMutex);
    g_targetsFile = path;
}

void D3DAviCreator::SetScriptTimeBound(int baseMs, int perFrameMs) {
    g_scriptBaseMs = baseMs;
    g_scriptPerFrameMs = perFrameMs;
}

// The number of frames expected: one for k = 0, one for each whole step, and one for a remainder
// that ends at the last sample. With 10.01 s at rate 25 and speed-up 1, 250.25 truncates to 250
// and gives 252. It sets the digits and the progress fraction; the recording loop itself stops on
// time, not on this count.
int D3DAviCreator::FrameCount(double length, double rate, double speedUp) {
    // Written as a negation so that NaN, like zero and negative values, falls back to 1.
    if (!(speedUp > 0)) speedUp = 1.0;
    // A count past the largest int (a tiny speed-up, a very long run) is the
    // largest int: converting the quotient would give a negative count.
    constexpr int kMost = std::numeric_limits<int>::max();
    const double steps = std::trunc(length * rate / speedUp);
    // Leaves room for the 2 added below. The negated test also catches NaN and positive infinity,
    // which must not reach the cast.
    if (!(steps < kMost - 2)) return kMost;
    return static_cast<int>(steps) + 2;
}

// Decimal digits of the highest frame number, used to pad the file names so that they sort in
// frame order. For 252 frames log10 gives about 2.4, plus 1 is 3.4, truncated to 3; zero or
// negative counts give 1.
int D3DAviCreator::FrameDigits(int frames) {
    return frames > 0 ? static_cast<int>(std::log10(static_cast<double>(frames)) + 1) : 1;
}

// The time is computed from k and not summed up, so rounding errors do not build up over a long
// movie. The clamp makes the final frame land exactly on the last sample, which is what ends the
// loop in CreateMovie. With t0 = 0, speed-up 2 and rate 25, frame 10 shows 0.8 s.
double D3DAviCreator::FrameTime(double t0, double last, double speedUp, double rate, int k) {
    return std::min(t0 + speedUp * k / rate, last);
}

// Takes the sample times from run 0 of the model's time variable. False means that the manager,
// model, variable or run is missing; a run without samples gives true and an empty list, so
// callers test for both.
bool D3DAviCreator::ReadTimes(std::vector<double>& times) const {
    times.clear();
    if (!manager || !model) return false;
    VariableData* data = manager->FindVariableData(model->GetTimeVariableName().GetString());
    const Run* run = data ? data->GetRun(0) : nullptr;
    if (!run) return false;
    for (int i = 0; i < run->GetCount(); ++i) times.push_back((*run)[i]);
    return true;
}

// Uses the current frame rate and speed-up, so the count is right for a movie only after
// ShowSettingsDialog has stored the person's choices. It is 0 without samples.
int D3DAviCreator::GetNumberOfFrames() const {
    std::vector<double> times;
    if (!ReadTimes(times) || times.empty()) return 0;
    return FrameCount(times.back() - times.front(), frameRate, speedUpFactor);
}

// Runs the settings dialog and copies its result into the members: 1 on OK, 0 when cancelled or
// when there are no times or no plot. The target and profile indexes stored here refer to the list
// loaded here, which MakeVideo uses again.
int D3DAviCreator::ShowSettingsDialog(const std::vector<double>& times) {
    if (times.empty() || !plot) return 0;
    const double duration = times.back() - times.front();
    if (!targets) targets = new VideoTargetList;
    std::string file;
    {
        // The path is copied under the mutex and the lock released before loading, so reading the
        // file never holds up SetVideoTargetsFile.
        std::lock_guard<std::mutex> lock(g_targetsFileMutex);
        file = g_targetsFile;
    }
    targets->Load(file.empty() ? nullptr : file.c_str());
    CAVISettingDialog dialog(nullptr);
    dialog.SetVideoTargets(targets);
    dialog.runLength = duration;
    dialog.duration = duration;
    // The speed-up offered is the member's, which CreateMovie has just taken from the playback
    // clock; the frame rate starts at 25 on each showing.
    dialog.speedUpFactor = speedUpFactor;
    dialog.frameRate = 25.0;
    dialog.raytracing = raytracing;
    dialog.traceDepth = traceDepth;
    dialog.antialias = antialias;
    dialog.sampleCount = static_cast<int>(times.size());
    RECT client{};
    if (window) ::GetClientRect(window, &client);
    dialog.width = client.right - client.left;
    dialog.height = client.bottom - client.top;
    if (model) {
        dialog.modelName = model->GetModelName();
        dialog.experimentFileName = model->GetExperimentFileName();
    }
    // The dialog shows the movie's framing at once (a target or profile
    // chosen, Resize Now): the plot window takes the size, under the lock.
    dialog.resizePlotWindow = [this](int width, int height) {
        if (!window || !plot || width <= 0 || height <= 0) return;
        SimulationLock held;
        // If the lock is not obtained in time the window simply keeps its size; the recording
        // resizes it again later if needed.
        if (!held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        RECT shown{};
        ::GetClientRect(window, &shown);
        // A window that already has this client size is left alone, which saves a redraw.
        if (shown.right - shown.left == width && shown.bottom - shown.top == height) return;
        ::MoveWindow(window, 0, 0, width, height, TRUE);
        plot->SetRect(MyRect(0, 0, width, height), 0);
        plot->DrawToWindow(1);
    };
    if (dialog.DoModal() != IDOK) {
        // The dialog may have resized the plot window before it was cancelled, so the panel's
        // layout is put back here. After OK, CreateMovie does this when it ends.
        LayOutPanel();
        return 0;
    }
    targetIndex = dialog.GetSelectedTarget();
    speedUpFactor = dialog.speedUpFactor > 0 ? dialog.speedUpFactor : 1.0;
    frameRate = dialog.frameRate > 0 ? dialog.frameRate : 25.0;
    profileIndex = dialog.profileIndex;
    frameWidth = dialog.width;
    frameHeight = dialog.height;
    videoName = dialog.fileName;
    outputFolder = dialog.outputFolder;
    resize = 0;
    keepFrames = 0;
    // A negative profile index takes the dialog's own size; a profile replaces the size and the
    // frame rate with its own. Without a target, or with an index that finds no profile, resize
    // stays 0 and the window is recorded at the size it has.
    if (VideoTarget* target = targets->GetTarget(targetIndex)) {
        if (profileIndex < 0) {
            resize = 1;
        } else if (VideoProfile* profile = target->GetProfile(profileIndex)) {
            frameWidth = profile->GetWidth();
            frameHeight = profile->GetHeight();
            resize = 1;
            frameRate = FrameRateOfText(profile->GetFrameRateText().GetString(), frameRate);
        }
        // Decides where the frames go, the output folder or a temporary one, and whether
        // DeleteFrameFiles removes them.
        keepFrames = target->GetKeepFrames();
    }
    raytracing = dialog.raytracing;
    traceDepth = dialog.traceDepth;
    antialias = dialog.antialias;
    return 1;
}

// RenderToImage is given no size, so a rendered movie gets its size from the plot window. Ray
// tracing receives the width and height directly and needs no resizing.
void D3DAviCreator::ResizePlotWindow() {
    if (!resize || raytracing || !window || frameWidth <= 0 || frameHeight <= 0) return;
    ::MoveWindow(window, 0, 0, frameWidth, frameHeight, TRUE);
    if (plot) plot->SetRect(MyRect(0, 0, frameWidth, frameHeight), 0);
}

// Setting the panel's present tiling again makes it lay out its plots, which undoes the movie size
// given to one of them. Nothing happens for a plot that is not a GLPlot or has no panel.
void D3DAviCreator::LayOutPanel() {
    PlotPanel* panel = GLPlotOf(plot) ? plot->GetPlotPanel() : nullptr;
    if (!panel) return;
    panel->SetTiling(panel->GetTiling(), 1);
    panel->Draw();
}

// Asks for the settings, records each frame as a PNG and hands the files to MakeVideo. The result
// is 1 once the loop has ended, even if it was cancelled or no video came of it; it is 0 when
// recording never began, a frame could not be captured or saved, or a quit message arrived.
int D3DAviCreator::CreateMovie() {
    if (plot && !GLPlotOf(plot)) {
        // A legacy scene is not drawn: its frames would all be blank.
        ::MessageBox(nullptr,
                      SimulatorMessage(L"LegacySceneMovieNotRecorded",
                                       L"Movies are recorded of 3D animation plots only: this scene is not drawn.")
                          .c_str(),
                      SimulatorMessage(L"IDS_VELTRA_MESSAGE", L"Veltra Message").c_str(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    GLPlot* gl = GLPlotOf(plot);
    if (!gl || !model) return 0;
    {
        // The clock is changed under the simulation lock (the playback dialog).
        SimulationLock held;
        // Without the lock or a clock, the speed-up keeps its earlier value.
        if (held.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit))
            if (PlaybackClock* clock = model->Replay().GetClock())
                speedUpFactor = clock->GetSpeed() > 0 ? clock->GetSpeed() : 1.0;
    }
    std::vector<double> times;
    if (!ReadTimes(times) || times.empty()) return 0;
    if (!ShowSettingsDialog(times)) return 0;
    // The dialog may have given the plot window the movie's size: on every
    // way out from here the panel lays its plots out again.
    struct PanelLayout {
        D3DAviCreator* creator;
        ~PanelLayout() { creator->LayOutPanel(); }
    } layOut{this};
    // This .avi path serves only to create the output folders; the script's keywords carry the
    // folder and the video name separately.
    const std::wstring videoPath = PathInFolder(Wide(outputFolder), Wide(videoName) + L".avi");
    if (!CreateDirectoriesOfPath(videoPath.c_str())) {
        // Nothing is recorded; the person is told why.
        model->GetLog().LogError(
            (L"The movie's output directory " + Wide(outputFolder) + L" cannot be made: no movie is recorded.").c_str());
        return 0;
    }
    if (!keepFrames) {
        frameFolder = platform::FileNameToWide(platform::CreateTemporaryFolder("veltra-movie-"));
        if (frameFolder.empty()) return 0;
    }
    {
        SimulationLock* lock = model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE);
        ResizePlotWindow();
        if (lock) Model::UnlockSimulation(lock);
    }
    // At least 1, because the progress fraction divides by it.
    const int frames = std::max(1, GetNumberOfFrames());
    const int digits = FrameDigits(frames);
    const double t0 = times.front(), last = times.back();
    const int n = static_cast<int>(times.size());

    SetProgressDialogPosition(0, 0.0);
    RECT frame{};
    // The progress windows go just right of the plot's parent window, the ray trace one 60 pixels
    // lower. Without a parent the rectangle stays zero and they start at x = 1.
    if (HWND parent = window ? ::GetParent(window) : nullptr) ::GetWindowRect(parent, &frame);
    MoveProgressDialog(0, frame.right + 1, frame.top);
    if (raytracing) MoveProgressDialog(1, frame.right + 1, frame.top + 60);
    ShowProgressDialog(0, 1);
    if (raytracing) ShowProgressDialog(1, 1);
    // Every way out after the dialogs are shown must call this, or they stay on screen, topmost.
    auto hideProgress = [&] {
        ShowProgressDialog(0, 0);
        if (raytracing) ShowProgressDialog(1, 0);
    };

    frameCounter = 0;
    int cancelled = 0;
    const std::wstring folder = keepFrames ? Wide(outputFolder) : frameFolder;
    platform::Image image;
    try {
        // The sample index only moves forward, since frame times never fall, so the whole
        // recording walks the samples once.
        int s = 0;
        // The frame numbers stop at the largest int.
        for (int k = 0; k < std::numeric_limits<int>::max(); ++k) {
            const double t = FrameTime(t0, last, speedUpFactor, frameRate, k);
            // The sample at or before t and the fraction to the next one.
            while (s + 1 < n && times[static_cast<size_t>(s) + 1] <= t) ++s;
            const double span = s + 1 < n ? times[static_cast<size_t>(s) + 1] - times[static_cast<size_t>(s)] : 0.0;
            // With samples at 0.0, 0.1 and 0.2 and t = 0.12, s is 1 and the fraction is 0.2. At
            // the last sample there is no next one, so the span and the fraction are 0.
            const double fraction = span > 0 ? (t - times[static_cast<size_t>(s)]) / span : 0.0;
            // A plot that refuses the sample ends the loop without cancelling: the frames saved so
            // far still go to MakeVideo.
            if (gl->SetSampleAndTime(0, s, fraction) != 1) break;
            if (IsProgressDialogCancelled(0) || !SetProgressDialogPosition(0, static_cast<double>(k) / frames)) {
                cancelled = 1;
                break;
            }
            MSG message;
            // One waiting message is handled per frame, so that windows of this thread, such as
            // the progress dialog with its Cancel, can respond during the recording.
            if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // The quit message was taken from the queue, so it is posted again for the outer
                // message loop. Frames in the temporary folder are left to the destructor.
                if (message.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(message.wParam));
                    hideProgress();
                    return 0;
                }
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            if (frameCounter == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int captured = 0;
            if (raytracing) {
                // The callback is registered just around this trace, with slot 1 as its context,
                // and taken away afterwards so that other ray traces do not move this dialog.
                SetRayTraceProgressCallback(1, &RayTraceProgress);
                captured = gl->RayTraceToImage(antialias, traceDepth, image, frameWidth, frameHeight);
                SetRayTraceProgressCallback(-1, nullptr);
                // A trace stopped by its Cancel holds a part of the picture
                // only: the recording is cancelled.
                if (IsProgressDialogCancelled(1)) {
                    cancelled = 1;
                    break;
                }
            } else {
                captured = gl->RenderToImage(image);
            }
            // Numbers start at 1 and are padded with zeros: with 3 digits, the seventh frame's
            // name ends in 007.png.
            const std::wstring name = Wide(videoName) + platform::FormatW(L"%0*d.png", digits, frameCounter + 1);
            const std::wstring path = PathInFolder(folder, name);
            std::string error;
            if (!captured || !image.Save(platform::WideToFileName(path), platform::ImageFormat::Png, &error)) {
                model->GetLog().LogInformation(SimulatorMessage(L"IDS_EXCEPTION_WRITING_AVI_FILE",
                                                       L"Exception Raised: Unknown exception during writing Avi file")
                                          .c_str());
                hideProgress();
                return 0;
            }
            // Added only after the save succeeded, so the list given to the video script names no
            // frame that failed.
            frameFiles.push_back(path);
            ++frameCounter;
            // Tested after the capture, so the run's final state is recorded as well.
            if (t >= last) break;
        }
    } catch (const std::wstring& text) {
        model->GetLog().LogError(text.c_str());
    } catch (...) {
        model->GetLog().LogInformation(
            SimulatorMessage(L"IDS_EXCEPTION_WRITING_AVI_FILE", L"Exception Raised: Unknown exception during writing Avi file")
                .c_str());
    }
    // Hidden before MakeVideo, which waits for the video script and may take minutes.
    hideProgress();
    MakeVideo(cancelled);
    return 1;
}

// Turns the saved frames into a video: it writes the frame list and the filled-in templates to the
// output folder, runs the target's script there and then deletes temporary frames. The result is 1
// also after a cancel or a failed script, which is only logged; 0 means no profile, no output
// folder or no frame list.
int D3DAviCreator::MakeVideo(int cancelled) {
    VideoTarget* target = targets && targetIndex >= 0 ? targets->GetTarget(targetIndex) : nullptr;
    VideoProfile* profile = target && profileIndex >= 0 ? target->GetProfile(profileIndex) : nullptr;
    // Without a profile there is nothing to encode: the frames themselves are the result if the
    // target keeps them, otherwise they are deleted.
    if (cancelled || !profile) {
        DeleteFrameFiles();
        return cancelled ? 1 : 0;
    }
    MyString folder(outputFolder);
    if (!DirectoryExists(folder.GetString()) && !CreateDirectoryRecursive(folder)) {
        DeleteFrameFiles();
        return 0;
    }
    const std::wstring out = Wide(outputFolder);
    // The list of frames, one full path a line (CR LF), in the bytes that
    // open each file.
    const std::wstring listName = Wide(videoName) + L"_list.txt";
    std::string list, error;
    for (const std::wstring& frame : frameFiles) list += platform::WideToFileName(frame) + "\r\n";
    if (!platform::WriteFileAtomic(platform::WideToFileName(PathInFolder(out, listName)), list, &error)) {
        // The frames go without a movie; the person is told why.
        model->GetLog().LogError(platform::Utf8ToWide("The list of frames " + platform::WideToUtf8(PathInFolder(out, listName)) +
                                                      " cannot be written (" + error + "): no movie is made.")
                                     .c_str());
        DeleteFrameFiles();
        return 0;
    }
    // The templates are looked up in the target's input folder, else beside
    // the targets file.
    MyString input(target->GetInputDir());
    // An empty input folder means the folder of the targets file; a name that is not found as it
    // stands is joined to that folder.
    if (input.IsEmpty() || !DirectoryExists(input.GetString())) {
        MyString beside;
        GetPathDirectory(targets->GetFileName().GetString(), beside, 0);
        std::wstring base = Wide(beside);
        if (!input.IsEmpty()) base = PathInFolder(base, Wide(input));
        input = MyString(base.c_str());
    }
    MyString installation;
    GetInstallationDirectory(installation);
    // This array holds the keywords made here, while the keywords array below only borrows
    // pointers to them and to those of the target and profile. It must not be used after any of
    // these is gone.
    MyDeepDeleteArray<keywordStruct*> own;
    auto add = [&own](const wchar_t* name, const std::wstring& value) { own.Add(new keywordStruct(name, value.c_str())); };
    add(L"INPUT_LIST_FILE", listName);
    add(L"INPUT_DIR", Wide(input));
    add(L"OUTPUT_DIR", out);
    add(L"OUTPUT_VIDEO_NAME", Wide(videoName));
    add(L"PROFILE_NAME", Wide(profile->GetName()));
    add(L"WIDTH", platform::FormatW(L"%d", profile->GetWidth()));
    add(L"HEIGHT", platform::FormatW(L"%d", profile->GetHeight()));
    // The profile's rate is passed on as its own text, not as the number parsed from it for the
    // recording.
    add(L"FPS", Wide(profile->GetFrameRateText()));
    add(L"VELTRA_DIR", Wide(installation));
    MyArray<keywordStruct*> keywords;
    for (int i = 0; i < own.GetCount(); ++i) keywords.Add(own[i]);
    for (int i = 0; i < target->GetKeywords().GetCount(); ++i) keywords.Add(target->GetKeywords()[i]);
    for (int i = 0; i < profile->GetKeywords().GetCount(); ++i) keywords.Add(profile->GetKeywords()[i]);

    MyString script;
    // The script and the other templates must all be written before the script runs, since it may
    // read them.
    WriteVideoTemplateFile(target->GetScript(), input, outputFolder, keywords, script);
    for (int i = 0; i < target->GetTemplateFiles().GetCount(); ++i) {
        MyString written;
        if (const MyString* name = target->GetTemplateFiles()[i])
            WriteVideoTemplateFile(*name, input, outputFolder, keywords, written);
    }
    // The script's path is set even when writing it failed, so the file itself is checked too.
    if (!script.IsEmpty() && FileExists(script.GetString())) {
        // The script's path is an argument of the shell, never part of a
        // command line; it runs in the output folder, with a bound on its time
        // that ends the encoder it started as well.
        platform::ProcessOptions options;
        options.arguments = {"/bin/sh", platform::WideToFileName(Wide(script))};
        options.folder = platform::WideToFileName(out);
        options.ownProcessGroup = true;
        // With the default bounds, 250 frames allow 60000 + 250 x 1000 = 310000 ms, or 310 s.
        const int bound = g_scriptBaseMs.load() + g_scriptPerFrameMs.load() * static_cast<int>(frameFiles.size());
        const platform::ProcessResult result = platform::RunProcess(options, bound);
        if (!result.Succeeded()) {
            std::string what;
            switch (result.outcome) {
                case platform::ProcessResult::Outcome::NotStarted: what = "did not start: " + result.startError; break;
                case platform::ProcessResult::Outcome::Exited:
                    what = "ended with status " + std::to_string(result.code);
                    break;
                case platform::ProcessResult::Outcome::Signalled:
                    what = "was ended by signal " + std::to_string(result.code);
                    break;
                case platform::ProcessResult::Outcome::TimedOut:
                    what = "ran past " + std::to_string(bound / 1000) + " s and was ended";
                    break;
            }
            std::string tail = result.errorOutput;
            // Only the last 400 bytes of the error output are logged, as a failing program usually
            // reports its reason at the end.
            if (tail.size() > 400) tail = tail.substr(tail.size() - 400);
            const std::string text = "The video script " + Utf8(script) + " " + what + (tail.empty() ? "" : ": " + tail);
            model->GetLog().LogError(platform::Utf8ToWide(text).c_str());
        }
    }
    // The script reads the frames through the list, so they may go only now that it has ended.
    DeleteFrameFiles();
    return 1;
}

// Does nothing when frames are kept. Otherwise the list and folder name are cleared with the
// files, so a second call, or the destructor, finds nothing left to delete.
void D3DAviCreator::DeleteFrameFiles() {
    if (keepFrames) return;
    for (const std::wstring& frame : frameFiles) ::DeleteFileW(frame.c_str());
    frameFiles.clear();
    if (!frameFolder.empty()) {
        platform::RemoveFolderTree(platform::WideToFileName(frameFolder));
        frameFolder.clear();
    }
}

// Fills in one template and writes it to the output folder under its own file name. The result is
// 1 only when the file was written. The written path is left untouched when the name is empty or
// no template is found, but is already set when the write itself fails.
int WriteVideoTemplateFile(const MyString& templateName, const MyString& inputFolder, const MyString& outputFolder,
                           const MyArray<keywordStruct*>& keywords, MyString& written) {
    if (templateName.IsEmpty()) return 0;
    MyString name;
    ReplaceKeywords(templateName, name, keywords, 0);
    std::wstring path = Wide(name);
    // The name is tried as it stands first, then inside the input folder.
    if (!FileExists(path.c_str()) && !inputFolder.IsEmpty()) path = PathInFolder(Wide(inputFolder), path);
    if (!FileExists(path.c_str())) return 0;
    MyString text;
    if (ReadTextFile(path.c_str(), text, 2)) {
        // Preprocessing comes before replacement, so it works on the text while its keywords are
        // still in place.
        PreprocessText(text, keywords);
        MyString replaced;
        ReplaceKeywords(text, replaced, keywords, 0);
        text = replaced;
    }
    MyString fileName;
    // Only the file name is kept, so a template from a subfolder still lands directly in the
    // output folder.
    GetPathFileName(path.c_str(), fileName);
    const std::wstring target = PathInFolder(Wide(outputFolder), Wide(fileName));
    written = MyString(target.c_str());
    // The folders the tokens named keep the bytes that open them, so that a
    // script finds them.
    return platform::WriteFileAtomic(platform::WideToFileName(target), platform::WideToFileName(Wide(text))) ? 1 : 0;
}
