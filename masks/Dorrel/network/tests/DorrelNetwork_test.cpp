// The perceptron against tests/data/make_dorrel_cases.py: initial weights of
// the platform's generator, forward passes and training steps of both
// activations, both output kinds, error and target modes; and weight files
// through the file dialogs, answered by the UI driver.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dorrel/DorrelNetwork.h"
#include "platform/crt.h"
#include "platform/format.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

using dorrel::DorrelNetwork;

namespace {

// Checks the perceptron in two ways: its arithmetic against recorded cases and hand-computed
// values, and its weight files through scripted dialogs. ReadDorrelCases turns the data file into
// DorrelCase records, MakeNetwork builds a network from each, and the first test replays the calls
// and compares weights and outputs. The file tests queue their dialog answers in a driver before
// loading or saving, because LoadWeights and SaveWeights take the answers in that order.
// AllWeights supplies the snapshots that show whether a load changed anything.
struct DorrelCase {
    std::string name;
    std::vector<double> settings;  // n h m activation output rate momentum fill c1 c2 errorGiven
    std::vector<double> initial;
    std::vector<std::vector<double>> calls;  // major, x..., second...
    std::vector<double> outputs;
    std::vector<double> weights;
};

// Reads from the stream's current position, so a caller that has already taken the keyword gets
// just the values. It stops at the first word that is no number.
std::vector<double> Numbers(std::istringstream& words) {
    std::vector<double> values;
    double v;
    while (words >> v)
        values.push_back(v);
    return values;
}

// A keyword starts each line and its values go to the latest case; lines before the first case are
// skipped. A file that does not open yields no cases, which the count check in the test catches.
std::vector<DorrelCase> ReadDorrelCases() {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "dorrel_cases.txt"));
    std::vector<DorrelCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "case") {
            cases.emplace_back();
            words >> cases.back().name;
        } else if (cases.empty()) {
            continue;
        } else if (word == "settings") {
            cases.back().settings = Numbers(words);
        } else if (word == "initial") {
            cases.back().initial = Numbers(words);
        } else if (word == "calls") {
            int count = 0;
            words >> count;
            // The count is tested before the next line is taken, so the line after the last call
            // is left for the outer loop.
            for (int i = 0; i < count && std::getline(file, line); ++i) {
                std::istringstream call(line);
                cases.back().calls.push_back(Numbers(call));
            }
        } else if (word == "outputs") {
            cases.back().outputs = Numbers(words);
        } else if (word == "weights") {
            cases.back().weights = Numbers(words);
        }
    }
    return cases;
}

// Needs eleven settings. The last one is set afterwards because the constructor has no parameter
// for it.
std::unique_ptr<DorrelNetwork> MakeNetwork(const std::vector<double>& s) {
    auto network = std::make_unique<DorrelNetwork>(int(s[0]), int(s[1]), int(s[2]), int(s[3]), int(s[4]), s[5], s[6],
                                                   s[7], s[8], s[9]);
    network->errorGiven = int(s[10]);
    return network;
}

// Returns a copy in the order of the weight file, hidden rows first, so a result taken before a
// load or a training step stays as it was.
std::vector<double> AllWeights(DorrelNetwork& network) {
    std::vector<double> all = network.HiddenWeights();
    all.insert(all.end(), network.OutputWeights().begin(), network.OutputWeights().end());
    return all;
}

