// The document's submodel texts: the profiles of tests/data/profiles.txt give
// the golden type and implementation texts that make_golden_texts.py writes
// from the model template on its own, and reading each pair back gives the
// document again. Reading texts that are not generated never goes past them.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/MotionLaws.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using lumbrel::Lumbrel;
using lumbrel::Wendrix;

// One "region" line of the profile file: the law, its start and stop time, its start and stop
// level. An empty parameter list means the law keeps its own default values.
struct RegionRow {
    std::string law;
    double t0, t1, y0, y1;
    std::vector<double> parameters;
};

// The settings stay as text until Build converts them. The map orders them by key, so Build
// applies them alphabetically and not in the order of the file, for example repeatCount before
// repetition.
struct Profile {
    std::string name;
    std::map<std::string, std::string> settings;
    std::vector<RegionRow> regions;
};

std::vector<Profile> ReadProfiles() {
    // A file that cannot be opened gives an empty list, which the test notices by its minimum
    // number of profiles.
    std::ifstream in(testing_support::TestDataFile(__FILE__, "profiles.txt"));
    std::vector<Profile> profiles;
    Profile current;
    std::string line;
    while (std::getline(in, line)) {
        // Cuts a comment off the line; without a "#", find gives npos and substr keeps the whole
        // line. Names and values therefore cannot contain "#".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "profile") {
            current = Profile();
            words >> current.name;
        } else if (word == "end") {
            // Only "end" stores a profile, so one that is not closed by it is left out of the
            // list.
            profiles.push_back(current);
        } else if (word == "region") {
            RegionRow r;
            words >> r.law >> r.t0 >> r.t1 >> r.y0 >> r.y1;
            // Reads the numbers that remain on the line. "region ProfilePartialCubic 0 1 0 2 0.1
            // 0.3" gives times 0 to 1, levels 0 to 2 and the parameters 0.1 and 0.3.
            for (double v; words >> v;) r.parameters.push_back(v);
            current.regions.push_back(r);
        } else {
            // Any other first word is taken as a setting with a single word as its value. A key
            // given twice keeps the later value, and a misspelt key is not noticed before Build
            // looks it up.
            words >> current.settings[word];
        }
    }
    return profiles;
}

std::wstring Wide(const std::string& s) { return MyString(s.c_str(), 1).Text(); }

// An empty text is answered here, so the result does not depend on what ToUtf8 returns for one.
std::string Narrow(MyString s) { return s.IsEmpty() ? std::string() : std::string(s.ToUtf8()); }

