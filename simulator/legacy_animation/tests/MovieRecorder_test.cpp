// The movie recorder over a GL plot of a model with a stored 2 s run: the
// settings dialog answered by a script, frames rendered and numbered, the
// list file, the target's script run in the output folder (the shipped
// ffmpeg target checked with ffprobe), Cancel, kept frames, a target
// without profiles, failing and overrunning scripts; the frame counts; and
// the legacy scene's refusal.

#include "legacy_animation/D3DAviCreator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "app/ProgressCancelDialog.h"
#include "foundation/Configuration.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "legacy_animation/ProgressDialogs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLPlot.h"
#include "scene_dialogs/AVISettingDialog.h"
#include "testing/GlDisplayTest.h"
#include "testing/ModelGLPlot.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace user = platform::user;
using A = CAVISettingDialog;

std::string Profile(const char* name, int width, int height, const char* fps) {
    return std::string("<Profile><ProfileName>") + name + "</ProfileName><Width>" + std::to_string(width) +
           "</Width><Height>" + std::to_string(height) + "</Height><FPS>" + fps + "</FPS></Profile>";
}

std::string Target(const char* name, const std::string& profiles, const char* script, bool keep) {
    return std::string("<VideoTarget><Name>") + name + "</Name><Profiles>" + profiles + "</Profiles><Script>" +
           script + "</Script><Options><KeepFrames>" + (keep ? "true" : "false") + "</KeepFrames></Options></VideoTarget>";
}

// What ffprobe reads of a movie's video stream.
struct Probed {
    int frames = -1, width = -1, height = -1;
    std::string rate;
    double duration = -1;
    std::string text;  // all it said
};

Probed ProbeVideo(const std::string& movie) {
    platform::ProcessOptions probe;
    probe.arguments = {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                       "stream=nb_read_frames,r_frame_rate,width,height,duration", "-of", "default=noprint_wrappers=1",
                       movie};
    const platform::ProcessResult result = platform::RunProcess(probe, 60000);
    Probed probed;
    probed.text = result.output + result.errorOutput;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "nb_read_frames") probed.frames = std::atoi(value.c_str());
        if (key == "width") probed.width = std::atoi(value.c_str());
        if (key == "height") probed.height = std::atoi(value.c_str());
        if (key == "r_frame_rate") probed.rate = value;
        if (key == "duration") probed.duration = std::atof(value.c_str());
    }
    return probed;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A host model whose GL plot, on a window of this thread, has a stored run
