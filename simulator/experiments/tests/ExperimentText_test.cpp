// The experiment text form: written for each version, read back into a
// fresh declaration of the same model, under a decimal-comma locale too;
// what a failing save keeps; damaged files; GL plots written as legacy 3D
// plots, and GL scenes the legacy form cannot hold.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "experiments/ExperimentFile.h"
#include "foundation/XMLDocument.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

// Turns a model string into a std::wstring, so that comparisons go by content and failures print
// the text.
std::wstring W(const MyString& text) { return text.Text(); }

// The lines of one section of a text (its title line first), up to the
// next title; empty when the text has no such section.
std::string Section(const std::string& text, const std::string& title) {
    // The brackets and the line end are part of the search, so "Parameters" does not match
    // "[Cached Parameters]", and a file whose lines end in a line feed alone gives nothing.
    const size_t start = text.find("[" + title + "]\r\n");
    if (start == std::string::npos) return std::string();
    const size_t end = text.find("\r\n[", start + 1);
    // The two bytes added keep the line end in front of the next title. A section followed by
    // another therefore ends in its empty line, while the last one runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

// A model declared as the host declares it: parameters of each kind, a
// matrix, initial values (one a text), a variable in a unit.
class ExperimentModel {
public:
    explicit ExperimentModel(const wchar_t* name = L"experiment") : host(name) {
        model = GetModelFromIndex(host.Index());
        // A constructor cannot report this failure through an ASSERT, so it leaves the model
        // empty, and tests check target.model or source.model before using it.
        if (!model) return;
        // The sections list parameters and initial values in the order they are declared here, so
        // moving a line changes the texts the tests expect.
        Declare(L"k", 'P', &k);
        // Two rows of three columns, stored row by row: a[0] to a[2] are A[1,1] to A[1,3], and
        // a[3] is A[2,1].
        Declare(L"A", 'P', a, kArithmeticReal, 2, 3);
        Declare(L"n", 'P', &n, kArithmeticInteger);
        Declare(L"on", 'P', &on, kArithmeticBoolean);
        Declare(L"len", 'P', &len, kArithmeticReal, 1, 1, L"m");
        Declare(L"x0", 'I', &x0);
        Declare(L"label", 'I', &label, kArithmeticString);
        Declare(L"y", 'V', &y);
    }
    // The text of the string initial value lives in storage of ours.
    ~ExperimentModel() {
        // The model is cleared first because its variable still points at the slot. The text is
        // released only once nothing in the model can reach it.
        host.ClearModel();
        ReleaseCharPointerFromDoubleAndClear(&label);
    }
    // The variable keeps using the storage passed in, so it has to outlive the model's variables;
    // the members below do, because the destructor clears the model first.
    void Declare(const wchar_t* name, char letter, double* storage, int type = kArithmeticReal, int rows = 1,
                 int columns = 1, const wchar_t* unit = L"") {
        model->Variables().AddVariable(MyString(name), letter, type, 0, storage, MyString(unit), MyString(L""), rows, columns);
    }
    // The lookup also reports a row and a column, for names such as A[2,3]. The tests here ask for
    // whole variables and drop both.
    Variable* Find(const wchar_t* name) {
        int r = 0, c = 0;
        return model->Variables().FindVariable(MyString(name), &r, &c, 0);
    }
    std::vector<std::wstring> LogLines() {
        // The queue is emptied into the log before it is read, so an entry made by the call just
        // tested is there.
        host.Notify().Pump();
        return host.LogLines();
    }
    // The text has to lie within a single log entry. A part containing a line break therefore also
    // proves that its lines were logged together.
    bool Logged(const std::wstring& part) {
        for (const std::wstring& line : LogLines())
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }

    host::HostModel host;
    ModelHolder model;
    // Integers, booleans and even the text use a double as their slot: 7 is held as 7.0, and label
    // holds a pointer to its characters. The zeros are what a fresh target shows for anything a
    // load did not touch.
    double k = 0.0, a[6] = {}, n = 0.0, on = 0.0, len = 0.0, x0 = 0.0, label = 0.0, y = 0.0;
};

// The source model gets a value other than the default in nearly every part the form can hold, so
// that a section lost in writing or reading shows. Write saves it, and most tests load the result
// into a second ExperimentModel.
class ExperimentText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(source.model);
        Model& m = *source.model;
        source.k = 3.6;
        // The tiny addend is far below the precision of these numbers and vanishes in rounding:
        // the elements are 0.5, 1, 1.5, 2, 2.5 and 3, which is how the file shows them.
        for (int i = 0; i < 6; ++i) source.a[i] = 0.5 * (i + 1) + 1e-20 * i;
        source.n = 7;
        // A boolean that is neither 0 nor 1: any value other than zero is written as TRUE, and it
        // comes back as 1.0, not as 0.5.
        source.on = 0.5;
        source.len = 0.25;
        source.x0 = -1.25e-7;
        source.Find(L"label")->SetText(0, 0, "Grüße");
        // Only the unit shown changes. The value stays in metres, so the file holds 0.25 under the
        // parameters and "mm" in the section of units.
        source.Find(L"len")->SetShowUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
        m.Variables().AddVariableToFavorites(MyString(L"k"));
        // One element of the matrix, so the favourites have to keep the indices and not only the
        // name.
        m.Variables().AddVariableToFavorites(MyString(L"A[2,3]"));
        m.Variables().AddVariableToFavorites(MyString(L"y"));
        m.Variables().AddVariableToInputProbes(MyString(L"n"));
        m.Variables().AddVariableToOutputProbes(MyString(L"y"));
        ExportData* data = m.GetExportData();
        data->SetDoWrite(1);
        data->SetWriteAsText(0);
        data->SetWriteFileName(MyString(L"out.bin"));
        data->AddExportVariable(MyString(L"y"));
        auto* b = new CBreakPoint(&m);
        b->breakVariableName = MyString(L"y");
        // The name alone is not enough: the breakpoint also needs the variable itself, with its
        // row and column, looked up in the model it was made for.
        b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
        b->condition = CBreakPoint::BiggerEqual;
        b->compareValue = 0.125;
        b->skipNumber = 2;
        // The list takes the breakpoint over; nothing in this fixture deletes it.
        m.BreakPoints().AddBreakPoint(b);
        const int panel = PlotManagerCreatePlotPanelWithPlot(m.GetPlotManagerIndex(), 0);
        ASSERT_GE(panel, 0);
        // The rectangle is given as left, top, right and bottom. The file stores width and height
        // instead, so this one is written as 0.1 0.2 0.5 0.5.
        ASSERT_EQ(1, m.Plots().SetPlotPanelWindowRectangle(panel, MyRect(0.1, 0.2, 0.6, 0.7)));
        m.SetEndlessSimulation(1);
        m.Settings().SetPerformRealtime(1);
        m.Settings().SetMaximumRealtimeLag(250);
        m.Settings().SetCatchUpInRealtime(1);
    }

    // Besides returning the bytes, a save makes the file the model's experiment file and clears
    // the changed flag. Tests that go on to call WriteExperimentOnlyParams, which takes no path,
    // depend on that name.
    std::string Write(double version, const std::string& name = "e.exp") {
        const std::string path = dir.file(name);
        // EXPECT and not ASSERT, because a function that returns a value cannot use the latter.
        // After a failed save the test goes on with whatever the file holds.
        EXPECT_EQ(1, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), version));
        return ReadFileBytes(path);
    }

    TempDir dir;
    ExperimentModel source;
};