// The document a profile describes, built through the document's own
// operations as the wizard pages build it.
void Build(const Profile& p, Lumbrel& doc) {
    using IntSetter = void (Lumbrel::*)(int);
    using NameSetter = void (Lumbrel::*)(const wchar_t*);
    // Links the keys of the profile file to the document's setters. A new setting in the file
    // needs an entry here or in the table of names, otherwise Build reports it as unknown.
    const std::map<std::string, IntSetter> flags = {
        {"useExternalInput", &Lumbrel::SetUseExternalInput}, {"useOnOff", &Lumbrel::SetUseOnOff},
        {"useReset", &Lumbrel::SetUseReset},                 {"useProfileCounter", &Lumbrel::SetUseProfileCounter},
        {"useReadySignal", &Lumbrel::SetUseReadySignal},     {"usePosition", &Lumbrel::SetUsePosition},
        {"useVelocity", &Lumbrel::SetUseVelocity},           {"useAcceleration", &Lumbrel::SetUseAcceleration},
        {"repetition", &Lumbrel::SetRepetition},             {"repeatCount", &Lumbrel::SetRepeatCount},
        {"generateTimeEvents", &Lumbrel::SetGenerateTimeEvents}, {"writeHeading", &Lumbrel::SetWriteHeading},
    };
    const std::map<std::string, NameSetter> names = {
        {"externalInputName", &Lumbrel::SetExternalInputName}, {"positionName", &Lumbrel::SetPositionName},
        {"velocityName", &Lumbrel::SetVelocityName},           {"accelerationName", &Lumbrel::SetAccelerationName},
    };
    for (const auto& [key, value] : p.settings) {
        if (flags.count(key)) (doc.*flags.at(key))(std::stoi(value));
        else if (names.count(key)) (doc.*names.at(key))(Wide(value).c_str());
        else ADD_FAILURE() << "unknown setting " << key;
    }
    // A new document already holds five regions, which would otherwise stand in front of those of
    // the profile.
    doc.DeleteAllRegions();
    for (const RegionRow& r : p.regions) {
        // A failed ASSERT leaves only Build, not the test that called it; the test goes on with a
        // half-built document and its text comparisons will most likely fail as well.
        ASSERT_EQ(doc.InsertRegion(-1), 1);
        const int last = doc.GetRegionCount() - 1;
        // The new region is replaced by a segment of the wanted law. The segment is handed to the
        // document, and nothing here deletes it.
        doc.ReplaceRegion(last, lumbrel::CreateSegmentForFunctionName(Wide(r.law).c_str()), 0);
        // Fetched after the replacement, because the times, levels and parameters must go to the
        // new segment and not to the one it took the place of.
        Wendrix* segment = doc.GetRegion(last);
        segment->SetRegion(r.t0, r.t1, r.y0, r.y1);
        if (!r.parameters.empty()) {
            MyArray<double> values;
            for (double v : r.parameters) values.Add(v);
            MyString message;
            ASSERT_EQ(segment->SetParameters(0, &values, &message, 1), 1) << r.law << ": " << Narrow(message);
        }
    }
}

std::string Golden(const std::string& file) {
    return testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "golden/" + file));
}

// Allows for rounding when times are moved by the profile's start: 1e-12 up to a size of 1, in
// proportion above, so 2000 allows 2e-9.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fmax(1.0, std::fabs(b)); }