// of 2 s (201 samples of time); fixture video targets beside the test.
class MovieRecorder : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        ASSERT_TRUE(shownPlot.Create(host.Index()));
        handle = shownPlot.handle;
        plotId = shownPlot.plotId;
        plot = shownPlot.plot;
        window = shownPlot.window;
        const std::wstring timeName = model->GetTimeVariableName().GetString();
        PlotManagerRegisterVariable(handle, timeName.c_str(), &time, 1.0);
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i <= 200; ++i) {
            time = 0.01 * i;
            PlotManagerAddCurrentValues(handle);
        }
        FillProgressDialogs(2);
        out = folder.file("out");
        fs::create_directories(out);
        folder.write("targets/silent.sh", "#!/bin/sh\necho ran > \"%OUTPUT_VIDEO_NAME%_ran.txt\"\n");
        folder.write("targets/fail.sh", "#!/bin/sh\necho broken >&2\nexit 3\n");
        // An encoder that overruns, started by the script.
        folder.write("targets/slow.sh", "#!/bin/sh\nsleep 30 &\necho $! > slow.pid\nwait\n");
        targets = folder.write("targets/VideoTargets.xml",
                               "<VideoTargets>" + Target("Kept", Profile("Small", 64, 48, "25"), "silent.sh", true) +
                                   Target("Bare", "", "silent.sh", false) +
                                   Target("Failing", Profile("Small", 64, 48, "25"), "fail.sh", false) +
                                   Target("Slow", Profile("Small", 64, 48, "25"), "slow.sh", false) + "</VideoTargets>");
        D3DAviCreator::SetVideoTargetsFile(targets);
    }
    void TearDown() override {
        D3DAviCreator::SetVideoTargetsFile("");
        D3DAviCreator::SetScriptTimeBound(60000, 1000);
    }
    // The settings dialog answered: target row, profile radio (0 none), the
    // name, the output folder and whether frames are ray-traced, then OK.
    void Answer(platform::ScriptedUiDriver& driver, int target, int profile, const wchar_t* name,
                bool raytrace = false) {
        driver.Dialog(L"Movie file options", {[=, this](HWND d) {
                          EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, target));
                          if (profile > 0) EXPECT_TRUE(user::Click(d, A::kProfile1 + profile - 1));
                          if (raytrace) EXPECT_TRUE(user::Click(d, A::kRaytraceCheck));
                          EXPECT_TRUE(user::SetText(d, A::kFileName, name));
                          EXPECT_TRUE(user::SetText(d, A::kOutputFolder, platform::FileNameToWide(out).c_str()));
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
    }
    // The plot shows a sphere whose x is the run's time: every frame differs.
    void ShowMovingSphere() {
        XMLDocument document;
        ASSERT_EQ(1, document.LoadString(L"<Plot><MainFrame><Frame><Name>Reference Frame</Name><Childs><Sphere>"
                                         L"<Name>Ball</Name><Position><X><VariableName>time</VariableName>"
                                         L"<Value>0</Value></X></Position></Sphere></Childs></Frame></MainFrame></Plot>"));
        int position = 0;
        ASSERT_EQ(1, static_cast<GLPlot*>(plot->AsGLPlot())->ReadXML(document.GetRoot()->GetNextSection(position), 4.6));
        PlotRegisterGLWindowHandle(handle, plotId, window);
        PlotGLPlotSetBounds(handle, plotId, 0, 0, 160, 120);
    }
    int Record(platform::ScriptedUiDriver& driver) {
        platform::UiDriverScope scope(&driver);
        D3DAviCreator recorder(nullptr, plot, model, window);
        const int result = recorder.CreateMovie();
        for (const std::wstring& problem : driver.Problems())
            ADD_FAILURE() << platform::WideToUtf8(problem);
        frames = recorder.GetFrameFiles();
        recorded = recorder.GetFramesRecorded();
        return result;
    }
    std::vector<std::wstring> ErrorTexts() {
        host.Notify().Pump();
        std::vector<std::wstring> texts;
        for (const auto& m : host.Notify().Messages()) texts.push_back(m.text);
        return texts;
    }

    testing_support::TempDir folder;
    host::HostModel host{L"movie"};
    testing_support::ModelGLPlot shownPlot;  // the plot and its window
    Model* model = nullptr;
    int handle = -1, plotId = -1;
    Plot* plot = nullptr;
    HWND window = nullptr;
    double time = 0;
    std::string out, targets;
    std::vector<std::wstring> frames;  // the frame files left listed
    int recorded = 0;
};

}  // namespace

