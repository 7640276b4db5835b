// The experiment's XML form: written into a model file and into separate
// experiment files, checked by Python's XML parser, and read back into a
// fresh model with the same declarations.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <sys/inotify.h>
#include <unistd.h>

#include "base/QuantitiesAndUnits.h"
#include "experiments/ExperimentFile.h"
#include "foundation/ModelFiles.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "multirun/MulrunSettings.h"
#include "multirun/MultipleRun.h"
#include "platform/text.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/ProcessLocale.h"
#include "testing/TempDir.h"
#include "host/TextSlots.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }

// A model declared as the host declares it: parameters (a matrix, a gain
// with a unit, a string), an initial value and a state.
struct Declared {
    explicit Declared(const wchar_t* name) : host(name) {
        EXPECT_TRUE(host.Valid());
        EXPECT_TRUE(host.Simulator().Allocate(2, 0, 0, 0));
        model = GetModelFromIndex(host.Index());
        model->Variables().FetchSimulatorVectors();
        Declare(L"time", 'V', nullptr);
        Declare(L"K", 'P', matrix, 2, 2);
        Declare(L"gain", 'P', &gain, 1, 1, kArithmeticReal, L"km");
        Declare(L"label", 'P', &label, 1, 1, kArithmeticString);
        Declare(L"x0", 'I', &x0);
        Declare(L"x", 's', nullptr);
    }
    Variable* Declare(const wchar_t* name, char letter, double* storage, int rows = 1, int columns = 1,
                      int type = kArithmeticReal, const wchar_t* unit = L"") {
        model->Variables().AddVariable(MyString(name), letter, type, 0, storage, MyString(unit), MyString(L""), rows, columns);
        return model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1);
    }
    Variable* Find(const wchar_t* name) { return model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1); }
    MyString Experiment(double version = 4.6) {
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        MyString out;
        ExperimentFile(*model).WriteExperimentXML(out, version);
        return out;
    }
    int Load(const std::string& file, int parameters = 1, int settings = 1, int part = 0) {
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        return ExperimentFile(*model).LoadExperimentXML(MyString(W(file).c_str()), parameters, settings, part);
    }

    host::HostModel host;
    ModelHolder model;
    double matrix[4] = {};
    double gain = 0.0;
    double label = 0.0;
    double x0 = 0.0;
    host::ReleasedTextSlots labelText{&label};
};

bool PythonParses(const std::string& path) {
    const std::string command = "/usr/bin/python3 -c \"import sys, xml.dom.minidom as m; m.parse(sys.argv[1])\" '" +
                                path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

void StoreInModelFile(const MyString& data, const std::string& path, const wchar_t* name, int isDefault = 1) {
    ExperimentEntry entry;
    entry.name = name;
    entry.file = W(path).c_str();
    entry.data = data;
    ASSERT_TRUE(SaveExperimentsInModelFile(entry, isDefault)) << g_last_xml_error.Text();
}

class ExperimentXML : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteModelFile(W(modelFile).c_str(), L"model text", L"4.6.1.77", nullptr, 0, 0));
    }

    // Fills the writing model with values, a display unit, a breakpoint, a
    // plot panel with its window rectangle and the run settings.
    void Fill(Declared& m) {
        m.matrix[0] = 1.5;
        m.matrix[3] = -4e-7;
        m.gain = 0.25;
        m.x0 = 3.0;
        m.Find(L"label")->SetText(0, 0, "caf\xc3\xa9 <&>");
        m.Find(L"gain")->SetShowUnit(SharedQuantitiesAndUnits().FindUnitByName(MyString(L"Millimeter")));
        auto* breakPoint = new CBreakPoint(m.model.get());
        breakPoint->breakVariableName = L"x";
        breakPoint->condition = CBreakPoint::BiggerEqual;
        breakPoint->compareValue = 2.5;
        m.model->BreakPoints().AddBreakPoint(breakPoint);
        panel = m.model->Plots().CreatePlotPanelWithPlot(0);
        ASSERT_GE(panel, 0);
        ASSERT_TRUE(m.model->Plots().SetPlotPanelWindowRectangle(panel, MyRect(0.125, 0.25, 0.625, 0.75)));
        m.model->SetEndlessSimulation(1);
        m.model->Settings().SetPerformRealtime(1);
        m.model->Settings().SetMaximumRealtimeLag(750);
    }

    void ExpectFilled(Declared& m) {
        EXPECT_EQ(m.matrix[0], 1.5);
        EXPECT_EQ(m.matrix[3], -4e-7);
        EXPECT_EQ(m.gain, 0.25);
        EXPECT_EQ(m.x0, 3.0);
        EXPECT_STREQ(m.Find(L"label")->GetText(0, 0), "caf\xc3\xa9 <&>");
        EXPECT_EQ(m.Find(L"gain")->GetShowUnit(), SharedQuantitiesAndUnits().FindUnitByName(MyString(L"Millimeter")));
        ASSERT_EQ(m.model->BreakPoints().GetBreakPointCount(), 1);
        EXPECT_EQ(m.model->BreakPoints().GetBreakPoint(0)->compareValue, 2.5);
        EXPECT_EQ(m.model->BreakPoints().GetBreakPoint(0)->condition, CBreakPoint::BiggerEqual);
        const int readPanel = m.model->Plots().GetNthPlotPanelId(0, 0);
        ASSERT_GE(readPanel, 0);
        MyRect rect;
        ASSERT_TRUE(m.model->Plots().GetPlotPanelWindowRectangle(readPanel, rect));
        EXPECT_DOUBLE_EQ(rect.left, 0.125);
        EXPECT_DOUBLE_EQ(rect.top, 0.25);
        EXPECT_DOUBLE_EQ(rect.right, 0.625);
        EXPECT_DOUBLE_EQ(rect.bottom, 0.75);
        EXPECT_EQ(m.model->GetEndlessSimulation(), 1);
        EXPECT_EQ(m.model->Settings().GetPerformRealtime(), 1);
        EXPECT_EQ(m.model->Settings().GetMaximumRealtimeLag(), 750);
        EXPECT_EQ(m.model->Experiment().GetChanged(), 0);
    }

    testing_support::TempDir dir;
    std::string modelFile = dir.file("m.vmx");
    int panel = -1;
};