TEST_F(ExperimentText, TheSectionsOfVersion36AreWrittenAsGiven) {
    // The flag is set on purpose, so that the 0 found after the save is the save's doing.
    source.model->Experiment().SetDirty();
    const std::string text = Write(3.6);
    EXPECT_EQ(0, source.model->Experiment().GetChanged());
    EXPECT_EQ(platform::Utf8ToWide(dir.file("e.exp")), W(source.model->GetExperimentFileName()));
    EXPECT_EQ("[Version]\r\nVersionNumber\t3.6\r\n\r\n", Section(text, "Version"));
    EXPECT_EQ("[General Properties]\r\nClearVarsAtStart = 0\r\n\r\n", Section(text, "General Properties"));
    // Matrix elements get a line each, counted from 1 and row by row. The number 0.5 in "on"
    // appears as TRUE, and "len" is in its own unit although it is shown in millimetres.
    EXPECT_EQ(
        "[Parameters]\r\n\"k\"\t3.6\r\n\"A[1,1]\"\t0.5\r\n\"A[1,2]\"\t1\r\n\"A[1,3]\"\t1.5\r\n\"A[2,1]\"\t2\r\n"
        "\"A[2,2]\"\t2.5\r\n\"A[2,3]\"\t3\r\n\"n\"\t7\r\n\"on\"\tTRUE\r\n\"len\"\t0.25\r\n\r\n",
        Section(text, "Parameters"));
    // The favourites do not keep the order in which they were added: "k" came first, but the
    // variable "y" is written ahead of the two parameters.
    EXPECT_EQ("[Favorites]\r\n\"y\"\t0\r\n\"k\"\t3.6\r\n\"A[2,3]\"\t3\r\n\r\n", Section(text, "Favorites"));
    EXPECT_EQ("[Input Probes]\r\n\"n\"\t7\r\n\r\n", Section(text, "Input Probes"));
    EXPECT_EQ("[Output Probes]\r\n\"y\"\t0\r\n\r\n", Section(text, "Output Probes"));
    // A section without entries is still written, with its count of 0.
    EXPECT_EQ("[Frequency Responses]\r\n0\r\n\r\n", Section(text, "Frequency Responses"));
    EXPECT_EQ("[Units]\r\n\"len\"\t\"mm\"\r\n\r\n", Section(text, "Units"));
    // The text value stands in quotes and in UTF-8, the number without quotes.
    EXPECT_EQ("[Initial Values]\r\n\"x0\"\t-1.25e-07\r\n\"label\"\t\"Grüße\"\r\n\r\n", Section(text, "Initial Values"));
    const std::string run = Section(text, "Run Specifications");
    // Only the end of the section is compared: the four settings made in SetUp, in this order and
    // followed by the empty line.
    EXPECT_NE(std::string::npos,
              run.find("EndlessSimulation\t1\r\nDoRealTimeSimulation\t1\r\nMaximumRealTimeLag\t250\r\n"
                       "CatchUpInRealTimeSimulation\t1\r\n\r\n"));
    // A position of 0 means that the section starts with this text: the title, the number of
    // breakpoints and the first line of the block. The rest of the block is left to the tests that
    // read it back.
    EXPECT_EQ(0u, Section(text, "BreakPoints").find("[BreakPoints]\r\n1\r\nBreakVariable\t\"y\"\r\n"));
    // This is the last section of the file, so no empty line follows it.
    EXPECT_EQ("[Window Positions]\r\n0.1 0.2 0.5 0.5\r\n", Section(text, "Window Positions"));
    // Every line ends in CR LF.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ('\r', text[at - 1]) << "at byte " << at;
}

TEST_F(ExperimentText, OlderVersionsLeaveOutWhatTheyLack) {
    const std::string v30 = Write(3.0, "v30.exp");
    // The version is written as a plain number, so 3.0 appears as 3.
    EXPECT_EQ("[Version]\r\nVersionNumber\t3\r\n\r\n", Section(v30, "Version"));
    EXPECT_EQ("", Section(v30, "Favorites"));
    EXPECT_EQ("", Section(v30, "Input Probes"));
    EXPECT_EQ("", Section(v30, "Output Probes"));
    // The three sections keep their empty lines: four in a row after the
    // parameters.
    EXPECT_NE(std::string::npos, v30.find("\"len\"\t0.25\r\n\r\n\r\n\r\n\r\n[Frequency Responses]"));
    const std::string v33 = Write(3.3, "v33.exp");
    // Version 3.3 already has the favourites that 3.0 lacks.
    EXPECT_NE("", Section(v33, "Favorites"));
}

