// The scripting methods of a model's variables on a fixture model: through
// Python's XML-RPC client over HTTP, and in process.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "host/TextSlots.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "plot/PlotManagerTable.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A model with variables of every arithmetic type and several kinds, a
// submodel "plant", a parameter shown in millimetres and one plotted
// variable.
class VariableMethods : public ::testing::Test {
protected:
    void SetUp() override {
        // The model first: a model without scripting settings stops the server.
        ASSERT_TRUE(host.Valid());
        // The holder gives the tests direct access to the model that the server reaches by its
        // index.
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        // Storage is a double for all arithmetic types, the integer, boolean and string ones
        // included. A matrix points to its first element and needs rows times columns doubles
        // behind it.
        struct Declaration {
            const wchar_t* name;
            char letter;
            int type;
            double* storage;
            const wchar_t* unit;
            const wchar_t* description;
            int rows, columns;
        };
        // The backslash in a name puts the variable into the submodel plant. The order and the
        // letters matter: the test of requested names expects its answers in the order in which a
        // search meets these variables.
        const Declaration declarations[] = {
            {L"x", 'V', kArithmeticReal, &x, L"", L"", 1, 1},
            {L"K", 'V', kArithmeticReal, K, L"", L"gain matrix", 2, 3},
            {L"n", 'V', kArithmeticInteger, &n, L"", L"", 1, 1},
            {L"flag", 'V', kArithmeticBoolean, &flag, L"", L"", 1, 1},
            {L"big", 'V', kArithmeticReal, &big, L"", L"", 1, 1},
            {L"plant\\gain", 'P', kArithmeticReal, &gain, L"m", L"", 1, 1},
            {L"plant\\offset", 'P', kArithmeticReal, offset, L"", L"", 3, 2},
            {L"plant\\title", 'P', kArithmeticString, &title, L"", L"", 1, 1},
            {L"plant\\x0", 'I', kArithmeticReal, &x0, L"", L"", 1, 1},
            {L"plant\\s", 's', kArithmeticReal, &s, L"", L"", 1, 1},
            {L"c", 'k', kArithmeticReal, &c, L"", L"", 1, 1},
        };
        for (const Declaration& d : declarations) {
            // The model is given the addresses of the fixture's members, which is why a test can
            // look at gain or x0 to see what a script has written.
            ASSERT_NE(model->Variables().AddVariable(MyString(d.name), d.letter, d.type, 0, d.storage, MyString(d.unit),
                                         MyString(d.description), d.rows, d.columns),
                      nullptr)
                << d.name;
        }
        // FindVariable reports the element a name refers to through these two; for the scalars
        // looked up here they are not used further.
        int row = 0, column = 0;
        Variable* shown = model->Variables().FindVariable(MyString(L"plant\\gain"), &row, &column, 0);
        ASSERT_NE(shown, nullptr);
        // The unit stays metres and only the display changes: the stored 0.002 m is seen by a
        // script as 0.002 * 1000 = 2 mm.
        shown->SetShowUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
        ASSERT_DOUBLE_EQ(shown->GetDisplayFactor(), 1000.0);
        Variable* text = model->Variables().FindVariable(MyString(L"plant\\title"), &row, &column, 0);
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->SetText(0, 0, "start"), 1);
        // x has stored plot data.
        ASSERT_NE(PlotManagerRegisterVariable(model->GetPlotManagerIndex(), L"x", &x, 1.0), nullptr);

        settings = ScriptingServerSettings(home);
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        ActiveModelId().store(host.Index());
    }
    // Runs before the members are destroyed, so the server is down before the storage of the
    // variables goes.
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // Takes the complete methodCall, unlike a helper that is given a method name, because the
    // calls here differ in their parameters. A null reply becomes an empty text.
    static std::wstring Invoke(const std::wstring& call) {
        const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 10000);
        return reply ? reply : L"";
    }

    host::HostModel host{L"variables"};
    ModelHolder model;
    // Some values are chosen for their edge: n is declared an integer but holds 3.7, and big is
    // infinite, which has no ordinary decimal form.
    double x = 1.5, n = 3.7, flag = 1.0, big = INFINITY, gain = 0.002, title = 0.0, x0 = 1.0, s = 0.25, c = 9.0;
    host::ReleasedTextSlots titleText{&title};
    // The elements lie row by row: with 2 rows and 3 columns K[1,2] is the second double, 2, and
    // K[2,1] the fourth, 4.
    double K[6] = {1, 2, 3, 4, 5, 6};
    double offset[6] = {0, 0, 0, 0, 0, 0};
    testing_support::TempDir home;
    xrlStruct settings;
};

// The struct has no member "variables", so the call asks for the variables without naming them.
const wchar_t* const kGetAll =
    L"<methodCall><methodName>qorm.model.getVariables</methodName><params><param><value><struct></struct></value>"
    L"</param></params></methodCall>";