// What reading a profile's texts back must give: the profile with its first
// region moved to 0, a count of 1 read as Once, the names of unused outputs
// and the heading at their defaults.
void ExpectReadBack(const Profile& p, const Lumbrel& built, const Lumbrel& read) {
    // The reader was set to format 5 and no heading before the texts were read, so 0 and 1 here
    // show that reading puts both back.
    EXPECT_EQ(read.GetOutputFormat(), 0);
    EXPECT_EQ(read.GetWriteHeading(), 1);
    EXPECT_EQ(read.GetUseExternalInput(), built.GetUseExternalInput());
    EXPECT_STREQ(read.GetExternalInputName(), built.GetUseExternalInput() ? built.GetExternalInputName() : L"");
    EXPECT_EQ(read.GetUseOnOff(), built.GetUseOnOff());
    EXPECT_EQ(read.GetUseReset(), built.GetUseReset());
    EXPECT_EQ(read.GetUseProfileCounter(), built.GetUseProfileCounter());
    EXPECT_EQ(read.GetUseReadySignal(), built.GetUseReadySignal());
    EXPECT_EQ(read.GetUsePosition(), built.GetUsePosition());
    EXPECT_EQ(read.GetUseVelocity(), built.GetUseVelocity());
    EXPECT_EQ(read.GetUseAcceleration(), built.GetUseAcceleration());
    EXPECT_STREQ(read.GetPositionName(), built.GetUsePosition() ? built.GetPositionName() : L"position");
    EXPECT_STREQ(read.GetVelocityName(), built.GetUseVelocity() ? built.GetVelocityName() : L"velocity");
    EXPECT_STREQ(read.GetAccelerationName(), built.GetUseAcceleration() ? built.GetAccelerationName() : L"acceleration");
    int repetition = built.GetRepetition();
    int count = built.GetRepeatCount();
    // A continuous text carries no count, so whatever count the built document had is read as 1. A
    // number of 3 stays 3 repetitions, while a number of 1 cannot be told from Once.
    if (repetition == lumbrel::kRepeatContinuous) count = 1;
    if (repetition == lumbrel::kRepeatNumber && count == 1) repetition = lumbrel::kRepeatOnce;
    EXPECT_EQ(read.GetRepetition(), repetition);
    EXPECT_EQ(read.GetRepeatCount(), count);
    EXPECT_EQ(read.GetGenerateTimeEvents(), built.GetGenerateTimeEvents());

    // Fatal on purpose: the loop below uses the index for both documents.
    ASSERT_EQ(read.GetRegionCount(), static_cast<int>(p.regions.size()));
    // A profile without regions has no first start time to take. Otherwise, with a first region
    // from 2 to 3 s, the shift is 2 and the region is expected from 0 to 1 s.
    const double shift = p.regions.empty() ? 0 : p.regions[0].t0;
    MyString a, b;
    for (int i = 0; i < read.GetRegionCount(); ++i) {
        SCOPED_TRACE(i);
        Wendrix* got = read.GetRegion(i);
        Wendrix* want = built.GetRegion(i);
        got->GetDllFunctionName(&a);
        want->GetDllFunctionName(&b);
        EXPECT_STREQ(a.Text(), b.Text());
        EXPECT_TRUE(Near(got->GetStartTime(), want->GetStartTime() - shift)) << got->GetStartTime();
        EXPECT_TRUE(Near(got->GetStopTime(), want->GetStopTime() - shift)) << got->GetStopTime();
        EXPECT_TRUE(Near(got->GetStartLevel(), want->GetStartLevel())) << got->GetStartLevel();
        EXPECT_TRUE(Near(got->GetStopLevel(), want->GetStopLevel())) << got->GetStopLevel();
        // Comparing the generated input expressions covers the parameters of any law without
        // knowing its class.
        got->GetDllInputExpression(&a);
        want->GetDllInputExpression(&b);
        EXPECT_STREQ(a.Text(), b.Text()) << "the law's parameters";
    }
}

TEST(LumbrelTexts, ProfilesGiveTheGoldenTextsAndReadBack) {
    const std::vector<Profile> profiles = ReadProfiles();
    // Guards against a profile file that is missing or mostly unread, with which the loop would
    // pass without testing much.
    ASSERT_GE(profiles.size(), 20u);
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        Lumbrel doc;
        Build(p, doc);
        MyString type, implementation;
        EXPECT_EQ(doc.WriteTypeText(&type), 1);
        ASSERT_EQ(doc.WriteImplementationText(&implementation), 1);
        EXPECT_EQ(Narrow(type), Golden(p.name + ".type"));
        EXPECT_EQ(Narrow(implementation), Golden(p.name + ".impl"));

        // A reader whose regions and settings differ from the profile's.
        Lumbrel read;
        // The settings that follow are chosen to differ from what reading should give, so a value
        // the readers forget to set shows up in ExpectReadBack.
        read.DeleteAllRegions();
        read.SetUseExternalInput(1);
        read.SetRepetition(lumbrel::kRepeatNumber);
        read.SetRepeatCount(7);
        read.SetWriteHeading(0);
        read.SetOutputFormat(5);
        // Both texts are needed for the whole document: the type text gives the inputs, the
        // counter and the ready signal, the implementation text the outputs, the repetition and
        // the regions.
        read.ReadTypeText(type);
        read.ReadImplementationText(implementation);
        ExpectReadBack(p, doc, read);

        // The texts read back give the same texts again: the submodel counts
        // its regions' times from the profile's start, where reading puts
        // the first region.
        if (p.regions.empty() || !doc.GetWriteHeading()) continue;
        // Profiles written without a heading are left out above because reading switches the
        // heading on, so the second text would differ by it.
        MyString again;
        read.WriteImplementationText(&again);
        EXPECT_EQ(Narrow(again), Narrow(implementation));
    }
}