// The size check ends only this helper, not the calling test, but it keeps the loop from reading
// past the shorter vector.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " " << i;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(DorrelNetwork, InitialWeightsAndStepsMatchTheScript) {
    const std::vector<DorrelCase> cases = ReadDorrelCases();
    ASSERT_EQ(cases.size(), 9u);
    for (const DorrelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto network = MakeNetwork(c.settings);
        ExpectNear(AllWeights(*network), c.initial, "initial weight");
        const int n = network->InputCount(), m = network->OutputCount();
        std::vector<double> outputs;
        for (const std::vector<double>& call : c.calls) {
            // One flag, n inputs and m errors or targets; the pointers below rely on this length.
            ASSERT_EQ(int(call.size()), 1 + n + m);
            const double* x = call.data() + 1;
            // Learning comes before the evaluation, so in error mode it corrects the sums left by
            // the previous call.
            if (call[0] == 1) network->Learn(x, x + n);
            network->Evaluate(x);
            outputs.insert(outputs.end(), network->Outputs().begin(), network->Outputs().end());
        }
        ExpectNear(outputs, c.outputs, "output");
        // Weights are compared once, after the last call, so an error in any step's update carries
        // through to here.
        ExpectNear(AllWeights(*network), c.weights, "weight");
    }
}

// The generator is reseeded for every network; and its state is the calling
// thread's, so the reseed leaves another thread's sequence alone.
TEST(DorrelNetwork, EveryNetworkStartsFromTheSameWeights) {
    DorrelNetwork first(2, 3, 1, 0, 0, 0.1, 0, 1, 1, 1);
    // Moves the generator on, so the second network matches only if its constructor reseeds.
    platform::Rand();
    DorrelNetwork second(2, 3, 1, 0, 0, 0.1, 0, 1, 1, 1);
    EXPECT_EQ(AllWeights(first), AllWeights(second));
    platform::SRand(7);
    // The expected value is the second draw after seed 7.
    const int expected = [] {
        platform::SRand(7);
        platform::Rand();
        return platform::Rand();
    }();
    platform::SRand(7);
    platform::Rand();
    // Reseeds and draws 4 * 4 + 2 * 5 = 26 numbers on the other thread. With a shared state the
    // next draw here would come from that sequence instead.
    std::thread other([] { DorrelNetwork(3, 4, 2, 0, 0, 0.1, 0, 1, 1, 1); });
    other.join();
    EXPECT_EQ(platform::Rand(), expected);
}

TEST(DorrelNetwork, FillScaleZeroGivesZeroOutputsOrTheActivationOfZero) {
    // A fill scale of 0 makes every weight and threshold 0, so each sum is 0 whatever x holds:
    // linear gives 0, the logistic 1 / (1 + 1) = 0.5 and tanh 0.
    DorrelNetwork linear(2, 3, 1, 0, 0, 0.1, 0, 0, 1, 1);
    DorrelNetwork unipolar(2, 3, 1, 0, 1, 0.1, 0, 0, 1, 1);
    DorrelNetwork bipolar(2, 3, 1, 1, 1, 0.1, 0, 0, 1, 1);
    const double x[2] = {0.7, -3};
    linear.Evaluate(x);
    unipolar.Evaluate(x);
    bipolar.Evaluate(x);
    EXPECT_EQ(linear.Outputs()[0], 0.0);
    EXPECT_EQ(unipolar.Outputs()[0], 0.5);
    EXPECT_EQ(bipolar.Outputs()[0], 0.0);
}

// The bipolar delta at y = 0, c1 = c2 = 1 and e = 1: half the derivative of
// tanh there, 0.5.
TEST(DorrelNetwork, TheBipolarOutputDeltaAtZeroIsOneHalf) {
    DorrelNetwork network(2, 3, 1, 1, 1, 0.1, 0, 0, 1, 1);
    const double x[2] = {1, 2}, e[1] = {1};
    network.Evaluate(x);
    ASSERT_EQ(network.Outputs()[0], 0.0);
    network.Train(x, e);
    // Traced through Train: 1 * 1 * (0 + 1) * (1 - 1 / 2) = 0.5.
    EXPECT_EQ(network.OutputDeltas()[0], 0.5);
    // Train stores its inputs as its last act, for the hidden step of the next call.
    EXPECT_EQ(network.PreviousInputs()[1], 2.0);
}

