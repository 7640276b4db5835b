// Weight files through the file dialogs, answered by the UI driver: they
// round-trip, a file with too few numbers gives the message and zeros, one
// with more loads the first ones, and a save that cannot be written says so
// and keeps the old file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bspline/BSplineNetwork.h"
#include "bspline/WeightFile.h"
#include "engine/ModelCall.h"
#include "platform/format.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

using bspline::CBSplineNetwork;

namespace {

const wchar_t kTooFewWeights[] =
    L"The number of Weights in the file do not correspond\nto the number of weights in the model\n"
    L"Initializing with zero";

// A network of 11 weights (one input of ten splines at order 2).
void SetUp11(CBSplineNetwork& network, bool load, bool save, const char* name = nullptr) {
    // Ten splines at order 2 have 10 + 2 - 1 = 11 basis functions, hence 11 weights. The load and
    // save switches decide which dialogs a network opens, so each test's script has to match them.
    std::vector<double> vector = {1, 2, 0.1, 1, 0, 0, load ? 1.0 : 0.0, save ? 1.0 : 0.0, 1, 0, 10, 100};
    // The name travels as one more double at the end, so a named network passes 13 values and an
    // unnamed one 12.
    if (name) {
        double slot;
        SetTextSlot(&slot, name);
        vector.push_back(slot);
    }
    // ASSERT_TRUE needs a function returning void, so the network is filled through a reference. A
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
}

// Binary mode keeps every byte, so line ends and trailing blanks can be compared. A file that
// cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::wstring Wide(const std::string& path) {
    return platform::Utf8ToWide(path);
}

// The copies keep the order in which the driver recorded them, so an index into the result is the
// n-th box or dialog shown.
std::vector<platform::UiEvent> EventsOf(const platform::ScriptedUiDriver& driver, platform::UiEvent::Kind kind) {
    std::vector<platform::UiEvent> events;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == kind) events.push_back(event);
    return events;
}

// GoogleTest builds a new fixture for each test, so no test sees files left by another.
class WeightFiles : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

} // namespace