// Each element is a complete value holding a struct of name, size and value. An empty text makes
// an empty array, which is a valid call.
std::wstring SetCall(const std::wstring& elements) {
    return L"<methodCall><methodName>qorm.model.setVariables</methodName><params><param><value><array><data>" +
           elements + L"</data></array></value></param></params></methodCall>";
}

}  // namespace

TEST_F(VariableMethods, APythonClientReadsAndWritesThem) {
    const int port = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(port, 0);
    child_test::Child child(
        {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "variable_methods.py"), std::to_string(port)});
    // The script is sent nothing on its input, so the input is closed before the wait for its
    // output.
    child.CloseInput();
    // The output is read to its end before the wait for the exit, so the script cannot hang on a
    // full pipe. It also serves as the message when the exit code is wrong.
    const std::string out = child.ReadAll(60000);
    EXPECT_EQ(child.Wait(10000), 0) << out;
    // The comparison is exact, so a stray warning or trace from the script fails the test as well.
    EXPECT_EQ(out, "done\n");
    // What the script wrote, as stored: in metres, the int 500 mm as 0.5 m.
    // The server's worker wrote it under the simulation lock.
    SimulationLock lock;
    ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
    // Can be compared exactly, because 500 / 1000 = 0.5 has an exact binary form.
    EXPECT_EQ(gain, 0.5);
    EXPECT_DOUBLE_EQ(x0, 0.75);
    EXPECT_EQ(offset[0], 0.0);
}

TEST_F(VariableMethods, InProcess) {
    // Indices in names count from 1, row before column, so K[1,2] asks for the value 2 of the
    // first row.
    std::wstring reply = Invoke(
        L"<methodCall><methodName>qorm.model.getVariables</methodName><params><param><value><struct><member><name>"
        L"variables</name><value><array><data><value><string>K[1,2]</string></value></data></array></value></member>"
        L"</struct></value></param></params></methodCall>");
    EXPECT_TRUE(Has(reply, L"<string>K[1,2]</string>")) << reply;
    EXPECT_TRUE(Has(reply, L"<double>2</double>")) << reply;
    // 2.5 mm is stored as 0.0025 m.
    reply = Invoke(SetCall(L"<value><struct><member><name>name</name><value><string>plant\\gain</string></value>"
                           L"</member><member><name>size</name><value><array><data><value><int>1</int></value></data>"
                           L"</array></value></member><member><name>value</name><value><array><data><value><double>2.5"
                           L"</double></value></data></array></value></member></struct></value>"));
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    // The script's number is taken in the display unit: 2.5 / 1000 = 0.0025. Neither number of
    // that quotient's result is exact in binary, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(gain, 0.0025);

    // An empty array still tells the host's window.
    host.Notify().Pump();
    // The set call above also leads to a notice. Pumping and then clearing removes it, so that the
    // message waited for below comes from the empty call.
    host.Notify().ClearMessages();
    EXPECT_TRUE(Has(Invoke(SetCall(L"")), L"<boolean>1</boolean>"));
    ASSERT_TRUE(host.Notify().WaitForMessages(1, 5000));
    EXPECT_EQ(host.Notify().Messages().front().message, GetNotifyParametersChangedMessageId());
}

// A unit with an offset: getVariables reads 300 K shown in degrees Celsius as
// 26.85, and setVariables stores 26.85 (a double) as 300 K and 0 (an int) as
// 273.15 K.
// The names a getVariables reply answers, in order.
std::vector<std::wstring> AnsweredNames(const std::wstring& reply) {
    // Relies on each answer having a member called name whose value is a string. It collects these
    // texts in reply order and keeps duplicates, which the test of repeated names needs.
    std::vector<std::wstring> names;
    const std::wstring member = L"<name>name</name>";
    for (size_t at = reply.find(member); at != std::wstring::npos; at = reply.find(member, at + 1)) {
        const size_t open = reply.find(L"<string>", at);
        const size_t close = reply.find(L"</string>", open);
        // An incomplete element ends the collection, and the names found so far are returned. The
        // 8 below is the length of the opening string tag.
        if (open == std::wstring::npos || close == std::wstring::npos) break;
        names.push_back(reply.substr(open + 8, close - open - 8));
    }
    return names;
}

