// The installation's video targets: a targets file with every field and
// the defaults, the frame-rate rule, where a named file is looked for, the
// shipped target, and the names and folders a script may be given.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "animation/VideoTargets.h"
#include "platform/process.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// Checks the loading of video targets from XML and the rules for frame rates, names and folders
// that go with them. Most tests call Load, which answers 1 or 0, and then walk from the list to a
// target, its profiles and their keywords; a null path stands for the installation's own file. The
// last test fills in the shipped script and runs it with a substitute encoder placed first on the
// PATH. Text turns a string without a buffer into an empty one, so the two compare alike.
std::wstring Text(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

TEST(VideoTargets, AFileWithEveryFieldAndItsDefaults) {
    VideoTargetList list;
    const std::string path = testing_support::TestDataFile(__FILE__, "targets_nested.xml");
    // An ASSERT, because the pointers taken from the list below are used without a check.
    ASSERT_EQ(1, list.Load(path.c_str()));
    EXPECT_EQ(Text(list.GetFileName()), platform::Utf8ToWide(path));
    ASSERT_EQ(2, list.GetCount());
    // An index outside the list gives null rather than a fault, at the count as well as below 0.
    EXPECT_EQ(nullptr, list.GetTarget(2));
    EXPECT_EQ(nullptr, list.GetTarget(-1));

    const VideoTarget* first = list.GetTarget(0);
    EXPECT_EQ(Text(first->GetName()), L"First");
    EXPECT_EQ(Text(first->GetIcon()), L"first.ico");
    EXPECT_EQ(Text(first->GetDescription()), L"Two lines\nof text\nend") << "CR LF and CR become LF";
    EXPECT_EQ(Text(first->GetScript()), L"encode_%PROFILE_NAME%.sh");
    EXPECT_EQ(Text(first->GetInputDir()), L"scripts");
    EXPECT_EQ(Text(first->GetOutputDir()), L"Movies");
    EXPECT_EQ(1, first->GetKeepFrames()) << "TRUE";
    ASSERT_EQ(2, first->GetTemplateFiles().GetCount()) << "the empty one is left out";
    EXPECT_EQ(Text(*first->GetTemplateFiles()[1]), L"b.txt");
    ASSERT_EQ(2, first->GetKeywords().GetCount()) << "the one without a name is left out";
    EXPECT_EQ(Text(first->GetKeywords()[0]->name), L"CODEC");
    EXPECT_EQ(Text(first->GetKeywords()[0]->value), L"h264");
    EXPECT_EQ(Text(first->GetKeywords()[1]->name), L"EMPTY");
    EXPECT_EQ(Text(first->GetKeywords()[1]->value), L"");

    // Frame rates are compared as text, since loading keeps them as written: "/25" is stored here
    // even though FrameRateOfText gives the previous rate for it.
    const struct {
        const wchar_t* name;
        int width, height;
        const wchar_t* fps;
        int keywords;
    } profiles[] = {
        {L"Plain", 640, 480, L"25", 0},
        {L"NTSC", 720, 486, L"30000/1001", 1},
        {L"Odd size", 640, 300, L"1/1", 0},
        {L"Fourth", 640, 480, L"/25", 0},
    };
    ASSERT_EQ(4, first->GetProfiles().GetCount());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const VideoProfile* profile = first->GetProfile(i);
        ASSERT_NE(nullptr, profile);
        EXPECT_EQ(Text(profile->GetName()), profiles[i].name);
        EXPECT_EQ(profile->GetWidth(), profiles[i].width);
        EXPECT_EQ(profile->GetHeight(), profiles[i].height);
        EXPECT_EQ(Text(profile->GetFrameRateText()), profiles[i].fps);
        EXPECT_EQ(profile->GetKeywords().GetCount(), profiles[i].keywords);
    }
    EXPECT_EQ(nullptr, first->GetProfile(4));
    EXPECT_EQ(Text(first->GetProfile(1)->GetKeywords()[0]->value), L"2000k");

    const VideoTarget* second = list.GetTarget(1);
    EXPECT_EQ(Text(second->GetName()), L"Second");
    // The message quotes the stored text: "yes" does not switch the flag on, while "TRUE" did for
    // the first target.
    EXPECT_EQ(0, second->GetKeepFrames()) << "yes";
    EXPECT_EQ(0, second->GetProfiles().GetCount());

    // Loading again starts afresh.
    ASSERT_EQ(1, list.Load(testing_support::TestDataFile(__FILE__, "targets_empty.xml").c_str()));
    // The list held two targets before, so a count of 0 shows that Load replaces its content and
    // doesn't append.
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, list.Load(testing_support::TestDataFile(__FILE__, "targets_none.xml").c_str()));
    EXPECT_EQ(0, list.GetCount());
    // A file that is found but yields no list still leaves its name behind; a file that can't be
    // found leaves the name empty, as the missing-file test shows.
    EXPECT_FALSE(list.GetFileName().IsEmpty()) << "the file was found";
}