TEST_F(ExperimentText, AFileReadsBackIntoAFreshDeclarationWithTheSameValues) {
    // The older version has to bring back the same values as the newer one; the expectations below
    // make no difference between them.
    for (double version : {3.6, 3.2}) {
        SCOPED_TRACE(version);
        const std::string path = dir.file("round.exp");
        ASSERT_EQ(1, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), version));
        // A new target for each version, so that a value left by the first round cannot stand in
        // for one the second failed to read.
        ExperimentModel target(L"target");
        ASSERT_TRUE(target.model);
        Model& m = *target.model;
        EXPECT_EQ(1, ExperimentFile(m).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
        EXPECT_EQ(3.6, target.k);
        // Exact equality: the digits written have to be enough to give the same double again.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(source.a[i], target.a[i]) << i;
        EXPECT_EQ(7.0, target.n);
        // The source held 0.5. The file knows only TRUE, so 1.0 is the value that returns.
        EXPECT_EQ(1.0, target.on);
        EXPECT_EQ(-1.25e-7, target.x0);
        EXPECT_STREQ("Grüße", target.Find(L"label")->GetText(0, 0));
        ASSERT_TRUE(target.Find(L"len")->GetShowUnit());
        EXPECT_EQ(L"mm", W(target.Find(L"len")->GetShowUnit()->GetSymbol()));
        EXPECT_EQ(1, m.GetEndlessSimulation());
        EXPECT_EQ(1, m.Settings().GetPerformRealtime());
        EXPECT_EQ(250, m.Settings().GetMaximumRealtimeLag());
        EXPECT_EQ(1, m.Settings().GetCatchUpInRealtime());
        ExportData* data = m.GetExportData();
        EXPECT_EQ(1, data->GetDoWrite());
        EXPECT_EQ(0, data->GetWriteAsText());
        ASSERT_EQ(1, m.BreakPoints().GetBreakPointCount());
        EXPECT_EQ(CBreakPoint::BiggerEqual, m.BreakPoints().GetBreakPoint(0)->condition);
        EXPECT_EQ(0.125, m.BreakPoints().GetBreakPoint(0)->compareValue);
        EXPECT_EQ(2, m.BreakPoints().GetBreakPoint(0)->skipNumber);
        const std::vector<PlotPanelRectangle> rectangles = m.Plots().GetPlotPanelRectangles();
        ASSERT_EQ(1u, rectangles.size());
        // The edges are not read but worked out again, the right one as left plus width, 0.1 +
        // 0.5. The sum may differ from 0.6 in its last bits, hence the comparison with a small
        // tolerance.
        EXPECT_DOUBLE_EQ(0.1, rectangles[0].rect.left);
        EXPECT_DOUBLE_EQ(0.2, rectangles[0].rect.top);
        EXPECT_DOUBLE_EQ(0.6, rectangles[0].rect.right);
        EXPECT_DOUBLE_EQ(0.7, rectangles[0].rect.bottom);
        // A full load by path makes that file the model's experiment file, unlike the load of a
        // part and the load through the dialog tested below.
        EXPECT_EQ(platform::Utf8ToWide(path), W(m.GetExperimentFileName()));
    }
}

TEST_F(ExperimentText, APartsOnlyLoadReadsFavouritesAndProbesAndKeepsTheFileName) {
    Write(3.6);
    const std::string path = dir.file("e.exp");
    ExperimentModel target(L"target");
    Model& m = *target.model;
    m.SetExperimentFileName(MyString(L"own.exp"));
    // The three numbers say whether parameters are read, whether settings are read, and which part
    // is wanted, with 0 for all. Here it is part 1: parameters, favourites and probes.
    EXPECT_EQ(1, ExperimentFile(m).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 0, 1));
    EXPECT_EQ(3.6, target.k);
    EXPECT_EQ(0.0, target.x0);  // part 1: no initial values
    // Favourites are sorted by kind while reading: "k" and "A[2,3]" go to the parameters, "y" to
    // the variables.
    EXPECT_EQ(2, m.Variables().GetEntryList(kFavoriteParameters).GetCount());
    EXPECT_EQ(1, m.Variables().GetEntryList(kFavoriteVariables).GetCount());
    EXPECT_EQ(1, m.Variables().GetEntryList(kInputProbes).GetCount());
    EXPECT_EQ(1, m.Variables().GetEntryList(kOutputProbes).GetCount());
    // Loading a part borrows values from a file. The model goes on saving to its own.
    EXPECT_EQ(L"own.exp", W(m.GetExperimentFileName()));
}

