// The movie recorder of a 3D plot: asks for the movie's settings, renders
// (or ray-traces) one picture per frame with the progress dialogs, saves the
// frames as numbered PNG files and hands them to a video target: the
// target's script and template files are written into the output folder with
// the recording's values filled in, and the script is run with /bin/sh in
// that folder. Made on the model's thread for one recording of one plot, and
// deleted after it.
//
// Frame k shows the time min(t0 + speed-up x k / frame rate, t[N-1]); the
// recording ends after the frame that shows t[N-1]. Frames that the target
// does not keep go to a private folder made for the recording, which goes
// with them.
//
// Only GL plots are recorded: a legacy scene is not drawn, so its recording
// shows a message and writes nothing.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/TemplatePreprocessor.h"
#include "platform/export.h"
#include "platform/types.h"

class Model;
class Plot;
class PlotManager;
class VideoTargetList;

class VELTRA_EXPORT D3DAviCreator {
public:
    // Without a manager the model's own is taken.
    D3DAviCreator(PlotManager* manager, Plot* plot, Model* model, HWND window);
    ~D3DAviCreator();
    D3DAviCreator(const D3DAviCreator&) = delete;
    D3DAviCreator& operator=(const D3DAviCreator&) = delete;

    // The whole recording: settings, frames, video. 1 when the frame loop
    // ran (to its end or cancelled); 0 when nothing was recorded or the
    // recording broke off.
    int CreateMovie();

    // The frames of a run of that length: int(length x rate / speed-up) + 2,
    // at most the largest int, the estimate that sizes the frame numbers;
    // and the digits of numbers up to it.
    static int FrameCount(double length, double frameRate, double speedUp);
    static int FrameDigits(int frames);
    // The time frame k shows.
    static double FrameTime(double t0, double last, double speedUp, double frameRate, int k);

    // The bound on the target's script: base plus per frame, milliseconds
    // (60 s and 1 s); tests lower it.
    static void SetScriptTimeBound(int baseMs, int perFrameMs);
    // The video targets file the settings dialog offers; empty (the
    // default) reads the installation's "Video/VideoTargets.xml".
    static void SetVideoTargetsFile(const std::string& path);

    PlotManager* GetPlotManager() const { return manager; }
    Plot* GetPlot() const { return plot; }
    Model* GetModel() const { return model; }
    HWND GetWindow() const { return window; }
    // The frame files of the recording so far, in order.
    const std::vector<std::wstring>& GetFrameFiles() const { return frameFiles; }
    // The frames rendered and saved so far.
    int GetFramesRecorded() const { return frameCounter; }

private:
    // The newest run of the model's time variable; false without one.
    bool ReadTimes(std::vector<double>& times) const;
    int ShowSettingsDialog(const std::vector<double>& times);
    int GetNumberOfFrames() const;
    void ResizePlotWindow();
    // The frames into a video through the chosen target; 1 when the script
    // ran (or the recording was cancelled).
    int MakeVideo(int cancelled);
    void DeleteFrameFiles();
    void LayOutPanel();

    PlotManager* manager;
    Plot* plot;
    Model* model;
    HWND window;
    VideoTargetList* targets = nullptr;  // owned
    int targetIndex = -1;
    int profileIndex = -1;
    std::vector<std::wstring> frameFiles;
    std::wstring frameFolder;  // the private folder of frames not kept
    int raytracing = 0;
    int keepFrames = 0;
    int frameCounter = 0;
    double frameRate = 25.0;
    double speedUpFactor = 1.0;
    int traceDepth = 4;
    int antialias = 1;
    int frameWidth = 0;
    int frameHeight = 0;
    MyString videoName;
    MyString outputFolder;
    int resize = 0;
};

// Writes a target's template file into the output folder: the name's
// keyword references replaced, looked up as it stands, else in the input
// folder; its text's conditional blocks resolved and references replaced;
// written (atomically, its LF line ends kept) under its own file name.
// `written` gets the written path once the template was found; 1 when the
// file was written.
VELTRA_EXPORT int WriteVideoTemplateFile(const MyString& templateName, const MyString& inputFolder,
                                         const MyString& outputFolder, const MyArray<keywordStruct*>& keywords,
                                         MyString& written);
