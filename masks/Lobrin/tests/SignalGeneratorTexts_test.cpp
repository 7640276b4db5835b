// The cam's generated type, implementation and icon texts through the
// exports for every law, motion type and output kind, against the golden
// texts of tests/data/make_cam_texts.py, byte for byte; and the default
// cam's implementation text.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CamGoldenTexts.h"
#include "lobrin/LobrinExports.h"
#include "lobrin/SignalGeneratorDescription.h"
#include "testing/TestData.h"

namespace {

using lobrin_tests::kBlockEnd;
using lobrin_tests::ReadCamSections;
using lobrin_tests::Sections;

// The values the golden texts were written with.
void SetCamValues(lobrin::CSignalGeneratorDescription& d) {
    d.Stroke = 0.75;
    d.CrankLength = 0.25;
    d.StartAngle = 10;
    d.StopAngle = 100;
    d.ReturnAngle = 190;
    d.EndAngle = 300;
    d.CV = 0.3;
    d.CA = 0.15;
    d.n = 4;
    d.alpha = 0.1;
    d.BB = 12.5;
    d.BM = -7;
}

TEST(LobrinTexts, EveryLawMotionTypeAndOutputKindMatchesTheGoldenTexts) {
    for (int law = 0; law < lobrin::kProfileTypeCount; ++law) {
        const Sections golden = ReadCamSections("cam_" + std::to_string(law) + ".txt");
        for (int motion = 0; motion < lobrin::kMotionTypeCount; ++motion) {
            for (int translational = 1; translational >= 0; --translational) {
                const std::string kind = std::to_string(motion) + (translational ? "t" : "r");
                SCOPED_TRACE("law " + std::to_string(law) + ", " + kind);
                CloseEditor();
                lobrin::CSignalGeneratorDescription& d = lobrin::LibraryDescription();
                SetCamValues(d);
                d.ProfileType = law;
                d.MotionType = motion;
                d.OutputIsTranslational = translational;
                EXPECT_EQ(std::string(GetTarskTypeText()), golden.at("type " + kind));
                const std::string implementation = GetTarskImplementationText();
                const size_t end = implementation.find(kBlockEnd);
                ASSERT_NE(end, std::string::npos);
                EXPECT_EQ(implementation.substr(end + kBlockEnd.size()), golden.at("implementation " + kind));
                MyString keyword;
                keyword.AssignWide(lobrin::ProfileTypeKeyword(law));
                EXPECT_NE(implementation.find("\nProfileType\t" + std::string(keyword.ToUtf8()) + "\n"),
                          std::string::npos);
                const std::string icon = GetTarskIconText();
                EXPECT_EQ(icon, golden.at(std::string("icon ") + (translational ? "t" : "r")));
                for (const std::string& text : {std::string(GetTarskTypeText()), implementation, icon})
                    EXPECT_EQ(text.find('\r'), std::string::npos);
            }
        }
    }
    CloseEditor();
}

// The implementation text holds no values but the block's: the default cam's
// is the block and the cycloidal law's rise with a rotational output; without
// the wizard it starts with its declarations.
TEST(LobrinTexts, TheDefaultCamsImplementationTextAndOneWithoutTheWizard) {
    const Sections golden = ReadCamSections("cam_8.txt");
    CloseEditor();
    const std::string implementation = GetTarskImplementationText();
    EXPECT_EQ(implementation,
              "/*\nMotionType\tIntermittentStep\nStroke\t90\nCrankLength\t0.5\nStartAngle\t0\nStopAngle\t90\n"
              "ReturnAngle\t180\nEndAngle\t270\nCV\t0.2\nCA\t0.2\nn\t3\nalpha\t0.1\nBB\t0\nBM\t0\n"
              "ProfileType\tCycloidal\nOutputIsTranslational\t0\nDescriptionEnd\n*/\n" +
                  golden.at("implementation 0r"));
    EXPECT_EQ(std::string(GetTarskIconText()), golden.at("icon r"));
    lobrin::LibraryDescription().ShowWizard = 0;
    EXPECT_EQ(std::string(GetTarskImplementationText()), golden.at("implementation 0r"));
    EXPECT_EQ(std::string(GetTarskHeadingText()), "");
    CloseEditor();
}

}  // namespace
