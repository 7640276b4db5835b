// The installation's video targets: a targets file with every field and
// the defaults, the frame-rate rule, and where a named file is looked for.

#include <gtest/gtest.h>

#include <string>

#include "animation/VideoTargets.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

std::wstring Text(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

TEST(VideoTargets, AFileWithEveryFieldAndItsDefaults) {
    VideoTargetList list;
    const std::string path = testing_support::TestDataFile(__FILE__, "targets_nested.xml");
    ASSERT_EQ(1, list.Load(path.c_str()));
    EXPECT_EQ(Text(list.GetFileName()), platform::Utf8ToWide(path));
    ASSERT_EQ(2, list.GetCount());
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
    EXPECT_EQ(0, second->GetKeepFrames()) << "yes";
    EXPECT_EQ(0, second->GetProfiles().GetCount());

    // Loading again starts afresh.
    ASSERT_EQ(1, list.Load(testing_support::TestDataFile(__FILE__, "targets_empty.xml").c_str()));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, list.Load(testing_support::TestDataFile(__FILE__, "targets_none.xml").c_str()));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_FALSE(list.GetFileName().IsEmpty()) << "the file was found";
}

TEST(VideoTargets, TheFrameRateRule) {
    const struct {
        const wchar_t* text;
        double rate;
    } cases[] = {
        {L"30000/1001", 30000.0 / 1001.0}, {L"1/1", 25.0},   {L"/25", 7.0},   {L"12.5", 12.5}, {L"300", 300.0},
        {L"25/0", 7.0},                    {L"x/2", 7.0},    {L"50/y", 7.0},  {L"", 7.0},      {L"400/2", 200.0},
        {L"401/2", 25.0},                  {L"10/2", 5.0},   {L"abc", 7.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(FrameRateOfText(c.text, 7.0), c.rate) << c.text;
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
    EXPECT_EQ(0, list.Load(folder.write("broken.xml", "<VideoTargets><VideoTarget>").c_str()));
}

}  // namespace