TEST_F(ExperimentXML, AnExperimentInTheModelFileReadsBackIntoAFreshModelAndTheOtherExperimentStays) {
    Declared writer(L"writer");
    StoreInModelFile(writer.Experiment(), modelFile, L"Other", 0);
    Fill(writer);
    StoreInModelFile(writer.Experiment(), modelFile, L"Experiment 1");
    ASSERT_TRUE(PythonParses(modelFile));

    Declared reader(L"reader");
    ASSERT_EQ(reader.Load(modelFile), 1);
    ExpectFilled(reader);
    ASSERT_EQ(reader.model->Experiment().GetEntryCount(), 2);
    EXPECT_EQ(std::wstring(reader.model->Experiment().GetEntry(0)->name.Text()), L"Other");
    EXPECT_EQ(reader.model->Experiment().GetCurrentEntry(), 1);
    EXPECT_EQ(std::wstring(reader.model->GetExperimentFileName().Text()), W(modelFile));
}

// Loading the parameters alone, or the settings alone, of another file reads
// that file, not the experiments kept from the model's own file; a second
// part load of the same file reads it again as well.
TEST_F(ExperimentXML, APartLoadOfAnotherFileReadsThatFile) {
    const std::string other = dir.file("other.vmx");
    ASSERT_TRUE(WriteModelFile(W(other).c_str(), L"model text", L"4.6.1.77", nullptr, 0, 0));
    Declared writer(L"writer");
    writer.gain = 7.0;
    writer.model->SetEndlessSimulation(1);
    StoreInModelFile(writer.Experiment(), other, L"Experiment 1");
    writer.gain = 1.25;
    writer.model->SetEndlessSimulation(0);
    StoreInModelFile(writer.Experiment(), modelFile, L"Experiment 1");

    Declared reader(L"reader");
    ASSERT_EQ(reader.Load(modelFile), 1);
    EXPECT_EQ(reader.gain, 1.25);
    ASSERT_EQ(reader.Load(other, 1, 0), 1);
    EXPECT_EQ(reader.gain, 7.0);
    EXPECT_EQ(reader.model->GetEndlessSimulation(), 1);
    reader.gain = 0.0;
    ASSERT_EQ(reader.Load(other, 1, 0), 1);
    EXPECT_EQ(reader.gain, 7.0);
    // And back: the parameters of the model's own file.
    ASSERT_EQ(reader.Load(modelFile, 1, 0), 1);
    EXPECT_EQ(reader.gain, 1.25);
    EXPECT_EQ(reader.model->GetEndlessSimulation(), 0);
}

