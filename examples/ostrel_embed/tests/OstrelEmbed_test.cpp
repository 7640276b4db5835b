// The embedding program end to end: it runs to its end with status 0, its
// CSV read back by Python's csv module holds the newest run's samples times
// their factors, and the drawn control matches the reference picture.

#include <gtest/gtest.h>

#include <string>

#include "platform/dc.h"
#include "platform/process.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"

namespace {

TEST(OstrelEmbed, ThePlotsOfAnOutsideProgramDrawAndWriteTheirData) {
    testing_support::TempDir dir;
    const std::string csv = dir.file("samples.csv"), png = dir.file("control.png");
    platform::ProcessOptions run;
    run.arguments = {OSTREL_EMBED_PROGRAM, "--csv", csv, "--png", png};
    const platform::ProcessResult ran = platform::RunProcess(run, 120000);
    ASSERT_TRUE(ran.Succeeded()) << ran.output << ran.errorOutput << ran.startError;

    platform::ProcessOptions check;
    check.arguments = {"python3", std::string(OSTREL_EMBED_DIR) + "/tests/check_csv.py", csv};
    const platform::ProcessResult checked = platform::RunProcess(check, 60000);
    EXPECT_TRUE(checked.Succeeded()) << checked.output << checked.errorOutput;
    EXPECT_NE(checked.output.find("PASS"), std::string::npos) << checked.output;

    CBitmap drawn;
    ASSERT_TRUE(drawn.LoadPng(png));
    EXPECT_EQ(drawn.GetSize(), CSize(500, 360));
    EXPECT_TRUE(image_compare::MatchesReference(drawn, std::string(OSTREL_EMBED_DIR) + "/tests/data/control.png", 200));
}

TEST(OstrelEmbed, WithoutAFileNameItEndsSayingWhy) {
    platform::ProcessOptions run;
    run.arguments = {OSTREL_EMBED_PROGRAM};
    const platform::ProcessResult ran = platform::RunProcess(run, 60000);
    EXPECT_EQ(ran.outcome, platform::ProcessResult::Outcome::Exited);
    EXPECT_EQ(ran.code, 2);
    EXPECT_NE(ran.errorOutput.find("--csv FILE is needed"), std::string::npos) << ran.errorOutput;
}

}  // namespace