TEST_F(ExperimentText, PartLoadsReadTheirSectionsAndEmptyWhatTheyReplace) {
    Write(3.6);
    const MyString path(platform::Utf8ToWide(dir.file("e.exp")).c_str());
    // The counterpart to the full file: it has parameters and no other section, so it shows what a
    // load does to the things it cannot find.
    const MyString bare(platform::Utf8ToWide(dir.write("bare.exp", "[Parameters]\r\n\"k\"\t1\r\n")).c_str());
    struct Case {
        const char* name;
        const MyString* file;
        // The first three numbers go to LoadExperiment unchanged. The rest is what the target must
        // hold afterwards, where 0.0 means that the value was not read.
        int withParameters, withSettings, part;
        double k, x0;
        int breakPoints, exportNames;
    };
    // Part 2 brings x0 and leaves k at 0. Part 8 on the bare file ends with no breakpoint, so the
    // old ones go even when the file has none to put in their place. The last case reads no
    // settings, yet it empties the breakpoints and the export names: a load of everything clears
    // what it replaces before it looks at the switches.
    const Case cases[] = {
        {"the initial values only", &path, 1, 0, 2, 0.0, -1.25e-7, 1, 2},
        {"the breakpoints only", &path, 0, 1, 8, 0.0, 0.0, 1, 2},
        {"the breakpoints of a file without them", &bare, 0, 1, 8, 0.0, 0.0, 0, 2},
        {"the export data only", &path, 0, 1, 7, 0.0, 0.0, 1, 2},
        {"everything without the settings", &path, 1, 0, 0, 3.6, -1.25e-7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExperimentModel target(L"target");
        Model& m = *target.model;
        // What a load replaces: one breakpoint and two export names.
        m.BreakPoints().AddBreakPoint(new CBreakPoint(&m));
        // One name is added and two are expected wherever the list is left alone, because the list
        // of a new model already has an entry.
        m.GetExportData()->AddExportVariable(MyString(L"y"));
        EXPECT_EQ(1, ExperimentFile(m).LoadExperiment(*c.file, c.withParameters, c.withSettings, c.part));
        EXPECT_EQ(c.k, target.k);
        EXPECT_EQ(c.x0, target.x0);
        EXPECT_EQ(c.breakPoints, m.BreakPoints().GetBreakPointCount());
        EXPECT_EQ(c.exportNames, m.GetExportData()->GetExportVariables().GetCount());
    }
}

TEST_F(ExperimentText, TheFileDialogChoosesTheFileAndTheModelKeepsItsOwnName) {
    Write(3.6);
    const std::wstring path = platform::Utf8ToWide(dir.file("e.exp"));
    platform::ScriptedUiDriver driver;
    // Two dialogs are scripted, one for each of the loads with an empty name below: the first
    // chooses the file, the second is cancelled.
    driver.File(path).CancelFile();
    platform::UiDriverScope scope(&driver);
    ExperimentModel target(L"target");
    Model& m = *target.model;
    m.SetExperimentFileName(MyString(L"own.exp"));
    // An empty name is the request for the dialog.
    EXPECT_EQ(1, ExperimentFile(m).LoadExperiment(MyString(), 1, 1, 0));
    EXPECT_EQ(3.6, target.k);
    // The values came from the chosen file, but the name did not follow, so the next save still
    // goes to the model's own file.
    EXPECT_EQ(L"own.exp", W(m.GetExperimentFileName()));
    EXPECT_EQ(0, ExperimentFile(m).LoadExperiment(MyString(), 1, 1, 0)) << "cancelled";
    EXPECT_TRUE(driver.Finished());
    const std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(platform::UiEvent::Kind::FileDialog, events[0].kind);
    // The position 0 ties down the start of the text, and with it the order of the file kinds
    // offered; the kinds after these two are left open.
    EXPECT_EQ(0u, events[0].text.find(L"Version 4.x Files (*.vmx)|*.vmx|Version 3.6 Experiment Files (*.exp)|"));
}

TEST_F(ExperimentText, ADecimalCommaLocaleChangesNeitherTheFileNorItsReading) {
    const std::string plain = Write(3.6);
    // Copied into a string, because the pointer setlocale returns may be overwritten by the next
    // call, and the old name is needed to restore it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // The locale has to be installed on the machine; without it the test stops here instead of
    // passing without having tested anything.
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"));
    // The C functions and the C++ streams take their decimal sign from different places, so both
    // are switched. Changing only one would miss code that uses the other.
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    const std::string comma = Write(3.6);
    ExperimentModel target(L"target");
    ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(dir.file("e.exp")).c_str()), 1, 1, 0);
    // Both locales are put back before the checks, so that what follows, in this test and the next
    // ones, runs under the usual one.
    std::locale::global(previous);
    std::setlocale(LC_ALL, saved.c_str());
    // Byte for byte the same file: 3.6 must not turn into 3,6, which would make the file depend on
    // the machine that wrote it.
    EXPECT_EQ(plain, comma);
    EXPECT_EQ(3.6, target.k);
    EXPECT_EQ(-1.25e-7, target.x0);
}

TEST_F(ExperimentText, AFailingSaveLeavesThePreviousFileAndNameAsTheyWere) {
    const std::string path = dir.file("keep.exp");
    // The content is no experiment at all, so anything a failing save wrote, even an empty file,
    // would show.
    const std::string before = "previous bytes\r\n";
    dir.write("keep.exp", before);
    // The name and the changed flag are given known values, since both are altered by a save that
    // succeeds. They have to survive each of the failures below.
    source.model->SetExperimentFileName(MyString(L"old.exp"));
    source.model->Experiment().SetDirty();
    // A text value that the form cannot hold.
    source.Find(L"label")->SetText(0, 0, "say \"hi\"");
    EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(L"old.exp", W(source.model->GetExperimentFileName()));
    EXPECT_TRUE(source.Logged(L"\"label\""));
    source.Find(L"label")->SetText(0, 0, "two\nlines");
    EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
    EXPECT_EQ(before, ReadFileBytes(path));
    // A file that cannot be written.
    source.Find(L"label")->SetText(0, 0, "fine");
    // The folder "no" does not exist, so the file cannot be created. The label was made valid
    // again just before, which leaves the path as the only cause.
    EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(dir.file("no/such.exp")).c_str()),
                                                   3.6));
    EXPECT_TRUE(source.Logged(L"Error opening file"));
    // A section writer that fails: the model has no multiple run.
    ASSERT_EQ(1, source.model->SetMultipleRun(nullptr));
    EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
    EXPECT_EQ(before, ReadFileBytes(path));
    EXPECT_EQ(L"old.exp", W(source.model->GetExperimentFileName()));
    // After all the failures the experiment still counts as changed, so the user's work is not
    // taken for saved.
    EXPECT_EQ(1, source.model->Experiment().GetChanged());
}