TEST(VideoTargets, TheFrameRateRule) {
    // The second argument, 7, is the previous rate, which comes back for unusable text. A readable
    // fraction whose quotient is too small or too large gives 25 instead: 1/1 and 401/2 do, while
    // 10/2 = 5 and 400/2 = 200 are taken. The upper limit doesn't apply to a plain number, as 300
    // shows.
    const struct {
        const wchar_t* text;
        double rate;
    } cases[] = {
        {L"30000/1001", 30000.0 / 1001.0}, {L"1/1", 25.0},   {L"/25", 7.0},   {L"12.5", 12.5}, {L"300", 300.0},
        {L"25/0", 7.0},                    {L"x/2", 7.0},    {L"50/y", 7.0},  {L"", 7.0},      {L"400/2", 200.0},
        {L"401/2", 25.0},                  {L"10/2", 5.0},   {L"abc", 7.0},
        // Rates that would give a movie no last frame keep the previous one.
        {L"0", 7.0},                       {L"-25", 7.0},    {L"nan", 7.0},   {L"inf", 7.0},   {L"nan/2", 7.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(FrameRateOfText(c.text, 7.0), c.rate) << c.text;
    // With 0 as the previous rate, a result near 29.97 can only come from the division.
    EXPECT_NEAR(FrameRateOfText(L"30000/1001", 0.0), 29.97, 0.001);
}

TEST(VideoTargets, AMissingFileGivesAnEmptyListAndAPathIsReadWhereItLies) {
    VideoTargetList list;
    EXPECT_EQ(0, list.Load("absent-targets.xml"));
    EXPECT_TRUE(list.GetFileName().IsEmpty());
    EXPECT_EQ(0, list.GetCount());

    // A file given by its path is read wherever it lies.
    testing_support::TempDir folder;
    const std::string path = folder.write("mine.xml", "<VideoTargets><VideoTarget><Name>Mine</Name></VideoTarget></VideoTargets>");
    ASSERT_EQ(1, list.Load(path.c_str()));
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(Text(list.GetTarget(0)->GetName()), L"Mine");
    // The elements are left open, so this is not well-formed XML and Load answers 0 although the
    // file exists.
    EXPECT_EQ(0, list.Load(folder.write("broken.xml", "<VideoTargets><VideoTarget>").c_str()));
}

TEST(VideoTargets, TheShippedTargetLoadsWhole) {
    // The installation's file, copied beside the build's "bin" folder.
    VideoTargetList list;
    ASSERT_EQ(1, list.Load(nullptr)) << "no Video/VideoTargets.xml in the installation";
    ASSERT_EQ(list.GetCount(), 1);
    const VideoTarget* target = list.GetTarget(0);
    EXPECT_EQ(Text(target->GetName()), L"MP4 (ffmpeg)");
    EXPECT_EQ(Text(target->GetScript()), L"mp4_ffmpeg.sh");
    EXPECT_EQ(Text(target->GetOutputDir()), L"Movies");
    EXPECT_EQ(target->GetKeepFrames(), 0);
    ASSERT_EQ(target->GetProfiles().GetCount(), 2);
    EXPECT_EQ(target->GetProfile(0)->GetWidth(), 640);
    // The fallback of 0 would show up here if the shipped text could not be read as a rate.
    EXPECT_EQ(FrameRateOfText(target->GetProfile(0)->GetFrameRateText().Text(), 0.0), 25.0);
    EXPECT_EQ(target->GetProfile(1)->GetHeight(), 720);
    EXPECT_NEAR(FrameRateOfText(target->GetProfile(1)->GetFrameRateText().Text(), 0.0), 29.97, 0.001);
    // The script and the icon lie beside the file.
    std::string folder = platform::WideToUtf8(list.GetFileName().Text());
    // Cuts the file name off at the last slash; what remains is the folder in which the script and
    // icon are expected.
    folder = folder.substr(0, folder.find_last_of('/'));
    EXPECT_FALSE(testing_support::ReadFileBytes(folder + "/mp4_ffmpeg.sh").empty());
    const std::string icon = testing_support::ReadFileBytes(folder + "/mp4_ffmpeg.ico");
    ASSERT_GE(icon.size(), 6u);
    // An icon file starts with a reserved 0 and the type 1, each as two bytes with the low one
    // first. The length is given explicitly because the literal contains zero bytes, at which the
    // string would otherwise end.
    EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4)) << "an ICO file";
}

TEST(VideoTargets, OnlyNamesAndFoldersThatMeanNothingToTheInterpreterAreSafe) {
    // A slash is accepted in a folder but not in a name, and letters outside ASCII pass in both.
    // Empty text is refused, as is a leading minus, which a command would take for an option, and
    // a percent sign, which marks the keywords of a script template.
    const struct {
        const wchar_t* text;
        bool name, folder;
    } cases[] = {
        {L"pendulum", true, true},
        {L"run 2_final-v1.0", true, true},
        {L"R\u00fcttelplatte \u03a9", true, true},
        {L"/home/user/Movies", false, true},
        {L"", false, false},
        {L"-rf", false, false},
        {L"a;b", false, false},
        {L"$(reboot)", false, false},
        {L"`id`", false, false},
        {L"100%FPS%", false, false},
        {L"say \"hi\"", false, false},
        {L"back\\slash", false, false},
        {L"line\nbreak", false, false},
        {L"a&b|c>d", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeVideoName(c.text), c.name) << platform::WideToUtf8(c.text);
        EXPECT_EQ(IsSafeVideoFolder(c.text), c.folder) << platform::WideToUtf8(c.text);
    }
    // A null pointer is refused like empty text.
    EXPECT_FALSE(IsSafeVideoName(nullptr));
}