// A value of the plots that does not read keeps what it had and is named in
// the model's log as an error, and so is a plot of a type this version does
// not make; the rest of the experiment reads. The file as written names
// nothing.
TEST_F(ExperimentXML, PlotValuesThatDoNotReadAreLoggedAndTheRestRead) {
    Declared writer(L"writer");
    Fill(writer);
    const std::wstring written = writer.Experiment().Text();
    const size_t specs = written.find(L"<PlotSpecs>");
    ASSERT_NE(specs, std::wstring::npos);
    // The element's text after the first start tag of the name in the plots.
    auto edited = [&](const std::wstring& tag, const std::wstring& to) {
        std::wstring text = written;
        const size_t open = text.find(L"<" + tag + L">", specs);
        if (open == std::wstring::npos) return std::wstring();
        const size_t from = open + tag.size() + 2;
        text.replace(from, text.find(L"</" + tag + L">", from) - from, to);
        return text;
    };
    struct Case {
        const char* what;
        std::wstring text;
        std::wstring messageStart, messageEnd;  // empty: no message
    };
    const Case cases[] = {
        {"as written", written, L"", L""},
        {"an axis bound that is no number", edited(L"Minimum", L"abc"), L"Cannot read \"abc\" as the value of ",
         L"/Minimum"},
        {"a plot type this version does not make", edited(L"PlotType", L"Hologram"),
         L"The plot of the type \"Hologram\" is not known and was left out", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty());
        // A separate experiment file: its root "Experiment" holds the data.
        std::wstring text = c.text;
        text.replace(text.find(L"<ExpData>"), 9, L"<Experiment>");
        text.replace(text.rfind(L"</ExpData>"), 10, L"</Experiment>");
        const std::string file = dir.write("plots.xml", platform::WideToUtf8(text));
        Declared reader(L"reader");
        reader.model->GetLog().SetKeepRunMessages(1);
        ASSERT_EQ(reader.Load(file), 1);
        const std::vector<MyString> errors = reader.model->GetLog().GetRunErrors();
        if (c.messageStart.empty()) {
            EXPECT_TRUE(errors.empty()) << platform::WideToUtf8(errors.empty() ? L"" : errors[0].Text());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            const std::wstring error = errors[0].Text();
            EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << platform::WideToUtf8(error);
            EXPECT_TRUE(error.size() >= c.messageEnd.size() &&
                        error.compare(error.size() - c.messageEnd.size(), c.messageEnd.size(), c.messageEnd) == 0)
                << platform::WideToUtf8(error);
        }
        // The settings after the plots read.
        ASSERT_EQ(reader.model->BreakPoints().GetBreakPointCount(), 1);
        EXPECT_EQ(reader.model->Settings().GetMaximumRealtimeLag(), 750);
    }
}