// A text value whose line the reader would cut (it reads at most 2047 bytes
// of a line, as the older versions the form is written for do, and ends the
// section there) refuses the save as a quote or a line break does, each
// with its reason; the longest line the reader takes saves and reads back.
TEST_F(ExperimentText, AValueTheFormCannotHoldRefusesTheSaveWithItsReason) {
    const std::string path = dir.file("keep.exp");
    const std::string before = "previous bytes\r\n";
    dir.write("keep.exp", before);
    // The line is "label", a tab and the value in quotes: 10 bytes besides it.
    const struct {
        std::string value;
        const wchar_t* reason;
    } kCases[] = {
        {"say \"hi\"", L"The value of \"label\" holds a double quote or a line break and cannot be saved in this file form"},
        {"two\nlines", L"The value of \"label\" holds a double quote or a line break and cannot be saved in this file form"},
        {std::string(2038, 'x'), L"The value of \"label\" makes a line longer than the 2047 bytes a line of this file "
                                 L"form may hold and cannot be saved in it"},
    };
    for (const auto& each : kCases) {
        // Cut to 20 characters so that a failure does not print the whole long value.
        SCOPED_TRACE(each.value.substr(0, 20));
        source.Find(L"label")->SetText(0, 0, each.value.c_str());
        EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
        EXPECT_EQ(before, ReadFileBytes(path));
        // The full sentence is compared, since a message about quotes would mislead a user whose
        // value is merely too long.
        EXPECT_TRUE(source.Logged(each.reason));
    }
    // 2037 + 10 = 2047: exactly the limit, and one character less than the value refused above.
    // The two together fix the boundary from both sides.
    const std::string longest(2037, 'x');
    source.Find(L"label")->SetText(0, 0, longest.c_str());
    ASSERT_EQ(1, ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
    ExperimentModel target(L"target");
    ASSERT_TRUE(target.model);
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
    EXPECT_EQ(longest, target.Find(L"label")->GetText(0, 0));
    EXPECT_EQ(-1.25e-7, target.x0);
}

// Saving the parameters and initial values alone refuses a value the form
// cannot hold as the whole save does: the file keeps all it held, rather
// than taking a section cut short at that value.
TEST_F(ExperimentText, ASaveOfTheValuesAloneRefusesATextTheFormCannotHold) {
    // This save also gives the model its file name, which the saves of the values alone rely on.
    const std::string before = Write(3.6);
    // The number itself could be written without trouble. It is changed so that a save storing the
    // parameters and only then failing on the label would be noticed.
    source.k = 9.5;
    source.Find(L"label")->SetText(0, 0, "say \"hi\"");
    EXPECT_EQ(0, ExperimentFile(*source.model).WriteExperimentOnlyParams(3.6));
    EXPECT_EQ(before, ReadFileBytes(dir.file("e.exp")));
    EXPECT_TRUE(source.Logged(L"\"label\""));
    source.Find(L"label")->SetText(0, 0, "fine");
    EXPECT_EQ(1, ExperimentFile(*source.model).WriteExperimentOnlyParams(3.6));
    const std::string after = ReadFileBytes(dir.file("e.exp"));
    // The saved values go into sections of their own titles at the very start of the file, and the
    // sections already there stay behind them.
    EXPECT_EQ(0u, after.find("[Cached Parameters]\r\n\"k\"\t9.5\r\n"));
    EXPECT_NE(std::string::npos, Section(after, "Cached Initial Values").find("\"label\"\t\"fine\"\r\n"));
}

// A section that an editor moved before the sections written ahead of it is
// read, and so are the cached sections that saving the values alone puts
// before the version section: a load of the parameters or the initial
// values alone gives the values saved last. The search for a section went
// on from the last one found to the end of the file only.
TEST_F(ExperimentText, SectionsOutOfTheirOrderAndTheValuesSavedAloneAreRead) {
    const std::string text = Write(3.6);
    std::string reordered = text;
    std::string moved;
    for (const char* title : {"Initial Values", "BreakPoints"}) {
        // Checked before it is used: find with an empty string gives 0, and the erase below would
        // then quietly move nothing.
        const std::string section = Section(text, title);
        ASSERT_FALSE(section.empty()) << title;
        reordered.erase(reordered.find(section), section.size());
        // The sections collect here in the order of the loop and are put before the version, so
        // each stands ahead of all that used to precede it.
        moved += section + "\r\n";
    }
    const std::string path = dir.write("moved.exp", moved + reordered);
    {
        ExperimentModel target(L"target");
        ASSERT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
        EXPECT_EQ(3.6, target.k);
        EXPECT_EQ(-1.25e-7, target.x0);
        EXPECT_EQ(1, target.model->BreakPoints().GetBreakPointCount());
        // The real-time lag and the window position come from sections that were not moved.
        // Jumping back for a moved section must not make the reader lose those that follow in the
        // usual order.
        EXPECT_EQ(250, target.model->Settings().GetMaximumRealtimeLag());
        EXPECT_EQ(1u, target.model->Plots().GetPlotPanelRectangles().size());
    }

    // Changed after the full save, so the file now holds old values in its plain sections and the
    // new ones in the cached sections.
    source.k = 9.5;
    source.x0 = 2.0;
    ASSERT_EQ(1, ExperimentFile(*source.model).WriteExperimentOnlyParams(3.6));
    const MyString saved(platform::Utf8ToWide(dir.file("e.exp")).c_str());
    // Part 1 must give k = 9.5, where the plain section still says 3.6, and leave x0 at 0. Part 2
    // must give x0 = 2 and leave k at 0.
    for (int part : {1, 2}) {
        SCOPED_TRACE(part);
        ExperimentModel target(L"target");
        ASSERT_EQ(1, ExperimentFile(*target.model).LoadExperiment(saved, 1, 0, part));
        EXPECT_EQ(part == 1 ? 9.5 : 0.0, target.k);
        EXPECT_EQ(part == 2 ? 2.0 : 0.0, target.x0);
    }
}

// A file an editor saved with the UTF-8 byte order mark before its first
// title reads that section, and saving the values alone into it keeps the
// version section whole after the new cached sections.
TEST_F(ExperimentText, AByteOrderMarkBeforeTheFirstTitleIsPassedOver) {
    const std::string bom = "\xEF\xBB\xBF";
    // The mark stands directly before the bracket of the first title. A reader that compares whole
    // lines would not recognise that title, and k would stay 0.
    const std::string path = dir.write("bom.exp", bom + "[Parameters]\r\n\"k\"\t2.5\r\n\r\n[Initial Values]\r\n\"x0\"\t4\r\n");
    ExperimentModel target(L"target");
    ASSERT_TRUE(target.model);
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
    EXPECT_EQ(2.5, target.k);
    EXPECT_EQ(4.0, target.x0);

    const std::string versioned = bom + Write(3.6, "versioned.exp");
    // Written over the file the save just made. The model already holds that name, so the save of
    // the values alone below goes into this file.
    dir.write("versioned.exp", versioned);
    source.k = 9.5;
    ASSERT_EQ(1, ExperimentFile(*source.model).WriteExperimentOnlyParams(3.6));
    const std::string after = ReadFileBytes(dir.file("versioned.exp"));
    // The new sections start at byte 0, ahead of everything the file held, so the mark no longer
    // has a place at the front.
    EXPECT_EQ(0u, after.find("[Cached Parameters]\r\n\"k\"\t9.5\r\n"));
    // Only the last byte of the mark is searched for, so even a part left behind would be found.
    // The letters of "Grüße" do not contain that byte in UTF-8.
    EXPECT_EQ(std::string::npos, after.find(bom.substr(2)));
    // The line end in front of the title shows that the version section begins on its own line, as
    // a reader needs to find it.
    EXPECT_NE(std::string::npos, after.find("\r\n[Version]\r\nVersionNumber\t3.6\r\n"));
}

// A file whose lines end in a carriage return alone reads as one whose
// lines end in CR LF.
TEST_F(ExperimentText, LinesEndingInACarriageReturnAloneAreRead) {
    const std::string crlf = Write(3.6, "crlf.exp");
    std::string cr;
    // Drops a line feed only where a carriage return comes before it; the carriage return stays as
    // the sole line end.
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\n' && i > 0 && crlf[i - 1] == '\r')) cr += crlf[i];
    // If a lone line feed were left, the file would mix two line ends and the test would show less
    // than it claims.
    ASSERT_EQ(std::string::npos, cr.find('\n'));
    const std::string path = dir.write("cr.exp", cr);
    ExperimentModel target(L"target");
    ASSERT_TRUE(target.model);
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
    EXPECT_EQ(3.6, target.k);
    EXPECT_EQ(-1.25e-7, target.x0);
    EXPECT_STREQ("Grüße", target.Find(L"label")->GetText(0, 0));
    ASSERT_EQ(1, target.model->BreakPoints().GetBreakPointCount());
    EXPECT_EQ(0.125, target.model->BreakPoints().GetBreakPoint(0)->compareValue);
    // The window positions are the last section, so reading them shows that the lines were told
    // apart right to the end of the file.
    EXPECT_EQ(1u, target.model->Plots().GetPlotPanelRectangles().size());
}

// Damaged files: what each logs and what still loads.
struct Damage {
    const char* name;
    std::string text;
    // Texts that must each appear within one log entry. An empty list demands nothing; it does not
    // say that the load is silent.
    std::vector<std::wstring> logged;
    // This and the two fields below are the state after the load. The target starts with zeros and
    // no breakpoints, so a 0 means that the damaged line changed nothing.
    double k;
    double x0;
    int breakPoints;
};

TEST(ExperimentTextDamage, DamagedFilesLogTheirEntriesAndLoadTheRest) {
    const std::string head = "[Version]\nVersionNumber\t3.6\n\n";
    // The count says 2 but this block is only the first. The case that uses it adds a second one
    // with an unreadable condition, so the first is kept and the second is left out.
    const std::string breaks =
        "[BreakPoints]\n2\nBreakVariable\t\"y\"\nBreakCondition\t2\nCompareVariable\t\"\"\nCompareValue\t1\n"
        "SkipNumber\t0\nActive\t1\nBreakWhen\t0\nEndBreakPoint\n";
    // In the first case "k" is complete and stays at 2.5 although the file breaks off in the next
    // line. Unreadable numbers leave the old value, so "abc" keeps k at 0. The counts of
    // 2000000000 and 99999999 have no entries behind them: reading has to end with the file and
    // not with the count. In the cases with plots, k = 3 shows that a bad plot does not spoil the
    // parameters.
    const std::vector<Damage> cases = {
        {"cut in the middle of the parameters", head + "[Parameters]\n\"k\"\t2.5\n\"A[1,1]\"\t", {}, 2.5, 0.0, 0},
        {"unknown names",
         head + "[Parameters]\n\"k\"\t2\n\"gone\"\t1\n\"lost\"\t1\n\n[Initial Values]\n\"x0\"\t4\n\"later\"\t3\n\n"
                "[Favorites]\n\"nowhere\"\t1\n\n[Units]\n\"ghost\"\t\"mm\"\n",
         {L"Parameter \"gone\" not found\nParameter \"lost\" not found\n", L"Variable \"ghost\" not found"},
         2.0,
         4.0,
         0},
        {"numbers that do not parse",
         head + "[Parameters]\n\"k\"\tabc\n\"n\"\t5\n\"on\"\t\n\n[Initial Values]\n\"x0\"\t-\n\"label\"\tno quotes\n",
         {L"The value \"abc\" of \"k\" cannot be read; it keeps its value\nThe value \"\" of \"on\" cannot be read",
          L"The value \"-\" of \"x0\" cannot be read; it keeps its value\nThe value \"no quotes\" of \"label\""},
         0.0, 0.0, 0},
        {"a broken breakpoint block",
         head + breaks + "BreakVariable\t\"x0\"\nBreakCondition\tmany\nEndBreakPoint\n", {L"\"x0\""}, 0.0, 0.0, 1},
        {"a real-time line without its number",
         head + "[Parameters]\n\"k\"\t1\n\n[Run Specifications]\nEndlessSimulation\n\n",
         {L"Error reading runspecifications"}, 1.0, 0.0, 0},
        {"a count far beyond the file", head + "[Frequency Responses]\n2000000000\n\n[BreakPoints]\n99999999\n", {},
         0.0, 0.0, 0},
        {"plot settings that do not read",
         head + "[Parameters]\n\"k\"\t3\n\n[Plot Specifications]\n0\n2\nGrafPlot\nUseWindowsDefaultColors\t1\n"
                "GraphPlot\nUseWindowsDefaultColors\tyes\nBGColor\t1\n",
         {L"The plot of the type \"GrafPlot\" is not known and was left out",
          L"Cannot read \"yes\" as the value of UseWindowsDefaultColors"},
         3.0, 0.0, 0},
        {"the scene of a 3D plot that does not read",
         head + "[Parameters]\n\"k\"\t3\n\n[Plot Specifications]\n0\n1\nD3DPlot\nUseWindowsDefaultColors\t0\nBGColor\t1\n"
                "SceneRenderQuality\tgood\nD3DFrame\nFrameEnd\nObjectName\t\"World\"\nNumberOfChilds\t1\nD3DTeapot\n"
                "ObjectName\t\"Pot\"\nBasicObjectEnd\nBasicObjectEnd\n",
         {L"Cannot read \"good\" as the value of SceneRenderQuality",
          L"The object \"Pot\" of the unknown kind \"D3DTeapot\" was passed over"},
         3.0, 0.0, 0},
    };
    TempDir dir;
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        ExperimentModel target(L"damaged");
        ASSERT_TRUE(target.model);
        const std::string path = dir.write("d.exp", damage.text);
        // Damage is reported in the log and not in the result: the load returns 1 in each of these
        // cases.
        EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
        EXPECT_EQ(damage.k, target.k);
        EXPECT_EQ(damage.x0, target.x0);
        EXPECT_EQ(damage.breakPoints, target.model->BreakPoints().GetBreakPointCount());
        for (const std::wstring& entry : damage.logged) EXPECT_TRUE(target.Logged(entry)) << platform::WideToUtf8(entry);
    }
}

