// The generated type, implementation and icon texts through the exports for
// every motion type, law and output flags, with and without the wizard and
// events, against the golden texts of tests/data/make_generated_texts.py
// (its own layout of the laws' chains), byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "GoldenTexts.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/WendrixExports.h"

namespace {

using wendrix_tests::AfterBlock;
using wendrix_tests::Flags;

// The values the golden texts were written with.
void SetValues(wendrix::CSignalGeneratorDescription& d) {
    d.Stroke = 1.5;
    d.StartTime = 0.25;
    d.StopTime = 1.75;
    d.ReturnTime = 2.5;
    d.EndTime = 3.125;
    d.Period = 4.5;
    d.CV = 0.3;
    d.CA = 0.15;
    d.n = 0.35;
    d.alpha = 0.1;
    d.BB = 12.5;
    d.BM = -7;
}

TEST(GeneratedTexts, EveryMotionLawAndFlagsMatchTheGoldenTexts) {
    int compared = 0;
    for (int type = 0; type < wendrix::kMotionTypeCount; ++type) {
        for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
            for (int flags = 0; flags < 8; ++flags) {
                const bool p = flags & 1, v = flags & 2, a = flags & 4;
                const std::string asked = Flags(p, v, a);
                for (int wizard : {1, 0}) {
                    for (int events : {1, 0}) {
                        SCOPED_TRACE("motion " + std::to_string(type) + " law " + std::to_string(law) + " " + asked +
                                     " wizard " + std::to_string(wizard) + " events " + std::to_string(events));
                        CloseEditor();
                        wendrix::CSignalGeneratorDescription& d = wendrix::LibraryDescription();
                        SetValues(d);
                        d.MotionType = type;
                        d.ProfileType = law;
                        d.DoOutputPosition = p;
                        d.DoOutputVelocity = v;
                        d.DoOutputAcceleration = a;
                        d.ShowWizard = wizard;
                        d.GenerateEvents = events;
                        const wendrix_tests::GoldenTexts expected =
                            wendrix_tests::ExpectedTexts(type, law, p, v, a, wizard, events);
                        EXPECT_EQ(GetTarskTypeText(), expected.type);
                        std::string implementation = GetTarskImplementationText();
                        if (wizard) implementation = AfterBlock(implementation);
                        EXPECT_EQ(implementation, expected.implementation);
                        EXPECT_EQ(implementation.find('\r'), std::string::npos);
                        EXPECT_EQ(GetTarskIconText(), expected.icon);
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_EQ(compared, 4 * 14 * 8 * 4);
    CloseEditor();
}

TEST(GeneratedTexts, TheTextsAreRebuiltFromTheDescriptionAtEveryRequest) {
    CloseEditor();
    const std::string first = GetTarskImplementationText();
    EXPECT_EQ(GetTarskImplementationText(), first) << "two Get calls give equal texts";
    const std::string type = GetTarskTypeText();
    EXPECT_EQ(GetTarskTypeText(), type);
    // A type text handed in lives until the next Get rebuilds it.
    SetTarskTypeText("type 'Other'\nend;\n");
    EXPECT_EQ(GetTarskTypeText(), type);
    wendrix::LibraryDescription().ProfileType = 14;
    const std::string beyond = GetTarskImplementationText();
    const std::string events = "\tevt2 = timeevent(stop_time);\n";
    ASSERT_GE(beyond.size(), events.size());
    EXPECT_EQ(beyond.substr(beyond.size() - events.size()), events) << "a law code of 14 writes no law text";
    wendrix::LibraryDescription().MotionType = 7;
    const std::string icon = GetTarskIconText();
    EXPECT_EQ(icon.rfind("\trectangle 0 0 30 30 color -1;\n", 0), 0u) << "no figure for an unknown motion type";
    CloseEditor();
}

}  // namespace
