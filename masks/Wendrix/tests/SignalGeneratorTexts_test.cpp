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

using wendrix_tests::Section;
using wendrix_tests::Sections;
using wendrix_tests::ReadSections;

std::string Flags(bool p, bool v, bool a) { return std::string(p ? "p" : "-") + (v ? "v" : "-") + (a ? "a" : "-"); }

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

// The text after the settings block, which must open the text.
std::string AfterBlock(const std::string& text) {
    EXPECT_EQ(text.rfind("/*\nMotionType\t", 0), 0u);
    const size_t end = text.find("\nDescriptionEnd\n*/\n");
    EXPECT_NE(end, std::string::npos);
    return end == std::string::npos ? text : text.substr(end + std::string("\nDescriptionEnd\n*/\n").size());
}

TEST(GeneratedTexts, EveryMotionLawAndFlagsMatchTheGoldenTexts) {
    Sections laws[wendrix::kProfileTypeCount], motions[wendrix::kMotionTypeCount];
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law) laws[law] = ReadSections("law_" + std::to_string(law) + ".txt");
    for (int type = 0; type < wendrix::kMotionTypeCount; ++type)
        motions[type] = ReadSections("motion_" + std::to_string(type) + ".txt");
    int compared = 0;
    for (int type = 0; type < wendrix::kMotionTypeCount; ++type) {
        for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
            for (int flags = 0; flags < 8; ++flags) {
                const bool p = flags & 1, v = flags & 2, a = flags & 4;
                // The model gets no acceleration from the ramp.
                const std::string asked = Flags(p, v, a), gets = Flags(p, v, a && law != wendrix::kRamp);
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
                        const Sections& l = laws[law];
                        const Sections& m = motions[type];

                        const std::string type_text = Section(l, "ports " + asked) + Section(m, "parameters") +
                                                      Section(l, "shape") + "end;\n";
                        EXPECT_EQ(GetTarskTypeText(), type_text);

                        std::string implementation = GetTarskImplementationText();
                        if (wizard) implementation = AfterBlock(implementation);
                        const std::string expected = Section(m, "variables " + gets + " " + std::to_string(events)) +
                                                     Section(l, "declarations") + " equations\n" +
                                                     Section(m, "time " + gets) +
                                                     (events ? Section(m, "events") : std::string()) +
                                                     Section(l, "equations " + asked);
                        EXPECT_EQ(implementation, expected);
                        EXPECT_EQ(implementation.find('\r'), std::string::npos);

                        EXPECT_EQ(GetTarskIconText(), Section(m, "icon " + std::to_string(wizard)));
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