// The names a section does not find are logged in one entry, one a line,
// as those of the parameters are.
TEST(ExperimentTextDamage, NamesNotFoundAreLoggedOneALine) {
    TempDir dir;
    const std::string path = dir.write("names.exp",
                                       "[Version]\nVersionNumber\t3.6\n\n[Favorites]\n\"nowhere\"\t1\n\"elsewhere\"\t1\n\n"
                                       "[Units]\n\"ghost\"\t\"mm\"\n\"spook\"\t\"mm\"\n");
    ExperimentModel target(L"names");
    ASSERT_TRUE(target.model);
    const MyString file(platform::Utf8ToWide(path).c_str());
    // Favourites belong to part 1, read with the parameters, and units to part 3, read with the
    // settings, so two loads are needed to reach both sections.
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(file, 1, 0, 1));
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(file, 0, 1, 3));
    // Both names in one search text, line break included: this only matches if they share an
    // entry.
    EXPECT_TRUE(target.Logged(L"Variable \"nowhere\" not found\nVariable \"elsewhere\" not found"));
    EXPECT_TRUE(target.Logged(L"Variable \"ghost\" not found when reading unit information\nVariable \"spook\" not "
                              L"found when reading unit information"));
}

TEST(ExperimentTextDamage, UnknownInitialValuesWaitAndConversionModeCreatesParameters) {
    TempDir dir;
    const std::string path = dir.write(
        "c.exp", "[Parameters]\r\n\"extra\"\tTRUE\r\n\"title\"\t\"abc\"\r\n\"gain\"\t2.5\r\n\r\n");
    const std::string initials = dir.write("i.exp", "[Initial Values]\r\n\"k\"\t9\r\n\"later\"\t3\r\n");
    ExperimentModel target(L"convert");
    Model& m = *target.model;
    // In this mode a parameter line with an unknown name creates the parameter instead of logging
    // it. It is switched off again before the second file, whose unknown name must take the usual
    // way.
    m.Experiment().SetConversionMode(1);
    ExperimentFile(m).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0);
    m.Experiment().SetConversionMode(0);
    ExperimentFile(m).LoadExperiment(MyString(platform::Utf8ToWide(initials).c_str()), 1, 1, 0);
    ASSERT_TRUE(target.Find(L"extra"));
    // The type follows from how the value is written: TRUE makes a boolean, a text in quotes a
    // string, and 2.5 a plain number.
    EXPECT_EQ(kArithmeticBoolean, target.Find(L"extra")->GetArithmeticType());
    EXPECT_EQ(1.0, *target.Find(L"extra")->GetValueStorage());
    ASSERT_TRUE(target.Find(L"title"));
    EXPECT_STREQ("abc", target.Find(L"title")->GetText(0, 0));
    ASSERT_TRUE(target.Find(L"gain"));
    EXPECT_EQ(2.5, *target.Find(L"gain")->GetValueStorage());
    // An initial value line naming a parameter sets it; an unknown one
    // waits for its declaration.
    EXPECT_EQ(9.0, target.k);
    EXPECT_EQ(1, m.Variables().GetCachedInitialValueCount());
}