TEST(MovieFrames, CountsDigitsAndTimes) {
    struct Case {
        double length, rate, speedUp;
        int frames, digits;
    } cases[] = {
        {0.0, 25, 1, 2, 1},     // a run of zero length: one frame is shown
        {3.92, 25, 1, 100, 3},  // 98 frame steps: movie001.png
        {2.0, 25, 1, 52, 2},
        {2.0, 25, 2, 27, 2},
        // Past the largest int (a tiny speed-up typed, a very long run) the
        // count stays the largest int, of ten digits.
        {85899345.8, 25, 1, 2147483647, 10},  // 2147483645 steps: just fits
        {85899345.84, 25, 1, 2147483647, 10},
        {10.0, 25, 1e-9, 2147483647, 10},
        {1e9, 25, 1, 2147483647, 10},
        {10.0, 25, 1e-300, 2147483647, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frames, D3DAviCreator::FrameCount(c.length, c.rate, c.speedUp)) << c.length;
        EXPECT_EQ(c.digits, D3DAviCreator::FrameDigits(D3DAviCreator::FrameCount(c.length, c.rate, c.speedUp)));
    }
    // Frame k shows t0 + k / rate, the last one the run's end.
    EXPECT_DOUBLE_EQ(0.0, D3DAviCreator::FrameTime(0, 2, 1, 25, 0));
    EXPECT_DOUBLE_EQ(0.04, D3DAviCreator::FrameTime(0, 2, 1, 25, 1));
    EXPECT_DOUBLE_EQ(2.0, D3DAviCreator::FrameTime(0, 2, 1, 25, 50));
    EXPECT_DOUBLE_EQ(2.0, D3DAviCreator::FrameTime(0, 2, 1, 25, 60));
}

// The shipped target: 51 frames at 25 per second into an MP4 that ffprobe
// reads as 51 frames of 640 x 480 at 25/1; the frames go with the recording.
TEST_F(MovieRecorder, TheShippedTargetMakesAVideoOfEveryFrame) {
    D3DAviCreator::SetVideoTargetsFile("");
    const fs::path before = fs::current_path();
    platform::ScriptedUiDriver driver;
    Answer(driver, 0, 1, L"orbit");
    ASSERT_EQ(1, Record(driver));
    EXPECT_EQ(before, fs::current_path()) << "the working folder stays";
    const std::vector<std::string> list = Lines(out + "/orbit_list.txt");
    ASSERT_EQ(51u, list.size());
    EXPECT_EQ("orbit01.png", fs::path(list.front()).filename().string());
    EXPECT_EQ("orbit51.png", fs::path(list.back()).filename().string());
    for (const std::string& frame : list) EXPECT_FALSE(fs::exists(frame)) << frame << " was not kept";
    ASSERT_TRUE(fs::exists(out + "/orbit.mp4"));
    platform::ProcessOptions probe;
    probe.arguments = {"ffprobe", "-v",           "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                       "stream=nb_read_frames,r_frame_rate,width,height", "-of", "default=noprint_wrappers=1",
                       out + "/orbit.mp4"};
    const platform::ProcessResult result = platform::RunProcess(probe, 60000);
    ASSERT_TRUE(result.Succeeded()) << result.errorOutput;
    EXPECT_NE(std::string::npos, result.output.find("nb_read_frames=51")) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("r_frame_rate=25/1")) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("width=640")) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("height=480")) << result.output;
}

// A movie made in a folder whose name holds spaces and letters beyond ASCII:
// the shipped script finds every frame and writes the movie.
TEST_F(MovieRecorder, TheShippedTargetWritesIntoAFolderOfAnyName) {
    D3DAviCreator::SetVideoTargetsFile("");
    out = folder.file("Filme \xc3\xbc" "ber \xc3\x96l/Kai Film");
    platform::ScriptedUiDriver driver;
    Answer(driver, 0, 1, L"orbit");
    ASSERT_EQ(1, Record(driver)) << platform::WideToUtf8(ErrorTexts().empty() ? L"" : ErrorTexts().front());
    ASSERT_TRUE(fs::exists(out + "/orbit.mp4"));
    platform::ProcessOptions probe;
    probe.arguments = {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                       "stream=nb_read_frames", "-of", "default=noprint_wrappers=1", out + "/orbit.mp4"};
    const platform::ProcessResult result = platform::RunProcess(probe, 60000);
    ASSERT_TRUE(result.Succeeded()) << result.errorOutput;
    EXPECT_NE(std::string::npos, result.output.find("nb_read_frames=51")) << result.output;
}