TEST(LumbrelTexts, TheTwoRegionExampleIsTheKnownText) {
    Lumbrel doc;
    doc.DeleteAllRegions();
    doc.InsertRegion(-1);
    doc.ReplaceRegion(0, new lumbrel::ProfileFlat(), 0);
    // Index 0 puts the new region behind region 0, so it is found at index 1. Its law is not set
    // here, which makes the default law of a new region part of the expected text.
    doc.InsertRegion(0);
    // Region 0 keeps the times a new segment comes with; this one runs from 1 to 3 s and rises
    // from 0 to 1.
    doc.GetRegion(1)->SetRegion(1, 3, 0, 1);
    doc.SetUseAcceleration(0);
    MyString type, implementation;
    doc.WriteTypeText(&type);
    doc.WriteImplementationText(&implementation);
    EXPECT_EQ(Narrow(type), testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "two_regions_example.type")));
    EXPECT_EQ(Narrow(implementation),
              testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "two_regions_example.impl")));
}

TEST(LumbrelTexts, TheTemplateHasLineFeedsOnly) {
    MyString text;
    ASSERT_EQ(lumbrel::LoadModelTemplate(&text), 1);
    // The golden texts are compared byte for byte with line feeds only, so a single carriage
    // return in the template would break those comparisons.
    EXPECT_EQ(text.FindChar(L'\r'), -1);
    EXPECT_EQ(text.Find(L"parameters\n\treal hidden period = %TOTAL_PERIOD%;\t// the total period"), 0);
    EXPECT_GT(text.Find(L"\toffsetTime = 0.0;\t\n"), 0) << "trailing tabs are kept";
    // Without a place to put the text the function reports failure through its result.
    EXPECT_EQ(lumbrel::LoadModelTemplate(nullptr), 0);
}