TEST(DorrelNetwork, TheVectorIsCheckedBeforeANetworkIsMade) {
    // Each row breaks one condition. For 2, 3e6, 2 the count is 9,000,000 + 6,000,002, well past
    // the limit of 4,194,304, although each size alone fits an int.
    const std::vector<std::vector<double>> refused = {
        {2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1, 0},        // eleven elements
        {0, 5, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},     // no input
        {2, 0, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},     // no hidden neuron
        {2, 5, -1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},    // no output
        {2e9, 5, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},   // weights past the limit
        {2, 3e6, 2, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},
        {1e300, 5, 1, 0, 0, 0.1, 0, 1, 1, 1, 0, 0},
    };
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(dorrel::NewNetworkFromVector(refused[i].data(), int(refused[i].size())), nullptr) << i;
    const std::vector<double> twelve = {2, 5, 1, 1, 1, 0.1, 0, 1, 1, 1, 0, 1};
    // The test takes ownership of the raw pointer; each reset below deletes the network before it.
    std::unique_ptr<DorrelNetwork> network(dorrel::NewNetworkFromVector(twelve.data(), 12));
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->errorGiven, 1);
    EXPECT_EQ(network->writeWeights, 1);
    std::vector<double> thirteen = twelve;
    thirteen.push_back(0);
    network.reset(dorrel::NewNetworkFromVector(thirteen.data(), 13));
    EXPECT_EQ(network->errorGiven, 0);
    thirteen.push_back(5);  // fourteen: the flag is not read
    network.reset(dorrel::NewNetworkFromVector(thirteen.data(), 14));
    EXPECT_EQ(network->errorGiven, 1);
}

// Each test gets a fixture of its own, and so its own folder object.
class DorrelWeightFiles : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