// Requested names select as a search of the variables in order does: a
// path takes every variable under it up to the first variable of that very
// name (the parameter "plant", declared after the other parameters of the
// submodel and before its initial value and state), a name asked twice
// answers twice, and each answer of a matrix takes the next element asked.
TEST_F(VariableMethods, RequestedNamesSelectInTheOrderOfTheSearch) {
    double plant = 4.0;
    ASSERT_NE(model->Variables().AddVariable(MyString(L"plant"), 'P', kArithmeticReal, 0, &plant, MyString(L""),
                                             MyString(L""), 1, 1),
              nullptr);
    std::wstring request;
    // Names are asked with dots and with backslashes in the same request; both spellings find the
    // variable, and the reply uses dots. The doubled x and the two elements of K are there for the
    // rules on repeated names.
    for (const wchar_t* name : {L"plant", L"plant.s", L"K[2,1]", L"x", L"K[1,1]", L"plant\\gain", L"x", L"plant\\x0"})
        request += std::wstring(L"<value><string>") + name + L"</string></value>";
    const std::wstring reply = Invoke(
        L"<methodCall><methodName>qorm.model.getVariables</methodName><params><param><value><struct><member><name>"
        L"variables</name><value><array><data>" +
        request + L"</data></array></value></member></struct></value></param></params></methodCall>");
    // Eight names give eleven answers. The first, plant, yields gain, offset, title and then plant
    // itself, where it stops, so s and x0 appear only where they are asked for by name. K[2,1]
    // comes before K[1,1] because that is the order of the request.
    EXPECT_EQ(AnsweredNames(reply),
              (std::vector<std::wstring>{L"plant.gain", L"plant.offset", L"plant.title", L"plant", L"plant.s", L"K[2,1]",
                                         L"x", L"K[1,1]", L"plant.gain", L"x", L"plant.x0"}))
        << reply;
    EXPECT_TRUE(Has(reply, L"<double>4</double>")) << reply;
}

TEST_F(VariableMethods, AUnitWithAnOffsetIsReadAndWrittenInItsDisplayUnit) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    int row = 0, column = 0;
    Variable* temperature = model->Variables().FindVariable(MyString(L"plant\\gain"), &row, &column, 0);
    ASSERT_NE(temperature, nullptr);
    // Replaces the metres and millimetres from SetUp. Between kelvin and degrees Celsius a factor
    // alone is not enough, since the offset of 273.15 has to be applied as well.
    temperature->SetUnit(units.FindUnitBySymbol(MyString(L"K")));
    temperature->SetShowUnit(units.FindUnitBySymbol(MyString(L"degC")));
    gain = 300.0;
    const std::wstring get =
        L"<methodCall><methodName>qorm.model.getVariables</methodName><params><param><value><struct><member><name>"
        L"variables</name><value><array><data><value><string>plant.gain</string></value></data></array></value>"
        L"</member></struct></value></param></params></methodCall>";
    std::wstring reply = Invoke(get);
    // 300 - 273.15 = 26.85, and the text must show just that, without digits from rounding.
    EXPECT_TRUE(Has(reply, L"<double>26.85</double>")) << reply;
    // The int case matters because a whole number arrives as another XML-RPC type and still needs
    // the offset: 0 + 273.15 = 273.15. The last case reaches absolute zero, -273.15 + 273.15 = 0.
    const struct {
        const wchar_t* value;
        double stored;
    } cases[] = {{L"<double>26.85</double>", 300.0}, {L"<int>0</int>", 273.15}, {L"<double>-273.15</double>", 0.0}};
    for (const auto& c : cases) {
        // None of the cases stores -1, so a call that answers true without writing is noticed.
        gain = -1.0;
        reply = Invoke(SetCall(std::wstring(L"<value><struct><member><name>name</name><value><string>plant\\gain</string>"
                                            L"</value></member><member><name>size</name><value><array><data><value><int>1"
                                            L"</int></value></data></array></value></member><member><name>value</name>"
                                            L"<value><array><data><value>") +
                               c.value + L"</value></data></array></value></member></struct></value>"));
        EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
        // The comparison has no tolerance, so the conversion has to land on exactly the stored
        // double and not on a neighbour of it.
        EXPECT_EQ(gain, c.stored) << std::wstring(c.value);
    }
}

TEST_F(VariableMethods, FaultsOfTheFrameAndTheLock) {
    {
        // A busy run keeps the simulation lock.
        RunHoldingTheLock busy;
        // The call comes back with a fault when it cannot get the lock. The enclosing block ends
        // the busy run, so the faults below are not caused by the lock.
        EXPECT_TRUE(Has(Invoke(kGetAll), L"Error: Could not retrieve model lock"));
    }
    host::ScriptedHostCallback hostCallback;
    hostCallback.Answer(L"qorm.GetModels", 1,
                        L"<methodResponse><params><param><value><array><data><value><struct><member><name>identifier"
                        L"</name><value><int>40</int></value></member></struct></value></data></array></value></param>"
                        L"</params></methodResponse>");
    // The host lists 40, so the identifier counts as active, but the process has no model with
    // that index. Both methods then report that no model was found.
    ActiveModelId().store(40);
    EXPECT_TRUE(Has(Invoke(kGetAll), L"No model found"));
    EXPECT_TRUE(Has(Invoke(SetCall(L"")), L"No model found"));
    // The stored identifier is still 40. With the host's list refused it can no longer be
    // confirmed, and the fault changes to the one for no active model.
    hostCallback.Answer(L"qorm.GetModels", 0);
    EXPECT_TRUE(Has(Invoke(kGetAll), L"No active model present"));
    EXPECT_TRUE(Has(Invoke(SetCall(L"")), L"No active model present"));
}