TEST_F(WeightFiles, ElevenWeightsRoundTripEachFollowedByABlank) {
    const std::string path = dir.file("trained.wgt");
    platform::ScriptedUiDriver driver;
    // The answers are used in order: the first goes to the save in Finish, the second to the load
    // in the later SetUp11.
    driver.File(Wide(path)).File(Wide(path));
    platform::UiDriverScope scope(&driver);

    std::vector<double> written(11);
    {
        CBSplineNetwork network;
        SetUp11(network, false, true);
        // These are long fractions of both signs, such as 120.2101... for i = 0 and -108.11... for
        // i = 3, so the text has to round them.
        for (int i = 0; i < 11; ++i)
            network.Weights()[i] = std::sin(i + 1.0) * 1e3 / 7 + (i == 4 ? 1e-300 : 0.0);
        // The copy has to be taken before Finish, which empties the weights.
        written = network.Weights();
        network.Finish();
        // A finished network has no weights left to save again.
        network.Finish();
    }
    const std::string text = FileText(path);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    int blanks = 0;
    std::istringstream words(text);
    std::string word;
    std::vector<std::string> numbers;
    while (words >> word)
        numbers.push_back(word);
    for (char c : text)
        blanks += c == ' ';
    // Eleven words need ten separators, and the blank required at the end makes eleven, so no
    // blank leads the text or is doubled.
    EXPECT_EQ(blanks, 11);
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(text.back(), ' ');
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(numbers[i] + " ", platform::FormatA("%.15lg ", written[i])) << i;

    CBSplineNetwork loaded;
    SetUp11(loaded, true, false);
    // Fifteen digits do not restore every double, so the exact comparison is with the number
    // parsed from the text. Weight 3, about -108.11, keeps 12 decimals and is off by at most about
    // 5e-13, within the 1e-12 allowed below.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(loaded.Weights()[i], platform::StrToDouble(numbers[i].c_str())) << i;
    EXPECT_NEAR(loaded.Weights()[3], written[3], 1e-12);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// A weight file chosen in a folder named with Latin-1 bytes (no UTF-8) is
// saved and loaded under its own name.
TEST_F(WeightFiles, AFileInAFolderNamedWithOtherBytesRoundTrips) {
    // The byte E9 must be followed by continuation bytes in UTF-8, and here it is not. A hex
    // escape also swallows every hex digit after it, so the character following each one must not
    // be 0-9 or a-f.
    dir.write("bytes-\xE9t\xE9/.keep", "");
    const std::string path = dir.file("bytes-\xE9t\xE9/appris-\xE9.wgt");
    platform::ScriptedUiDriver driver;
    driver.File(platform::FileNameToWide(path)).File(platform::FileNameToWide(path));
    platform::UiDriverScope scope(&driver);
    std::vector<double> written(11);
    {
        CBSplineNetwork network;
        SetUp11(network, false, true);
        // Halves from 0.5 to 10.5 are exact in binary and short in decimal, so the whole vectors
        // can be compared for equality after loading.
        for (int i = 0; i < 11; ++i) network.Weights()[i] = i + 0.5;
        written = network.Weights();
        network.Finish();
    }
    EXPECT_FALSE(FileText(path).empty());
    CBSplineNetwork loaded;
    SetUp11(loaded, true, false);
    EXPECT_EQ(loaded.Weights(), written);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

TEST_F(WeightFiles, TooFewNumbersGiveTheMessageAndZerosMoreLoadTheFirst) {
    std::string ten, twelve;
    for (int i = 1; i <= 12; ++i) {
        // The separator is a blank, except after 3, 6 and 9, where it is a newline, a tab and a
        // blank; any mix of white space has to split the numbers.
        if (i <= 10) ten += std::to_string(i) + (i % 3 ? " " : "\n\t ");
        twelve += std::to_string(i) + ".5\r\n";
    }
    const std::string tenPath = dir.write("ten.wgt", ten);
    const std::string twelvePath = dir.write("twelve.wgt", twelve);
    const std::string missing = dir.file("missing.wgt");
    // The fourth word stops the reading after three numbers, although more follow.
    const std::string words = dir.write("words.wgt", "1 2 3 x 5 6 7 8 9 10 11");

    platform::ScriptedUiDriver driver;
    // Only the twelve-number file goes without a message box. The missing file and the one with a
    // bad word get the same message as the short one.
    driver.File(Wide(tenPath)).MessageBox(IDOK).File(Wide(twelvePath)).File(Wide(missing)).MessageBox(IDOK)
        .File(Wide(words)).MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);

    CBSplineNetwork tooFew;
    SetUp11(tooFew, true, false);
    // Ten numbers could be read, yet none is kept: a short file zeroes all the weights, not just
    // the eleventh.
    for (double w : tooFew.Weights())
        EXPECT_EQ(w, 0.0);
    CBSplineNetwork tooMany;
    SetUp11(tooMany, true, false);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(tooMany.Weights()[i], i + 1.5) << i;
    for (int i = 0; i < 2; ++i) {
        CBSplineNetwork network;
        SetUp11(network, true, false);
        for (double w : network.Weights())
            EXPECT_EQ(w, 0.0);
    }
    const auto boxes = EventsOf(driver, platform::UiEvent::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 3u);
    for (const platform::UiEvent& box : boxes) {
        EXPECT_EQ(box.caption, L"Message");
        EXPECT_EQ(box.text, kTooFewWeights);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// The dialogs' titles name the network when it has a name; a cancelled open
// dialog leaves the weights 0 and a cancelled save writes nothing.
TEST_F(WeightFiles, TheDialogTitlesNameTheNetworkWhenItHasAName) {
    platform::ScriptedUiDriver driver;
    driver.CancelFile().CancelFile().CancelFile().CancelFile();
    platform::UiDriverScope scope(&driver);
    {
        CBSplineNetwork unnamed;
        SetUp11(unnamed, true, true);
        CBSplineNetwork named;
        SetUp11(named, true, true, "Valve");
        for (double w : named.Weights())
            EXPECT_EQ(w, 0.0);
        // Explicit calls fix the order of the save dialogs. Left to the destructors, the named
        // network would save first, since locals are destroyed in reverse order.
        unnamed.Finish();
        named.Finish();
    }
    const auto dialogs = EventsOf(driver, platform::UiEvent::Kind::FileDialog);
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[0].caption, L"Open Weight File");
    EXPECT_EQ(dialogs[1].caption, L"Open Weight File for \"Valve\"");
    EXPECT_EQ(dialogs[2].caption, L"Save Weight File");
    EXPECT_EQ(dialogs[3].caption, L"Save Weight File for \"Valve\"");
    for (const auto& dialog : dialogs)
        EXPECT_EQ(dialog.text, L"Weight Files (*.wgt)|*.wgt|All Files (*.*)|*.*||");
    EXPECT_TRUE(driver.Problems().empty());
}

// Saving into a folder that cannot be written: the message, and the old
// file stays whole. The folder's permissions bind no super-user, so the save
// runs in a child that gives its rights up when this process has them.
TEST_F(WeightFiles, ASaveIntoAReadOnlyFolderGivesTheMessageAndKeepsTheOldFile) {
    // The child without super-user rights must still be able to pass through this folder to reach
    // the locked one.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.path() + "/locked";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/old.wgt";
    const std::string old = "1 2 3 4 5 6 7 8 9 10 11 ";
    { std::ofstream(path, std::ios::binary) << old; }
    // The file itself is writable by everyone and only its folder is locked. A save that wrote
    // straight into the old file would therefore succeed and fail this test.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // The outcome is returned as a bool instead of checked with EXPECT, because a failure recorded
    // in a forked child would not reach the parent's test result.
    auto save = [&] {
        platform::ScriptedUiDriver driver;
        driver.File(Wide(path)).MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        {
            // Finish is not called: the save runs when the network is destroyed at the closing
            // brace, so the events are read after that.
            CBSplineNetwork network;
            SetUp11(network, false, true);
            network.Weights()[0] = 42;
        }
        const auto boxes = EventsOf(driver, platform::UiEvent::Kind::MessageBox);
        return boxes.size() == 1 && boxes[0].caption == L"Message" &&
               boxes[0].text.find(Wide(path)) != std::wstring::npos && driver.Finished();
    };
    // 0 is a pass, 3 a wrong outcome of the save and 2 a child that could not give up its rights.
    // -1 remains when the fork or wait fails or a signal ends the child.
    int answer = -1;
    if (::geteuid() != 0) {
        answer = save() ? 0 : 3;
    } else {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to change first, since after setuid the process may no longer change
            // it. _exit ends the child without running the destructors and exit handlers it shares
            // with the parent.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(save() ? 0 : 3);
        }
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) answer = WEXITSTATUS(status);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(answer, 0) << "the message box was not shown as expected";
    EXPECT_EQ(FileText(path), old);
}

TEST(WeightFileReading, ReadsAtMostTheCountAndStopsAtAWordThatIsNoNumber) {
    struct Case {
        const char* text;
        int count;
        int read;
    };
    // A word that starts as a number counts for that start: "1 2x 3" gives 1 and 2 and stops at
    // the x, and "1,5 2" gives only the 1, as a comma is no decimal point.
    const Case cases[] = {
        {"", 3, 0},
        {"   \n\t", 3, 0},
        {"1 2 3", 3, 3},
        {"1 2 3 4", 3, 3},
        {"1e-006 1.#INF -2", 3, 3},
        {"1 2x 3", 3, 2},
        {"1 abc 3", 3, 1},
        {"1,5 2", 3, 1},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs(c.text, file);
        // C requires repositioning between writing and reading the same stream; it also takes the
        // reading back to the start.
        std::rewind(file);
        double weights[3] = {-1, -1, -1};
        EXPECT_EQ(bspline::ReadWeightNumbers(file, weights, c.count), c.read) << c.text;
        std::fclose(file);
    }
    // A word longer than any number ends the reading.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string longWord = "1 " + std::string(100000, '7') + " 3";
    std::fputs(longWord.c_str(), file);
    std::rewind(file);
    double weights[3];
    EXPECT_EQ(bspline::ReadWeightNumbers(file, weights, 3), 1);
    std::fclose(file);
    // Only weights[0] was filled by the read above, so the count must stay 1. A whole number is
    // written without decimals, followed by its blank.
    EXPECT_EQ(bspline::WeightFileText(weights, 1), "1 ");
}