// The same in a folder named with Latin-1 bytes (no UTF-8): the script runs
// there, finds every frame and writes the movie.
TEST_F(MovieRecorder, TheShippedTargetWritesIntoAFolderNamedWithOtherBytes) {
    D3DAviCreator::SetVideoTargetsFile("");
    out = folder.file("bytes-\xE9t\xE9/film \xE0");
    platform::ScriptedUiDriver driver;
    Answer(driver, 0, 1, L"orbit");
    ASSERT_EQ(1, Record(driver)) << platform::WideToUtf8(ErrorTexts().empty() ? L"" : ErrorTexts().front());
    ASSERT_TRUE(fs::exists(out + "/orbit.mp4"));
    platform::ProcessOptions probe;
    probe.arguments = {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                       "stream=nb_read_frames", "-of", "default=noprint_wrappers=1", out + "/orbit.mp4"};
    const platform::ProcessResult result = platform::RunProcess(probe, 60000);
    ASSERT_TRUE(result.Succeeded()) << result.errorOutput;
    EXPECT_NE(std::string::npos, result.output.find("nb_read_frames=51")) << result.output;
}

// The shipped script at rates whose frames last no whole number of
// milliseconds: the movie holds each recorded frame once, at the profile's
// rate and size, and its pictures are the rendered frames (kept beside it)
// within the codec's loss.
TEST_F(MovieRecorder, TheShippedScriptHoldsEachFrameOnceAtAnyRate) {
    ShowMovingSphere();
    MyString installation;
    ASSERT_EQ(1, GetInstallationDirectory(installation));
    struct Case {
        const char* fps;
        const char* rate;  // as ffprobe writes it
        double perSecond;
        int frames;  // t = k / rate for k = 0, 1, ... until the run's end at 2 s
    } cases[] = {{"30000/1001", "30000/1001", 30000.0 / 1001.0, 61}, {"60", "60/1", 60.0, 121}, {"12.5", "25/2", 12.5, 26}};
    std::string profiles;
    for (const Case& c : cases) profiles += Profile(c.fps, 160, 120, c.fps);
    D3DAviCreator::SetVideoTargetsFile(folder.write(
        "targets/Shipped.xml", "<VideoTargets><VideoTarget><Name>Shipped</Name><Profiles>" + profiles +
                                   "</Profiles><Script>mp4_ffmpeg.sh</Script><InputDir>" +
                                   platform::WideToUtf8(installation.GetString()) +
                                   "/Video</InputDir><Options><KeepFrames>true</KeepFrames></Options></VideoTarget>"
                                   "</VideoTargets>"));
    // The movie's frames decoded next to the kept ones: their count, how many
    // were listed, the largest mean difference of a frame and the mean
    // difference of the first and last kept frames.
    const std::string compare =
        "import sys,subprocess,numpy as np\n"
        "from PIL import Image\n"
        "movie=sys.argv[1]\n"
        "kept=[l.strip() for l in open(movie[:-4]+'_list.txt') if l.strip()]\n"
        "raw=subprocess.run(['ffmpeg','-v','error','-i',movie,'-f','rawvideo','-pix_fmt','rgb24','-'],"
        "capture_output=True).stdout\n"
        "n=len(raw)//(160*120*3)\n"
        "shown=np.frombuffer(raw,np.uint8)[:n*160*120*3].reshape(n,120,160,3).astype(float)\n"
        "pic=lambda f: np.asarray(Image.open(f).convert('RGB'),float)\n"
        "worst=max(np.abs(shown[i]-pic(f)).mean() for i,f in enumerate(kept[:n]))\n"
        "print(n,len(kept),round(worst,3),round(np.abs(pic(kept[0])-pic(kept[-1])).mean(),3))";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fps);
        platform::ScriptedUiDriver driver;
        const std::wstring name = L"rate" + std::to_wstring(i);
        Answer(driver, 0, static_cast<int>(i) + 1, name.c_str());
        ASSERT_EQ(1, Record(driver));
        EXPECT_TRUE(ErrorTexts().empty());
        EXPECT_EQ(c.frames, recorded);
        const std::string movie = out + "/" + platform::WideToUtf8(name) + ".mp4";
        const Probed probed = ProbeVideo(movie);
        EXPECT_EQ(recorded, probed.frames) << probed.text;
        EXPECT_EQ(c.rate, probed.rate);
        EXPECT_EQ(160, probed.width);
        EXPECT_EQ(120, probed.height);
        EXPECT_NEAR(recorded / c.perSecond, probed.duration, 1e-3);
        std::istringstream compared(RunPython(compare, movie));
        int shown = -1, listed = -1;
        double worst = -1, moved = -1;
        compared >> shown >> listed >> worst >> moved;
        EXPECT_EQ(recorded, shown) << compared.str();
        EXPECT_EQ(recorded, listed);
        EXPECT_GE(worst, 0.0);
        EXPECT_LT(worst, 2.0) << "a frame of the movie is not the rendered one";
        EXPECT_GT(moved, 2 * worst) << "the sphere moves more than the codec loses";
    }
}