TEST_F(ExperimentXML, SeparateExperimentFilesReadWithAndWithoutExpData) {
    Declared writer(L"writer");
    Fill(writer);
    MyString data = writer.Experiment();
    // A file whose root is "Experiment" holding the data's children.
    std::wstring text = data.Text();
    text.replace(text.find(L"<ExpData>"), 9, L"<Experiment>");
    text.replace(text.rfind(L"</ExpData>"), 10, L"</Experiment>");
    const std::string file = dir.write("e.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + platform::WideToUtf8(text));
    ASSERT_TRUE(PythonParses(file));
    Declared reader(L"reader");
    ASSERT_EQ(reader.Load(file), 1);
    ExpectFilled(reader);
    // Its parts alone: only the breakpoints, and the file name stays.
    Declared partial(L"partial");
    ASSERT_EQ(partial.Load(file, 0, 1, 8), 1);
    EXPECT_EQ(partial.model->BreakPoints().GetBreakPointCount(), 1);
    EXPECT_EQ(partial.gain, 0.0);
    EXPECT_TRUE(partial.model->GetExperimentFileName().IsEmpty());
}

TEST_F(ExperimentXML, TheDefaultExperimentIsTheLastOfItsNameElseTheFirst) {
    const std::string file = dir.write(
        "set.vmx",
        "<Document><Model version=\"4.6\"/><Experiments><DefaultExperiment>B</DefaultExperiment>"
        "<Experiment><Name>A</Name><ExpData><Variables><Parameters><Variable><Name>gain</Name><Value>1</Value>"
        "</Variable></Parameters></Variables></ExpData></Experiment>"
        "<Experiment><Name>B</Name><ExpData><Variables><Parameters><Variable><Name>gain</Name><Value>2</Value>"
        "</Variable></Parameters></Variables></ExpData></Experiment>"
        "<Experiment><Name>B</Name><ExpData><Variables><Parameters><Variable><Name>gain</Name><Value>3</Value>"
        "</Variable></Parameters></Variables></ExpData></Experiment>"
        "</Experiments></Document>");
    Declared reader(L"reader");
    ASSERT_EQ(reader.Load(file), 1);
    EXPECT_EQ(reader.gain, 3.0);
    EXPECT_EQ(reader.model->Experiment().GetCurrentEntry(), 2);

    const std::string noDefault = dir.write(
        "first.vmx",
        "<Document><Model/><Experiments><Experiment><Name>A</Name><ExpData><Variables><Parameters><Variable>"
        "<Name>gain</Name><Value>5</Value></Variable></Parameters></Variables></ExpData></Experiment>"
        "<Experiment><Name>C</Name><ExpData/></Experiment></Experiments></Document>");
    ASSERT_EQ(reader.Load(noDefault), 1);
    EXPECT_EQ(reader.gain, 5.0);
}

TEST_F(ExperimentXML, AFileThatDoesNotParseIsReportedAndChangesNothing) {
    Declared reader(L"reader");
    Fill(reader);
    StoreInModelFile(reader.Experiment(), modelFile, L"Experiment 1");
    ASSERT_EQ(reader.Load(modelFile), 1);
    const std::string broken = dir.write("broken.xml", "<Experiment><Variables><Parameters>");
    const std::string before = testing_support::ReadFileBytes(broken);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    reader.gain = 9.0;
    EXPECT_EQ(reader.Load(broken), 0);
    EXPECT_TRUE(driver.Finished());
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].caption, L"Veltra Error");
    EXPECT_EQ(testing_support::ReadFileBytes(broken), before);
    EXPECT_EQ(reader.gain, 9.0);
    EXPECT_EQ(std::wstring(reader.model->GetExperimentFileName().Text()), W(modelFile));
    EXPECT_EQ(reader.model->Experiment().GetEntryCount(), 1);
    // A set whose default experiment has no data element is refused too.
    const std::string empty =
        dir.write("empty.vmx", "<Document><Model/><Experiments><Experiment><Name>A</Name></Experiment>"
                               "</Experiments></Document>");
    EXPECT_EQ(reader.Load(empty), 0);
    EXPECT_EQ(reader.model->Experiment().GetEntryCount(), 1);
}

TEST_F(ExperimentXML, WindowRectanglesWithoutIdsGoToTheNextPanelAndTheLastToTheFirst) {
    Declared reader(L"reader");
    const int first = reader.model->Plots().CreatePlotPanelWithPlot(0);
    const int second = reader.model->Plots().CreatePlotPanelWithPlot(0);
    ASSERT_GE(second, 0);
    std::string plots;
    {
        MyString text;
        int depth = 0;
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        // The plots and panels alone, without the panels' own rectangles.
        reader.model->Plots().DeletePlotPanelWindowRectangles();
        ExperimentFile(*reader.model).WritePlotSpecsXML(text, depth);
        plots = platform::WideToUtf8(text.Text());
    }
    const std::string file = dir.write(
        "rects.xml", "<Experiment><PlotSpecs>" + plots +
                         "<WindowRectangles><WindowRectangle>0.1 0.2 0.3 0.4</WindowRectangle>"
                         "<WindowRectangle monitor=\"0\">0.5 0.5 0.9</WindowRectangle></WindowRectangles>"
                         "</PlotSpecs></Experiment>");
    ASSERT_EQ(reader.Load(file), 1);
    const int panel0 = reader.model->Plots().GetNthPlotPanelId(0, 0);
    const int panel1 = reader.model->Plots().GetNthPlotPanelId(1, 0);
    (void)first;
    MyRect rect;
    ASSERT_TRUE(reader.model->Plots().GetPlotPanelWindowRectangle(panel1, rect));
    EXPECT_NEAR(rect.left, 0.1, 1e-3);
    EXPECT_NEAR(rect.bottom, 0.4, 1e-3);
    ASSERT_TRUE(reader.model->Plots().GetPlotPanelWindowRectangle(panel0, rect));
    EXPECT_NEAR(rect.left, 0.33, 1e-3);
    EXPECT_NEAR(rect.right, 0.67, 1e-3);
}