// A 2, 5, 1 network's file: the counts and 15 + 6 = 21 weight lines, CR LF
// ended, loading back into a network of the same sizes.
TEST_F(DorrelWeightFiles, AFileRoundTripsWithTwentyOneWeightLines) {
    const std::string path = dir.file("net.dorrel");
    platform::ScriptedUiDriver driver;
    // Two answers for two dialogs: the first is taken by the save, the second by the load.
    driver.File(platform::Utf8ToWide(path)).File(platform::Utf8ToWide(path));
    platform::UiDriverScope scope(&driver);
    DorrelNetwork saved(2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1);
    // A third has no finite decimal form, so the file must round it and the tolerance below is put
    // to use.
    saved.HiddenWeights()[0] = 1.0 / 3;
    saved.SaveWeights();
    const std::string text = FileText(path);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        // Splitting at LF leaves the CR at the end of each line, which proves the CR LF ending.
        EXPECT_EQ(line.back(), '\r');
        all.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(all.size(), 3u + 21u);
    EXPECT_EQ(all[0], "2");
    EXPECT_EQ(all[1], "5");
    EXPECT_EQ(all[2], "1");
    // Thirteen significant digits are written.
    EXPECT_EQ(all[3], "0.3333333333333");

    // Fill scale 0 starts this network at zero weights, so matching values can only have come from
    // the file.
    DorrelNetwork loaded(2, 5, 1, 0, 0, 0.1, 0, 0, 1, 1);
    // The flag is 0 by default, and LoadWeights would then return without opening a dialog.
    loaded.readWeights = 1;
    loaded.LoadWeights();
    const std::vector<double> expected = AllWeights(saved);
    const std::vector<double> got = AllWeights(loaded);
    // Rounding to 13 significant digits is off by at most 5e-13 of the value: near 1 the last
    // digit is worth 1e-12, and half of that is 5e-13.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 5e-13 * std::max(1.0, std::fabs(expected[i]))) << i;
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// The same in a folder named with Latin-1 bytes (no UTF-8): the file is saved
// and loaded under its own name.
TEST_F(DorrelWeightFiles, AFileInAFolderNamedWithOtherBytesRoundTrips) {
    // A hex escape takes in every hex digit that follows it, so the letter after each \xE9 must
    // not be one of 0-9 or a-f.
    dir.write("bytes-\xE9t\xE9/.keep", "");
    const std::string path = dir.file("bytes-\xE9t\xE9/r\xE9seau.dorrel");
    platform::ScriptedUiDriver driver;
    // The bytes are not valid UTF-8, so the path goes through the file name conversion, whose
    // counterpart LoadWeights applies to the dialog's answer.
    driver.File(platform::FileNameToWide(path)).File(platform::FileNameToWide(path));
    platform::UiDriverScope scope(&driver);
    DorrelNetwork saved(2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1);
    // 0.25 is exact both in binary and in 13 digits, which permits the exact comparison after
    // loading.
    saved.HiddenWeights()[0] = 0.25;
    saved.SaveWeights();
    EXPECT_FALSE(FileText(path).empty());
    DorrelNetwork loaded(2, 5, 1, 0, 0, 0.1, 0, 0, 1, 1);
    loaded.readWeights = 1;
    loaded.LoadWeights();
    EXPECT_EQ(AllWeights(loaded)[0], 0.25);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// A file of other sizes asks whether to choose another: No keeps the random
// weights, Yes chooses again.
TEST_F(DorrelWeightFiles, AFileOfOtherSizesAsksForAnother) {
    DorrelNetwork other(1, 5, 2, 0, 0, 0.1, 0, 1, 1, 1);
    const std::string wrong = dir.write("wrong.dorrel", dorrel::DorrelWeightFileText(other));
    // The scale 0.25 keeps these weights apart from those of the network that loads them, which
    // uses scale 1.
    DorrelNetwork right(2, 5, 1, 0, 0, 0.1, 0, 0.25, 1, 1);
    const std::string fits = dir.write("fits.dorrel", dorrel::DorrelWeightFileText(right));

    platform::ScriptedUiDriver driver;
    // The first LoadWeights takes this pair and returns at No. The second takes the next three
    // answers, going round its loop once after Yes.
    driver.File(platform::Utf8ToWide(wrong)).MessageBox(IDNO);
    driver.File(platform::Utf8ToWide(wrong)).MessageBox(IDYES).File(platform::Utf8ToWide(fits));
    platform::UiDriverScope scope(&driver);
    DorrelNetwork kept(2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1);
    const std::vector<double> random = AllWeights(kept);
    kept.readWeights = 1;
    kept.LoadWeights();
    EXPECT_EQ(AllWeights(kept), random);
    kept.LoadWeights();
    const std::vector<double> loaded = AllWeights(kept), expected = AllWeights(right);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(loaded[i], expected[i], 1e-12) << i;

    std::vector<platform::UiEvent> boxes;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(event);
    // One box for each time the wrong file was chosen; the fitting file raises none.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"Dorrel-message");
    EXPECT_EQ(boxes[0].text, L"Wrong number weights in this file\nDo you wish to choose a different file?");
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind == platform::UiEvent::Kind::FileDialog) {
            EXPECT_EQ(event.text, L"DORREL Files (*.dorrel)|*.dorrel|All Files (*.*)|*.*||");
        }
    }
    EXPECT_TRUE(driver.Finished());
}