TEST_F(ExperimentText, AGLPlotIsWrittenAsALegacyPlotAndReadBackAsAGLPlot) {
    Model& m = *source.model;
    const int handle = m.GetPlotManagerIndex();
    const int gl = PlotManagerCreateGLPlot(handle);
    ASSERT_GE(gl, 0);
    // The graph plot made by the fixture, noted so that the save can be shown to leave it alone
    // too.
    const int graphs = PlotManagerGetNthGraphPlotId(handle, 0);
    const std::string text = Write(3.6);
    // The same plots after the save: the GL plot, no legacy plot.
    EXPECT_EQ(gl, PlotManagerGetNthGLPlotId(handle, 0));
    // An id of -1 means that there is no such plot: whatever the save needed in the legacy form is
    // gone again when it returns.
    EXPECT_EQ(-1, PlotManagerGetNthD3DPlotId(handle, 0));
    EXPECT_EQ(graphs, PlotManagerGetNthGraphPlotId(handle, 0));
    // In the file the plot appears under the legacy name, the one the old form knows.
    EXPECT_NE(std::string::npos, Section(text, "Plot Specifications").find("D3DPlot"));

    ExperimentModel target(L"target");
    ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(dir.file("e.exp")).c_str()), 1, 1, 0);
    const int targetHandle = target.model->GetPlotManagerIndex();
    const int read = PlotManagerGetNthGLPlotId(targetHandle, 0);
    ASSERT_GT(read, 0);
    // Loading turns the legacy plot into a GL plot and does not leave the intermediate one in the
    // model.
    EXPECT_EQ(-1, PlotManagerGetNthD3DPlotId(targetHandle, 0));
    // All settings are compared as one text, so the way through the legacy form and back must not
    // lose or round any of them.
    EXPECT_EQ(W(ModelAnimations::WritePlotSettingsToString(PlotManagerGetGLPlot(handle, gl))),
              W(ModelAnimations::WritePlotSettingsToString(PlotManagerGetGLPlot(targetHandle, read))));
}

// The names of a plot's scene objects in the order its XML form writes
// them (the tree depth first), one a line.
std::wstring SceneNames(Plot& plot) {
    // The plot writes itself as XML and the names are cut out of that text, so the order is the
    // one the writer follows.
    MyString xml;
    int depth = 0;
    plot.WriteXML(xml, depth);
    const std::wstring text = xml.Text();
    std::wstring names;
    for (size_t at = text.find(L"<Name>"); at != std::wstring::npos; at = text.find(L"<Name>", at)) {
        // Steps over the six characters of the tag. Besides finding the start of the name, this
        // keeps the next search from hitting the same tag again and never ending.
        at += 6;
        // The line end after each name lets a caller search for a whole name, so that "level 1" is
        // not found in "level 10".
        names += text.substr(at, text.find(L"</Name>", at) - at) + L"\n";
    }
    return names;
}