TEST_F(MovieRecorder, KeptFramesStayInTheOutputFolderAndTheScriptRunsThere) {
    platform::ScriptedUiDriver driver;
    Answer(driver, 0, 1, L"movie");
    ASSERT_EQ(1, Record(driver));
    EXPECT_EQ(51, recorded);
    const std::vector<std::string> pngs = FilesIn(out, ".png");
    ASSERT_EQ(51u, pngs.size());
    EXPECT_EQ("movie01.png", pngs.front());
    EXPECT_EQ("movie51.png", pngs.back());
    EXPECT_TRUE(fs::exists(out + "/movie_ran.txt")) << "the script ran in the output folder";
    EXPECT_TRUE(fs::exists(out + "/silent.sh")) << "the filled-in script";
}

// A profile whose rate is 0 or below 0 records at the dialog's rate of 25:
// 51 frames of the 2 s run, the last one its end (at 0 the two frames were
// one at no time and the run's end; below 0 the dialog showed the rate and
// refused it, so the profile could not be recorded).
TEST_F(MovieRecorder, AProfileRateThatGivesNoLastFrameRecordsAtTheDialogsRate) {
    for (const char* fps : {"0", "-25"}) {
        SCOPED_TRACE(fps);
        D3DAviCreator::SetVideoTargetsFile(folder.write(
            std::string("targets/rate") + (fps[0] == '-' ? "minus" : "zero") + ".xml",
            "<VideoTargets>" + Target("Kept", Profile("Odd", 64, 48, fps), "silent.sh", true) + "</VideoTargets>"));
        fs::remove_all(out);
        fs::create_directories(out);
        platform::ScriptedUiDriver driver;
        Answer(driver, 0, 1, L"odd");
        ASSERT_EQ(1, Record(driver));
        EXPECT_EQ(51, recorded);
        EXPECT_EQ(51u, FilesIn(out, ".png").size());
    }
}

TEST_F(MovieRecorder, ATargetWithoutProfilesDeletesItsFramesAndRunsNothing) {
    platform::ScriptedUiDriver driver;
    Answer(driver, 1, 0, L"bare");
    ASSERT_EQ(1, Record(driver));
    EXPECT_EQ(51, recorded);
    EXPECT_TRUE(frames.empty()) << "the frames were deleted";
    EXPECT_TRUE(FilesIn(out, ".png").empty());
    EXPECT_FALSE(fs::exists(out + "/bare_ran.txt"));
    for (const std::wstring& frame : frames) EXPECT_FALSE(fs::exists(platform::WideToUtf8(frame)));
}