// A file cut short before its last weight, one with a word that is no
// number among its weights and one whose counts do not read do not fit: each
// asks for another file as a file of other sizes does, and the weights stay
// as they were (No), or come from the file chosen next (Yes). A cancelled
// dialog keeps them too.
TEST_F(DorrelWeightFiles, AFileThatDoesNotReadWholeAsksForAnotherAndKeepsTheWeights) {
    DorrelNetwork right(2, 5, 1, 0, 0, 0.1, 0, 0.25, 1, 1);
    // The text ends in CR LF at size - 2, so a search starting at size - 3 finds the end of the
    // last line but one, and adding 2 keeps that line whole.
    const std::string whole = dorrel::DorrelWeightFileText(right);
    // Without its last line: 20 of the 21 weights.
    const std::string cut = dir.write("cut.dorrel", whole.substr(0, whole.rfind("\r\n", whole.size() - 3) + 2));
    // The counts fit and two weights read before the x stops it, so this shows that values already
    // read do not reach the network.
    const std::string word = dir.write("word.dorrel", "2\n5\n1\n0.5\n0.25 x 7\n");
    // The first count reads and the second does not, so the question comes before any weight is
    // read.
    const std::string counts = dir.write("counts.dorrel", "2 five 1\n");
    const std::string fits = dir.write("fits.dorrel", whole);
    platform::ScriptedUiDriver driver;
    for (const std::string& path : {cut, word, counts})
        driver.File(platform::Utf8ToWide(path)).MessageBox(IDNO);
    driver.File(platform::Utf8ToWide(cut)).MessageBox(IDYES).File(platform::Utf8ToWide(fits));
    // The fifth and last load is cancelled.
    driver.CancelFile();
    platform::UiDriverScope scope(&driver);
    DorrelNetwork network(2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1);
    const std::vector<double> random = AllWeights(network);
    network.readWeights = 1;
    for (int i = 0; i < 3; ++i) {
        network.LoadWeights();
        EXPECT_EQ(AllWeights(network), random) << i;
    }
    network.LoadWeights();
    const std::vector<double> loaded = AllWeights(network), expected = AllWeights(right);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(loaded[i], expected[i], 1e-12) << i;
    network.LoadWeights();
    // Compared with the weights loaded just before, not the random ones: cancelling undoes
    // nothing.
    EXPECT_EQ(AllWeights(network), loaded);

    int boxes = 0;
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind != platform::UiEvent::Kind::MessageBox) continue;
        ++boxes;
        EXPECT_EQ(event.caption, L"Dorrel-message");
        EXPECT_EQ(event.text, L"Wrong number weights in this file\nDo you wish to choose a different file?");
    }
    // Three answered No and one answered Yes; the cancelled dialog asks nothing.
    EXPECT_EQ(boxes, 4);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

// Saving into a folder that cannot be written: the message, and the old
// file stays whole (in a child without the super-user's rights, which a
// folder's permissions do not bind).
TEST_F(DorrelWeightFiles, ASaveIntoAReadOnlyFolderGivesTheMessage) {
    // Lets a child running as another user pass through the temporary folder to reach the locked
    // one.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.path() + "/locked";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/old.dorrel";
    { std::ofstream(path, std::ios::binary) << "old"; }
    // The file itself is writable by everyone, so what stops the save is the folder's permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // Returns its verdict instead of using test macros, since a failure recorded in a forked child
    // would not reach the parent. It expects two events, the dialog and then the message.
    auto save = [&] {
        platform::ScriptedUiDriver driver;
        driver.File(platform::Utf8ToWide(path)).MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        DorrelNetwork network(2, 5, 1, 0, 0, 0.1, 0, 1, 1, 1);
        network.SaveWeights();
        const auto events = driver.Events();
        return events.size() == 2 && events[1].kind == platform::UiEvent::Kind::MessageBox &&
               events[1].caption == L"Dorrel-message" && driver.Finished();
    };
    // Stays -1 when the fork or the wait fails or the child is ended by a signal, so those count
    // as failures too.
    int answer = -1;
    if (::geteuid() != 0) {
        answer = save() ? 0 : 3;
    } else {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it. _exit skips the destructors and exit handlers the child inherited as
            // copies.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(save() ? 0 : 3);
        }
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) answer = WEXITSTATUS(status);
    }
    ::chmod(folder.c_str(), 0755);
    // 0 means the message appeared, 2 that the rights could not be dropped and 3 that the events
    // were not as expected.
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(FileText(path), "old");
}