// The edges of a panel's window are read as written, with a full stop, in a
// process whose locale has a decimal comma.
TEST_F(ExperimentXML, WindowRectanglesReadTheSameUnderADecimalCommaLocale) {
    Declared reader(L"reader");
    reader.model->Plots().CreatePlotPanelWithPlot(0);
    std::string plots;
    {
        MyString text;
        int depth = 0;
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        reader.model->Plots().DeletePlotPanelWindowRectangles();
        ExperimentFile(*reader.model).WritePlotSpecsXML(text, depth);
        plots = platform::WideToUtf8(text.Text());
    }
    const std::string file = dir.write(
        "rects.xml", "<Experiment><PlotSpecs>" + plots +
                         "<WindowRectangles><WindowRectangle monitor=\"0\">0.125 0.25 0.625 0.75"
                         "</WindowRectangle></WindowRectangles></PlotSpecs></Experiment>");
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    ASSERT_EQ(reader.Load(file), 1);
    MyRect rect;
    ASSERT_TRUE(reader.model->Plots().GetPlotPanelWindowRectangle(reader.model->Plots().GetNthPlotPanelId(0, 0), rect));
    EXPECT_NEAR(rect.left, 0.125, 1e-3);
    EXPECT_NEAR(rect.top, 0.25, 1e-3);
    EXPECT_NEAR(rect.right, 0.625, 1e-3);
    EXPECT_NEAR(rect.bottom, 0.75, 1e-3);
}

TEST_F(ExperimentXML, MissingRunSettingsClearTheFlagsButKeepTheLag) {
    Declared reader(L"reader");
    reader.model->SetEndlessSimulation(1);
    reader.model->Settings().SetPerformRealtime(1);
    reader.model->Settings().SetMaximumRealtimeLag(123);
    const std::string file = dir.write("bare.xml", "<Experiment><MaxRealtimeLag>x</MaxRealtimeLag></Experiment>");
    ASSERT_EQ(reader.Load(file), 1);
    EXPECT_EQ(reader.model->GetEndlessSimulation(), 0);
    EXPECT_EQ(reader.model->Settings().GetPerformRealtime(), 0);
    EXPECT_EQ(reader.model->Settings().GetMaximumRealtimeLag(), 123);
}

TEST_F(ExperimentXML, AGLPlotReadFromTheModelFileGetsItsBuildText) {
    Declared writer(L"writer");
    const int glPanel = writer.model->Plots().CreatePlotPanelWithPlot(2);
    ASSERT_GE(glPanel, 0);
    StoreInModelFile(writer.Experiment(), modelFile, L"Experiment 1");
    Declared reader(L"reader");
    ASSERT_EQ(reader.Load(modelFile), 1);
    const int panel = reader.model->Plots().GetNthPlotPanelId(0, 0);
    Plot* plot = PlotManagerGetGLPlot(reader.model->GetPlotManagerIndex(), reader.model->Plots().GetNthPlotFromPlotPanel(panel, 0));
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(plot->AsGLPlot(), nullptr);
    EXPECT_EQ(std::wstring(static_cast<GLPlot*>(plot->AsGLPlot())->GetScene()->GetVersionText().Text()), L"4.6.1.77");
}

// How many times the file is opened while the call runs (the kernel's
// open events of the file, read once the call has returned; closes are
// watched too, as like events in a row are given as one).
template <typename Call>
int OpensOf(const std::string& path, Call call) {
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher < 0) return -1;
    if (inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        close(watcher);
        return -1;
    }
    call();
    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(watcher, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN) ++opens;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watcher);
    return opens;
}

// A model file without an experiment set is read whole once: its search
// for the set reads the whole document, which is then the one held (the
// file was parsed whole a second time). Opened: twice in the search for
// the section, once parsed whole (the build text is then the held
// document's).
TEST_F(ExperimentXML, AModelFileWithoutAnExperimentSetIsParsedOnce) {
    const std::string file = dir.write(
        "plain.vmx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document><Model version=\"4.6\" "
                     "build=\"4.6.1.9\"/><Experiment><Variables><Parameters><Variable><Name>gain</Name>"
                     "<Value>7</Value></Variable></Parameters></Variables></Experiment></Document>");
    Declared reader(L"reader");
    int loaded = 0;
    EXPECT_EQ(OpensOf(file, [&] { loaded = reader.Load(file); }), 3);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(reader.gain, 7.0);
    EXPECT_TRUE(reader.model->Experiment().document->IsLoaded());
    EXPECT_TRUE(reader.model->Experiment().document->FindSection(L"Document.Model")) << "the whole file is held";
}