// Cancel pressed on the recording's progress dialog, and on the ray tracer's
// while every frame is ray-traced (a trace stopped so holds a part of its
// picture only): the recording stops, its frames go and no video is made.
TEST_F(MovieRecorder, CancelLeavesNoFramesAndNoVideo) {
    struct Case {
        const char* name;
        int dialog;      // the progress dialog whose Cancel is pressed
        bool raytrace;
        size_t atFrames;  // pressed once this many frames are written
    } cases[] = {{"the recording's Cancel", 0, false, 10}, {"the ray tracer's Cancel", 1, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProgressCancelDialog* progress = GetProgressDialog(c.dialog);
        ASSERT_NE(nullptr, progress);
        // The user presses Cancel once the frames are written into the
        // recording's private folder, made in a temporary folder of this
        // test's own (other recordings may run beside it).
        const std::string temporary = folder.file("tmp");
        fs::create_directories(temporary);
        const char* previous = ::getenv("TMPDIR");
        const std::string kept = previous ? previous : "";
        ::setenv("TMPDIR", temporary.c_str(), 1);
        std::atomic<bool> done{false};
        std::atomic<int> seen{0};
        std::thread user([&] {
            while (!done.load()) {
                std::error_code error;
                for (const auto& entry : fs::directory_iterator(temporary, error)) {
                    if (entry.path().filename().string().rfind("veltra-movie-", 0) != 0) continue;
                    const size_t count = FilesIn(entry.path().string(), ".png").size();
                    if (count >= c.atFrames) {
                        seen = static_cast<int>(count);
                        progress->SetCancelled(1);
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        platform::ScriptedUiDriver driver;
        Answer(driver, 2, 1, L"cancelled", c.raytrace);
        const int result = Record(driver);
        done = true;
        user.join();
        if (previous)
            ::setenv("TMPDIR", kept.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        EXPECT_EQ(1, result);
        EXPECT_GE(seen.load(), static_cast<int>(c.atFrames));
        EXPECT_GE(recorded, static_cast<int>(c.atFrames));
        EXPECT_LT(recorded, 51) << "the recording stopped early";
        EXPECT_TRUE(frames.empty()) << "the frames were deleted";
        EXPECT_TRUE(FilesIn(out, ".png").empty());
        EXPECT_FALSE(fs::exists(out + "/cancelled_list.txt")) << "no video is made";
        EXPECT_TRUE(ErrorTexts().empty()) << "the failing script was not run";
    }
}

// An output folder that cannot be made (a file stands in its path), and a
// list of frames that cannot be written (a folder holds its name): no
// movie, no frames left, and the log says which.
TEST_F(MovieRecorder, AnOutputThatCannotBeWrittenIsLogged) {
    folder.write("out/taken", "a file");
    fs::create_directories(out + "/listless_list.txt");
    struct Case {
        const char* name;
        std::string output;
        const wchar_t* video;
        int result, frames;
        const wchar_t* logged;
    } cases[] = {{"the output folder", out + "/taken/movies", L"clip", 0, 0, L"/taken/movies cannot be made"},
                 {"the list of frames", out, L"listless", 1, 51, L"listless_list.txt cannot be written"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Movie file options", {[&](HWND d) {
                          EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 2));
                          EXPECT_TRUE(user::Click(d, A::kProfile1));
                          EXPECT_TRUE(user::SetText(d, A::kFileName, c.video));
                          EXPECT_TRUE(user::SetText(d, A::kOutputFolder, platform::Utf8ToWide(c.output).c_str()));
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        const size_t before = ErrorTexts().size();
        EXPECT_EQ(c.result, Record(driver));
        EXPECT_EQ(c.frames, recorded);
        EXPECT_TRUE(frames.empty()) << "no frame is left";
        const std::vector<std::wstring> texts = ErrorTexts();
        ASSERT_EQ(before + 1, texts.size()) << "one text, and the failing script was not run";
        EXPECT_NE(std::wstring::npos, texts.back().find(c.logged)) << platform::WideToUtf8(texts.back());
    }
}

TEST_F(MovieRecorder, AFailingOrOverrunningScriptIsLogged) {
    {
        platform::ScriptedUiDriver driver;
        Answer(driver, 2, 1, L"failing");
        ASSERT_EQ(1, Record(driver));
        const std::vector<std::wstring> texts = ErrorTexts();
        ASSERT_EQ(1u, texts.size());
        EXPECT_NE(std::wstring::npos, texts[0].find(L"ended with status 3")) << platform::WideToUtf8(texts[0]);
        EXPECT_NE(std::wstring::npos, texts[0].find(L"broken"));
    }
    D3DAviCreator::SetScriptTimeBound(300, 0);
    platform::ScriptedUiDriver driver;
    Answer(driver, 3, 1, L"slow");
    ASSERT_EQ(1, Record(driver));
    const std::vector<std::wstring> texts = ErrorTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::wstring::npos, texts.back().find(L"was ended")) << platform::WideToUtf8(texts.back());
    // The encoder the script started went with it (gone, or a zombie of its
    // new parent).
    std::string pid;
    std::ifstream(out + "/slow.pid") >> pid;
    ASSERT_FALSE(pid.empty());
    auto ended = [&] {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const size_t paren = line.rfind(')');
        return paren != std::string::npos && line.size() > paren + 2 && line[paren + 2] == 'Z';
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ended()) << "the overrunning encoder " << pid << " still runs";
}

// An encoding that fails (a size the codec refuses) after a good movie of
// the same name: the earlier movie stays byte for byte, no half movie is
// left and the failure is logged.
TEST_F(MovieRecorder, AFailedEncodingLeavesTheEarlierMovieWhole) {
    ShowMovingSphere();
    MyString installation;
    ASSERT_EQ(1, GetInstallationDirectory(installation));
    D3DAviCreator::SetVideoTargetsFile(folder.write(
        "targets/Shipped.xml", "<VideoTargets><VideoTarget><Name>Shipped</Name><Profiles>" +
                                   Profile("Even", 160, 120, "25") + Profile("Odd", 161, 121, "25") +
                                   "</Profiles><Script>mp4_ffmpeg.sh</Script><InputDir>" +
                                   platform::WideToUtf8(installation.GetString()) +
                                   "/Video</InputDir></VideoTarget></VideoTargets>"));
    const std::string movie = out + "/clip.mp4";
    auto bytes = [&] {
        std::ifstream in(movie, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    {
        platform::ScriptedUiDriver driver;
        Answer(driver, 0, 1, L"clip");
        ASSERT_EQ(1, Record(driver));
        ASSERT_TRUE(ErrorTexts().empty());
    }
    const std::string good = bytes();
    ASSERT_FALSE(good.empty());
    platform::ScriptedUiDriver driver;
    Answer(driver, 0, 2, L"clip");
    ASSERT_EQ(1, Record(driver));
    const std::vector<std::wstring> texts = ErrorTexts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_NE(std::wstring::npos, texts[0].find(L"ended with status")) << platform::WideToUtf8(texts[0]);
    EXPECT_TRUE(bytes() == good) << "the earlier movie was changed";
    EXPECT_EQ(std::vector<std::string>{"clip.mp4"}, FilesIn(out, ".mp4"));
    EXPECT_TRUE(FilesIn(out, ".part").empty()) << "no half movie is left";
}

// A legacy scene is not drawn: its recording shows a message and writes
// nothing, not even the settings dialog.
// The settings dialog shows the movie's framing at once: the plot window
// takes the size of a profile chosen and, with Resize Now, the size typed.
TEST_F(MovieRecorder, TheSettingsDialogResizesThePlotWindowToTheMovie) {
    ShowMovingSphere();
    auto client = [this] {
        RECT r{};
        ::GetClientRect(window, &r);
        return std::pair<int, int>(r.right - r.left, r.bottom - r.top);
    };
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Movie file options", {[&](HWND d) {
                      EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 0));
                      EXPECT_TRUE(user::Click(d, A::kProfile1));
                      EXPECT_EQ(client(), (std::pair<int, int>{64, 48})) << "a profile chosen";
                      EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 1));
                      EXPECT_TRUE(user::Click(d, A::kMore));
                      EXPECT_TRUE(user::SetText(d, A::kWidth, L"120"));
                      EXPECT_TRUE(user::SetText(d, A::kHeight, L"90"));
                      EXPECT_TRUE(user::Click(d, A::kResizeNow));
                      EXPECT_EQ(client(), (std::pair<int, int>{120, 90})) << "Resize Now";
                      EXPECT_TRUE(user::Click(d, IDCANCEL));
                  }});
    EXPECT_EQ(0, Record(driver));
    EXPECT_TRUE(recorded == 0 && frames.empty());
}