// A GL scene the legacy plot cannot take (deeper than its readers go, or an
// object of a kind it lacks) would be written as the legacy plot's default
// scene and be gone on the next load: the save is refused with the plot's
// name and the previous file stays. A chain as deep as the legacy form reads
// saves and reads back whole.
TEST(ExperimentTextGLScenes, AGLSceneTheTextFormCannotHoldRefusesTheSave) {
    struct Case {
        const char* what;
        int chain;    // frames in a chain below the root frame
        bool spring;  // a spring below the root frame
        bool saved;
    };
    // The root frame counts as a level: 255 frames below it make 256, which is saved, and 299 make
    // 300, which is refused. The third scene is shallow and fails only because of the kind of its
    // object.
    const Case cases[] = {
        {"256 levels", 255, false, true},
        {"300 levels", 299, false, false},
        {"a spring", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("scene.exp");
        const std::string before = "previous bytes\r\n";
        dir.write("scene.exp", before);
        ExperimentModel source(L"scenes");
        ASSERT_TRUE(source.model);
        const int handle = source.model->GetPlotManagerIndex();
        const int id = PlotManagerCreateGLPlot(handle);
        Plot* plot = PlotManagerGetGLPlot(handle, id);
        ASSERT_NE(nullptr, plot);
        // The scene as an XML experiment brings it: a chain of frames below
        // the root frame, each named by its level, and a spring.
        MyString xml(L"<Plot>");
        int depth = 2;
        // The plot's own settings are written after the opening tag, and the scene built below is
        // added behind them. The result is a complete plot that differs from the default in its
        // scene.
        ASSERT_EQ(1, plot->WriteXML(xml, depth));
        std::wstring chain = L"<MainFrame><Frame><Name>root</Name><Childs>";
        // The loop opens the frames inside one another and the one below closes as many. Whatever
        // is added between the two lies in the innermost frame, or directly in the root frame when
        // the chain is 0.
        for (int level = 1; level <= c.chain; ++level)
            chain += L"<Frame><Name>level " + std::to_wstring(level) + L"</Name><Childs>";
        if (c.spring) chain += L"<Spring><Name>spring</Name></Spring>";
        for (int level = 1; level <= c.chain; ++level) chain += L"</Childs></Frame>";
        chain += L"</Childs></Frame></MainFrame></Plot>";
        xml.AppendWide(chain.c_str());
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(xml.Text()));
        ASSERT_EQ(1, plot->ReadXML(document.FindSection(L"Plot"), kPlotXmlVersion));
        // Makes sure that the scene was taken over. If the plot had kept its default scene, the
        // save would succeed and the cases would test something else.
        ASSERT_NE(std::wstring::npos, SceneNames(*plot).find(c.spring ? L"spring\n" : L"level 1\n"));
        MyString title;
        plot->GetTitle(title);

        // The result is kept and judged later, because the plots have to be back in their old
        // state whether the save succeeded or not.
        const int written = ExperimentFile(*source.model).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6);
        // The plots are as they were: the GL plot, no legacy plot.
        EXPECT_EQ(id, PlotManagerGetNthGLPlotId(handle, 0));
        EXPECT_EQ(-1, PlotManagerGetNthD3DPlotId(handle, 0));
        // Still counted among the plots to be saved, so the next save does not pass it by.
        EXPECT_TRUE(plot->IsPersistent());
        if (!c.saved) {
            EXPECT_EQ(0, written);
            EXPECT_EQ(before, ReadFileBytes(path));
            // The entry names the plot by its title, so that the user can tell which of several
            // plots stands in the way.
            EXPECT_TRUE(source.Logged(L"The 3D scene of the plot \"" + W(title) + L"\" cannot be saved in the text form"));
            EXPECT_TRUE(source.Logged(L"The experiment was not saved"));
            continue;
        }
        ASSERT_EQ(1, written);
        ExperimentModel target(L"target");
        ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0);
        const int targetHandle = target.model->GetPlotManagerIndex();
        Plot* read = PlotManagerGetGLPlot(targetHandle, PlotManagerGetNthGLPlotId(targetHandle, 0));
        ASSERT_NE(nullptr, read);
        // Same names in the same order, which for a single chain means the same nesting depth
        // first.
        EXPECT_EQ(SceneNames(*plot), SceneNames(*read));
        // The deepest frame is looked for by name, with a line end on both sides, so that the
        // comparison above cannot pass on two scenes that were both cut short.
        EXPECT_NE(std::wstring::npos, SceneNames(*read).find(L"\nlevel " + std::to_wstring(c.chain) + L"\n"));
    }
}

}  // namespace

// A window position that is no finite place ("nan", "inf", or a right edge
// past the double range) is passed over as a line without four numbers is;
// the others are read.
TEST(ExperimentTextDamage, WindowPositionsThatAreNoFinitePlaceArePassedOver) {
    TempDir dir;
    ExperimentModel target(L"windows");
    ASSERT_TRUE(target.model);
    // Each line holds left, top, width and height. In the fourth all numbers are finite, but 1e308
    // + 1e308 exceeds the largest double, so the right edge would be infinite. Only the first and
    // the last line describe a place.
    const std::string path = dir.write(
        "w.exp", "[Window Positions]\n10 20 300 200\nnan 0 100 100\n0 0 inf 5\n1e308 0 1e308 1\n-inf 1 2 3\n0.5 0.25 1 2\n");
    EXPECT_EQ(1, ExperimentFile(*target.model).LoadExperiment(MyString(platform::Utf8ToWide(path).c_str()), 1, 1, 0));
    const std::vector<PlotPanelRectangle> rectangles = target.model->Plots().GetPlotPanelRectangles();
    ASSERT_EQ(2u, rectangles.size());
    EXPECT_EQ(10, rectangles[0].rect.left);
    EXPECT_EQ(20, rectangles[0].rect.top);
    // 10 + 300 = 310, and below 20 + 200 = 220: the file gives sizes, the rectangle holds edges.
    EXPECT_EQ(310, rectangles[0].rect.right);
    EXPECT_EQ(220, rectangles[0].rect.bottom);
    // The second rectangle comes from the sixth line, 0.5 + 1 and 0.25 + 2, so the four bad lines
    // between did not stop the reading. These sums are exact in binary, so plain equality will do.
    EXPECT_EQ(1.5, rectangles[1].rect.right);
    EXPECT_EQ(2.25, rectangles[1].rect.bottom);
}