TEST_F(ExperimentXML, TheMultipleRunSettingsTravelWithTheExperiment) {
    Declared writer(L"writer");
    ASSERT_NE(writer.model->GetMultipleRun(), nullptr);
    MulrunSettings* settings = writer.model->GetMultipleRun()->GetSettings();
    ASSERT_NE(settings, nullptr);
    settings->RunType = 3;
    settings->DrawDuringSimulation = 0;
    StoreInModelFile(writer.Experiment(), modelFile, L"Experiment 1");
    Declared reader(L"reader");
    ASSERT_NE(reader.model->GetMultipleRun(), nullptr);
    ASSERT_EQ(reader.Load(modelFile), 1);
    const MulrunSettings* read = reader.model->GetMultipleRun()->GetSettings();
    EXPECT_EQ(read->RunType, 3);
    EXPECT_EQ(read->DrawDuringSimulation, 0);
}

// A model file that an editor saved in a single-byte encoding, declared in
// its XML declaration, loads its experiment with the letters its names and
// texts hold: the experiment set was cut out of the file and read as UTF-8,
// so a parameter named "Größe" was not found and kept its value, and a text
// "café" lost its letter, without a word.
TEST_F(ExperimentXML, AModelFileSavedInASingleByteEncodingLoadsItsExperiment) {
    for (const char* encoding : {"ISO-8859-1", "ISO-8859-15", "windows-1252"}) {
        SCOPED_TRACE(encoding);
        Declared writer(L"writer");
        double size = 2.5;
        writer.Declare(L"Gr\u00f6\u00dfe", 'P', &size);
        writer.Find(L"label")->SetText(0, 0, "caf\xc3\xa9");
        StoreInModelFile(writer.Experiment(), modelFile, L"Experiment 1");
        const std::string converted = dir.file("converted.vmx");
        ASSERT_EQ(std::system(("/usr/bin/python3 -c \"import sys; t=open(sys.argv[1],encoding='utf-8',newline='').read(); "
                               "open(sys.argv[2],'w',encoding=sys.argv[3],newline='').write(t.replace("
                               "'encoding=\\\"UTF-8\\\"','encoding=\\\"'+sys.argv[3]+'\\\"'))\" '" +
                               modelFile + "' '" + converted + "' " + encoding)
                                  .c_str()),
                  0);
        ASSERT_NE(testing_support::ReadFileBytes(converted).find("Gr\xf6\xdf" "e"), std::string::npos);
        Declared reader(L"reader");
        double read = 0.0;
        reader.Declare(L"Gr\u00f6\u00dfe", 'P', &read);
        ASSERT_EQ(reader.Load(converted), 1);
        EXPECT_EQ(read, 2.5);
        EXPECT_STREQ(reader.Find(L"label")->GetText(0, 0), "caf\xc3\xa9");
    }
}

// A 3D animation plot closed with its state kept is offered to the save: the
// question names the plot and how to open it again.
TEST_F(ExperimentXML, AClosedAnimationPlotIsOfferedToTheSaveWithItsQuestion) {
    Declared writer(L"writer");
    const int plot = writer.model->Animations().CreateGLPlot(-1);
    ASSERT_GE(plot, 0);
    writer.model->Animations().CloseGLPlot(plot, 1);
    for (int i = 0; i < 1000 && !writer.model->Animations().HasClosedAnimation(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(writer.model->Animations().HasClosedAnimation(), 1);
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO);
    {
        platform::UiDriverScope scope(&driver);
        writer.Experiment();
    }
    ASSERT_TRUE(driver.Finished());
    bool asked = false;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) {
            asked = true;
            EXPECT_EQ(event.text,
                      L"Veltra found a closed 3D Animation Plot,\nshould this plot also be saved in the experiment?\n"
                      L"(To re-open the plot use the menu item \"New 3D Plot\" of the View Menu)");
            EXPECT_EQ(event.caption, L"Veltra Question");
        }
    EXPECT_TRUE(asked);
    EXPECT_EQ(writer.model->Animations().HasClosedAnimation(), 0);
}

}  // namespace