// A GL plot tiled in a plot panel gets its tile back once the settings
// dialog gave it a profile's size, however the recording ends: Cancel, or
// an output folder that cannot be made (the window stayed 64 x 48).
TEST_F(MovieRecorder, ThePanelTakesBackThePlotWindowAfterTheDialog) {
    folder.write("out/taken", "a file");
    const int panelId = CreatePlotPanelWithPlot(host.Index(), L"GLPlot");
    ASSERT_GE(panelId, 0);
    Plot* tiled = PlotManagerGetGLPlot(handle, GetNthPlotFromPlotPanel(host.Index(), panelId, 0));
    ASSERT_NE(nullptr, tiled);
    host::HostWindow panelWindow(200, 150);
    RegisterWindowHandleForPlotPanel(host.Index(), panelId, panelWindow.Handle());
    PlotPanelSetBounds(host.Index(), panelId, 0, 0, 200, 150);
    ASSERT_NE(nullptr, tiled->GetPlotPanel());
    const HWND glWindow = tiled->GetWindowHandle();
    ASSERT_NE(nullptr, glWindow);
    auto placed = [glWindow] {
        RECT r{};
        ::GetWindowRect(glWindow, &r);
        return std::vector<long>{r.left, r.top, r.right, r.bottom};
    };
    const std::vector<long> tile = placed();
    ASSERT_NE((std::vector<long>{64, 48}), (std::vector<long>{tile[2] - tile[0], tile[3] - tile[1]}))
        << "the tile is not the movie's size";
    struct Case {
        const char* name;
        int button;
        std::string output;
    } cases[] = {{"Cancel", IDCANCEL, out}, {"an output folder that cannot be made", IDOK, out + "/taken/movies"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Movie file options", {[&](HWND d) {
                          EXPECT_TRUE(user::ClickListItem(d, A::kTargetList, 2));
                          EXPECT_TRUE(user::Click(d, A::kProfile1));
                          RECT shown{};
                          ::GetClientRect(glWindow, &shown);
                          EXPECT_EQ(64, shown.right - shown.left) << "the profile's size is shown";
                          EXPECT_TRUE(user::SetText(d, A::kFileName, L"clip"));
                          EXPECT_TRUE(user::SetText(d, A::kOutputFolder, platform::Utf8ToWide(c.output).c_str()));
                          EXPECT_TRUE(user::Click(d, c.button));
                      }});
        platform::UiDriverScope scope(&driver);
        D3DAviCreator recorder(nullptr, tiled, model, glWindow);
        EXPECT_EQ(0, recorder.CreateMovie());
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
        EXPECT_EQ(tile, placed()) << "the plot window keeps the movie's size";
    }
    RegisterWindowHandleForPlotPanel(host.Index(), panelId, nullptr);
}

TEST_F(MovieRecorder, ALegacySceneShowsItsMessageAndWritesNothing) {
    const int legacy = PlotManagerCreateD3DPlot(handle);
    Plot* d3d = PlotManagerGetD3DPlot(handle, legacy);
    if (!d3d) GTEST_SKIP() << "no legacy plot";
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    D3DAviCreator recorder(nullptr, d3d, model, window);
    EXPECT_EQ(0, recorder.CreateMovie());
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(FilesIn(out, ".png").empty());
}