TEST(LumbrelTexts, ReadingTypeTexts) {
    struct Case {
        const wchar_t* text;
        int external;
        const wchar_t* name;
        int onOff, reset, counter, ready;
    };
    // An input named neither OnOff nor Reset is the external input; in the first case this is "u".
    // The flags are expected as 0 or 1 in the order OnOff, Reset, ProfileCounter, Ready.
    const Case cases[] = {
        {L"type 'Wendrix'\n ports\n\tsignal real in u;\nend;\n", 1, L"u", 0, 0, 0, 0},
        {L"\tsignal real in OnOff;\n\tsignal real in Reset;\n", 0, L"", 1, 1, 0, 0},
        // The untyped form, a name cut at "[" and a name after OnOff.
        {L"\tsignal in OnOff;\n\tsignal in angle[2];\n", 1, L"angle", 1, 0, 0, 0},
        // Typed ports come first, whatever their order in the text.
        {L"\tsignal in first;\n\tsignal real in second;\n", 1, L"second", 0, 0, 0, 0},
        // No line feed after the port: not read.
        {L"\tsignal real in u;", 0, L"", 0, 0, 0, 0},
        // A port whose line ends in a blank names nothing.
        {L"\tsignal real in u ;\n", 0, L"", 0, 0, 0, 0},
        {L"\tsignal integer out ProfileCounter;\n\tsignal out Ready;\n", 0, L"", 0, 0, 1, 1},
        // Ports whose names only begin with OnOff, Reset, ProfileCounter or
        // Ready are other ports; a name ends where a port name is read to.
        {L"\tsignal real in OnOffTime;\n", 1, L"OnOffTime", 0, 0, 0, 0},
        {L"\tsignal real in Reset=;\n", 1, L"Reset=", 0, 0, 0, 0},
        {L"\tsignal in Reset_2;\n\tsignal integer out ProfileCounters;\n\tsignal real out Ready\u00e9;\n", 1,
         L"Reset_2", 0, 0, 0, 0},
        {L"\tsignal real in OnOff ;\n\tsignal in Reset\t;\n\tsignal real out Ready", 0, L"", 1, 1, 0, 1},
        // A name with a percent sign is not read; the next port is.
        {L"\tsignal real in a%b;\n\tsignal real in c;\n", 1, L"c", 0, 0, 0, 0},
        {L"", 0, L"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MyString(c.text).ToUtf8());
        Lumbrel doc;
        // All the flags start at 1, so each 0 expected in the table shows that reading clears a
        // port the text does not have.
        doc.SetUseExternalInput(1);
        doc.SetUseOnOff(1);
        doc.SetUseReset(1);
        doc.SetUseProfileCounter(1);
        doc.SetUseReadySignal(1);
        doc.ReadTypeText(MyString(c.text));
        EXPECT_EQ(doc.GetUseExternalInput(), c.external);
        // The name is compared only where an external input was read; for the other cases the
        // table's empty name is not checked.
        if (c.external) {
            EXPECT_STREQ(doc.GetExternalInputName(), c.name);
        }
        EXPECT_EQ(doc.GetUseOnOff(), c.onOff);
        EXPECT_EQ(doc.GetUseReset(), c.reset);
        EXPECT_EQ(doc.GetUseProfileCounter(), c.counter);
        EXPECT_EQ(doc.GetUseReadySignal(), c.ready);
    }
}

TEST(LumbrelTexts, ReadingImplementationTexts) {
    // An empty text: position only, continuous, the regions unchanged.
    Lumbrel doc;
    // Velocity on and a changed position name are set first, so that the defaults checked below
    // can only come from reading the empty text.
    doc.SetUseVelocity(1);
    doc.SetPositionName(L"x");
    doc.ReadImplementationText(MyString(L""));
    EXPECT_EQ(doc.GetUsePosition(), 1);
    EXPECT_STREQ(doc.GetPositionName(), L"position");
    EXPECT_EQ(doc.GetUseVelocity(), 0);
    EXPECT_EQ(doc.GetUseAcceleration(), 0);
    EXPECT_EQ(doc.GetRepetition(), lumbrel::kRepeatContinuous);
    // Five is the number of regions in a new document: a text without cases leaves them alone.
    EXPECT_EQ(doc.GetRegionCount(), 5);

    struct Repeat {
        const wchar_t* text;
        int repetition, count;
    };
    // Only a declaration as integer marks a limited repetition. A count that is missing,
    // unreadable or 0 is read as Once, and with "real" the declaration is not recognised, which
    // means continuous.
    const Repeat repeats[] = {
        {L"integer nrTimes = 1;", lumbrel::kRepeatOnce, 1},
        {L"integer nrTimes = 3;", lumbrel::kRepeatNumber, 3},
        {L"integer nrTimes = x;", lumbrel::kRepeatOnce, 1},
        {L"integer nrTimes = 0;", lumbrel::kRepeatOnce, 1},
        {L"integer nrTimes = ", lumbrel::kRepeatOnce, 1},
        {L"real nrTimes = 3;", lumbrel::kRepeatContinuous, 1},
    };
    for (const Repeat& r : repeats) {
        SCOPED_TRACE(MyString(r.text).ToUtf8());
        Lumbrel d;
        // A count of 9 appears in none of the cases, so it would show if reading left the old
        // count in place.
        d.SetRepeatCount(9);
        d.ReadImplementationText(MyString(r.text));
        EXPECT_EQ(d.GetRepetition(), r.repetition);
        EXPECT_EQ(d.GetRepeatCount(), r.count);
    }

    // A tail at the very start, or with nothing but white space before it,
    // names no output.
    for (const wchar_t* text : {L"= dfu * stroke / duration;", L"\n \t= dfu * stroke / duration;"}) {
        Lumbrel d;
        d.ReadImplementationText(MyString(text));
        EXPECT_EQ(d.GetUseVelocity(), 0);
        EXPECT_STREQ(d.GetVelocityName(), L"velocity");
        // With no output recognised, position is switched on so that the submodel keeps at least
        // one.
        EXPECT_EQ(d.GetUsePosition(), 1);
    }
    // A name with a percent sign is not read.
    Lumbrel percent;
    percent.ReadImplementationText(MyString(L"\t\t\t%PROFILE_NAME% = dfu * stroke / duration;"));
    EXPECT_EQ(percent.GetUseVelocity(), 0);
    EXPECT_STREQ(percent.GetVelocityName(), L"velocity");

    // The name is the word in front, whatever line it stands on.
    Lumbrel d;
    d.ReadImplementationText(MyString(L"\t\t\tspeed\n\t= dfu * stroke / duration;"));
    EXPECT_EQ(d.GetUseVelocity(), 1);
    EXPECT_STREQ(d.GetVelocityName(), L"speed");
    // Here velocity was found, so position is not added as a fallback and stays off, as the text
    // assigns none.
    EXPECT_EQ(d.GetUsePosition(), 0);
}

TEST(LumbrelTexts, ReadingCutAndForeignCases) {
    struct Case {
        const char* what;
        const wchar_t* text;
        std::vector<std::wstring> functions;  // of the regions read
        std::vector<double> durations;
    };
    // In the first case both cases find the one call behind "case 2", so two ramps of 2 s each are
    // read. Each entry lists the expected law function and duration per region; empty lists mean
    // that the old regions are removed and none is added.
    const std::vector<Case> cases = {
        {"the searches of a case run on past the next case",
         L"case 1 do\n case 2 do dllOutput = dll('Caddel.dll', 'ProfileRamp', dllInput); duration = 2;",
         {L"ProfileRamp", L"ProfileRamp"},
         {2, 2}},
        {"a case without a call after it makes no region",
         L"dllOutput = dll('Caddel.dll', 'ProfileRamp'); case 1 do", {}, {}},
        {"a name without its closing quote is skipped", L"case 1 do dllOutput = dll('Caddel.dll', 'ProfileRamp", {}, {}},
        {"an unknown law is a Sine", L"case 1 do dllOutput = dll('Caddel.dll', 'Elsewhere'); duration = 0.5;",
         {L"ProfileSine"}, {0.5}},
        {"a missing duration keeps the segment's times", L"case 1 do dllOutput = dll('Caddel.dll', 'ProfileFlat')",
         {L"ProfileFlat"}, {1}},
        {"an unreadable duration is 0", L"case 1 do dllOutput = dll('Caddel.dll', 'ProfileCubic') duration = x",
         {L"ProfileCubic"}, {0}},
        {"the input name at the very end", L"case 1 do dllOutput = dll('Caddel.dll', 'ProfileSine'dllInput", {L"ProfileSine"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        // The blank in front is needed: a "case 1" at the very first character is not found, as
        // the check after this loop shows.
        doc.ReadImplementationText(MyString((std::wstring(L" ") + c.text).c_str()));
        ASSERT_EQ(doc.GetRegionCount(), static_cast<int>(c.functions.size()));
        MyString f;
        for (int i = 0; i < doc.GetRegionCount(); ++i) {
            doc.GetRegion(i)->GetDllFunctionName(&f);
            EXPECT_EQ(std::wstring(f.Text()), c.functions[i]);
            // The duration is compared and not the times, since each region starts where the one
            // before it stops.
            EXPECT_DOUBLE_EQ(doc.GetRegion(i)->GetStopTime() - doc.GetRegion(i)->GetStartTime(), c.durations[i]);
        }
    }
    // Case 1 is looked for from the second character on.
    Lumbrel first;
    first.ReadImplementationText(MyString(L"case 1 do dllOutput = dll('Caddel.dll', 'ProfileRamp')"));
    // The case was not recognised, so the five regions of a new document remain. This differs from
    // a recognised case without a call, which leaves no regions at all.
    EXPECT_EQ(first.GetRegionCount(), 5);

    // The parameters come back only from a whole list.
    Lumbrel doc;
    // The list has no closing bracket before the call, so 0.1 and 0.3 must not be taken over. The
    // law itself is still recognised.
    doc.ReadImplementationText(MyString(
        L" case 1 do dllInputPartialCubic = [normalizedRegionTime; 0.1; 0.3 dllOutput = dll('Caddel.dll', "
        L"'ProfilePartialCubic', dllInputPartialCubic);"));
    auto* cubic = dynamic_cast<lumbrel::ProfilePartialCubic*>(doc.GetRegion(0));
    // The cast gives null for any other law, so this also checks which law was read.
    ASSERT_NE(cubic, nullptr);
    // 0.2 is the law's own default and differs from both numbers in the broken list.
    EXPECT_EQ(cubic->GetCV(), 0.2);
    EXPECT_EQ(cubic->GetCA(), 0.2);
}

TEST(LumbrelTexts, NumberLists) {
    struct Case {
        const wchar_t* text;
        std::vector<double> numbers;
    };
    // Commas and semicolons both separate, and empty items and words that do not begin with a
    // number are skipped: "[0.5abc; x; 4" gives 0.5 and 4. The closing bracket is not required
    // here, and "1.#INF" is read as infinity.
    const Case cases[] = {
        {L"[normalizedRegionTime; 0.2; 0.3]", {0.2, 0.3}},
        {L" \t[[1,2;;-3e-2]", {1, 2, -0.03}},
        {L"[normalizedRegionTime]", {}},
        {L"[", {}},
        {L"", {}},
        {L"[0.5abc; x; 4", {0.5, 4}},
        {L"[1.#INF; 1e-006]", {HUGE_VAL, 1e-6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MyString(c.text).ToUtf8());
        MyArray<double> numbers;
        lumbrel::ParseNumberList(MyString(c.text), &numbers);
        ASSERT_EQ(numbers.GetCount(), static_cast<int>(c.numbers.size()));
        // Compared exactly, without a tolerance: each number must be the same double as the
        // literal in the table, and infinity equals HUGE_VAL.
        for (int i = 0; i < numbers.GetCount(); ++i) EXPECT_EQ(numbers[i], c.numbers[i]);
    }
}

TEST(LumbrelTexts, ManyCasesSharingOneCall) {
    // Many cases that share one call and one list far behind them: each is
    // read without searching the rest of the text again.
    std::wstring text = L" ";
    const int n = 3000;
    // Each case names the input dllInputX but has no list or call of its own, so all 3000 have to
    // use the ones at the end of the text.
    for (int k = 1; k <= n; ++k) text += L"case " + std::to_wstring(k) + L" do dllInputX ";
    text += L"[1; 2] dllOutput = dll('Caddel.dll', 'ProfilePolynomial13579', dllInputX); localStrokeOffset = 1; "
            L"stroke = 2; duration = 0.5;";
    Lumbrel doc;
    doc.ReadImplementationText(MyString(text.c_str()));
    ASSERT_EQ(doc.GetRegionCount(), n);
    // The last region stands for the rest: if it has the law, the list and the levels, the shared
    // text was still found for the final case.
    auto* last = dynamic_cast<lumbrel::ProfilePolynomial13579*>(doc.GetRegion(n - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetBB(), 1);
    EXPECT_EQ(last->GetBM(), 2);
    EXPECT_EQ(last->GetStartLevel(), 1);
    // The stop level is the offset plus the stroke: 1 + 2 = 3.
    EXPECT_EQ(last->GetStopLevel(), 3);
    // The regions follow one another from 0, each 0.5 s long, so the last one stops at 3000 * 0.5
    // = 1500 s.
    EXPECT_DOUBLE_EQ(last->GetStopTime(), n * 0.5);
}

}  // namespace