// The script template with its keywords filled in as the recorder fills
// them, run with a stand-in of ffmpeg that records what it was given.
TEST(VideoTargets, TheShippedScriptHandsTheListedFramesInOrderToTheEncoder) {
    VideoTargetList list;
    ASSERT_EQ(1, list.Load(nullptr));
    std::string folder = platform::WideToUtf8(list.GetFileName().Text());
    folder = folder.substr(0, folder.find_last_of('/'));
    std::string script = testing_support::ReadFileBytes(folder + "/mp4_ffmpeg.sh");
    ASSERT_FALSE(script.empty());

    testing_support::TempDir work;
    // The space in the folder name checks that the script quotes its paths.
    const std::string output = work.path() + "/Movies dir";
    const std::string first = work.write("Movies dir/frame 0001.png", "1");
    const std::string second = work.write("Movies dir/frame 0002.png", "2");
    // The list has CR LF line ends while the frames file expected below has plain LF, so the
    // script has to drop the CR.
    work.write("Movies dir/clip_list.txt", first + "\r\n" + second + "\r\n");
    const std::pair<const char*, std::string> keywords[] = {
        {"%OUTPUT_DIR%", output}, {"%OUTPUT_VIDEO_NAME%", "clip"}, {"%INPUT_LIST_FILE%", "clip_list.txt"},
        {"%FPS%", "30000/1001"},  {"%WIDTH%", "1280"},            {"%HEIGHT%", "720"}};
    // The search goes on behind the inserted value, so a value that contained its own token could
    // not make the loop endless.
    for (const auto& [token, value] : keywords)
        for (size_t at = script.find(token); at != std::string::npos; at = script.find(token, at + value.size()))
            script.replace(at, std::string(token).size(), value);
    // This also binds the script itself: it can't use a percent sign for anything but these
    // keywords.
    EXPECT_EQ(script.find('%'), std::string::npos) << "every keyword filled in";
    const std::string scriptPath = work.write("run.sh", script);
    // The stand-in writes its arguments one a line, and a movie under the
    // name it is given last.
    work.write("bin/ffmpeg", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; last=$a; done > ffmpeg_arguments.txt\n"
                             "echo movie > \"$last\"\n");
    // The shell runs a command found on the PATH only if it is executable. The script needs no
    // such bit, being passed to /bin/sh as an argument.
    ASSERT_EQ(::chmod((work.path() + "/bin/ffmpeg").c_str(), 0755), 0);

    platform::ProcessOptions options;
    options.arguments = {"/bin/sh", scriptPath};
    platform::Environment environment = platform::Environment::OfThisProcess();
    // The substitute's folder goes first so that it is found before an installed ffmpeg; the rest
    // of the PATH stays for the other tools the script calls.
    environment.Set("PATH", work.path() + "/bin:" + environment.Get("PATH").value_or("/usr/bin:/bin"));
    options.environment = environment;
    const platform::ProcessResult result = platform::RunProcess(options, 30000);
    // Checked before the exit code, which means something only for a process that ran and exited.
    ASSERT_EQ(result.outcome, platform::ProcessResult::Outcome::Exited) << result.startError;
    EXPECT_EQ(result.code, 0) << result.errorOutput;

    const std::string frames = testing_support::ReadFileBytes(output + "/clip_frames.ffconcat");
    // The frames must appear in the order of the list file, each with its full path.
    EXPECT_EQ(frames, "ffconcat version 1.0\nfile '" + first + "'\nfile '" + second + "'\n");
    // The substitute writes this file under a relative name, so finding it here shows that the
    // script runs the encoder inside the output folder. The whole argument list is compared: an
    // option added to the script has to be added here too.
    EXPECT_EQ(testing_support::ReadFileBytes(output + "/ffmpeg_arguments.txt"),
              "-y\n-loglevel\nerror\n-f\nconcat\n-safe\n0\n-r\n30000/1001\n-i\nclip_frames.ffconcat\n-vsync\n"
              "passthrough\n-s\n1280x720\n-c:v\nlibx264\n-pix_fmt\nyuv420p\n-f\nmp4\nclip.mp4.part\n");
    // The whole movie is renamed to its own name.
    EXPECT_EQ(testing_support::ReadFileBytes(output + "/clip.mp4"), "movie\n");
    EXPECT_FALSE(std::filesystem::exists(output + "/clip.mp4.part"));
}

}  // namespace
