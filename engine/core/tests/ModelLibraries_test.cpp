// The model-library list and the model-library call instructions, with the
// test libraries of data/ (built into enginelibs/ beside the test program).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/DynamicStateMapper.h"
#include "engine/LibraryCallInstructions.h"
#include "engine/SFunctionInfo.h"
#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::string ProgramFolder() {
    MyString folder;
    GetExecutableDirectory(folder);
    return platform::WideToUtf8(folder.GetString());
}

std::string LibraryFolder() {
    return ProgramFolder() + "/enginelibs";
}

std::wstring Wide(const std::string& text) {
    return platform::Utf8ToWide(text);
}

// A test library kept loaded by the test itself, so that its call log
// survives the simulator's unloading.
class TestLibrary {
public:
    explicit TestLibrary(const std::string& fileName)
        : module(LoadLibraryW(Wide(LibraryFolder() + "/" + fileName).c_str())) {}
    ~TestLibrary() {
        if (module) FreeLibrary(module);
    }
    template <class F> F Get(const char* name) const {
        return reinterpret_cast<F>(GetProcAddress(module, name));
    }
    std::string Log() const { return Get<const char* (*)()>("TestCallLog")(); }
    void ClearLog() const { Get<void (*)()>("TestClearLog")(); }

    HMODULE module;
};

} // namespace

class ModelLibraries : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(model.module, nullptr) << platform::LastModuleError();
        ASSERT_NE(sfunction.module, nullptr) << platform::LastModuleError();
        model.ClearLog();
        sfunction.ClearLog();
        SetResults(0, 0);
        SetMessages("the error of the library", "the warning of the library");
        SetCounts(1, 0, 0, 1);
    }

    void SetResults(int initialize, int initializeRun) {
        model.Get<void (*)(int, int)>("TestSetResults")(initialize, initializeRun);
    }
    void SetMessages(const char* error, const char* warning) {
        model.Get<void (*)(const char*, const char*)>("TestSetMessages")(error, warning);
    }
    void SetCounts(int x, int dependent, int loop, int result) {
        sfunction.Get<void (*)(int, int, int, int)>("TestSetCounts")(x, dependent, loop, result);
    }

    double* Text(Simulator& s, const wchar_t* text) { return s.AddStringConstant(text)->values; }

    // A library call in array form in the dynamic block: outputs y (count
    // ny), inputs u (count nu).
    Instruction* AddCall(Simulator& s, const wchar_t* kind, const wchar_t* library, const wchar_t* function,
                         double* u, double* nu, double* y, double* ny, int line = 7) {
        MyArray<double*> destinations, operands;
        destinations.Add(y);
        for (double* operand : {Text(s, library), Text(s, function), u, nu, y, ny})
            operands.Add(operand);
        return s.AddInstructionList(kDynamicBlockCode, kind, destinations, operands, line);
    }

    int RunDynamic(Simulator& s) {
        s.GetContinuousSystem()->GetDynamicBlock()->Execute();
        return s.finishRequest;
    }

    TestLibrary model{"TestModelLib.so"};
    TestLibrary sfunction{"TestSFunction.so"};
};

TEST_F(ModelLibraries, SFunctionInfoKeepsItsLayout) {
    struct Field {
        const char* name;
        size_t offset, expected;
    };
    const Field fields[] = {
        {"version", offsetof(SFunctionInfo, version), 0},
        {"inputCount", offsetof(SFunctionInfo, inputCount), 8},
        {"outputCount", offsetof(SFunctionInfo, outputCount), 12},
        {"stateCount", offsetof(SFunctionInfo, stateCount), 16},
        {"dependentStateCount", offsetof(SFunctionInfo, dependentStateCount), 20},
        {"algebraicLoopCount", offsetof(SFunctionInfo, algebraicLoopCount), 24},
        {"reserved", offsetof(SFunctionInfo, reserved), 28},
        {"startTime", offsetof(SFunctionInfo, startTime), 32},
        {"finishTime", offsetof(SFunctionInfo, finishTime), 40},
        {"currentTime", offsetof(SFunctionInfo, currentTime), 48},
        {"majorStep", offsetof(SFunctionInfo, majorStep), 56},
        {"initialCall", offsetof(SFunctionInfo, initialCall), 60},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.offset, f.expected) << f.name;
    EXPECT_EQ(sizeof(SFunctionInfo), 64u);
}

TEST_F(ModelLibraries, LibrariesAreFoundByTheSearchAndShared) {
    // Copies under names that no loaded library has, so that only the
    // search can find them.
    testing_support::TempDir modelFolder, libraryFolder;
    std::filesystem::copy_file(LibraryFolder() + "/TestSFunction.so", modelFolder.file("LocalLib.so"));
    std::filesystem::copy_file(LibraryFolder() + "/TestSFunction.so", libraryFolder.file("ConfiguredLib.so"));
    const std::filesystem::path workingBefore = std::filesystem::current_path();

    DllLibraryList& list = *sim.GetModelLibraries();
    sim.SetModelFileName(Wide(modelFolder.file("model.vmx")).c_str());

    // A ".dll" name under the program folder finds the ".so"; its own
    // dependency lies beside it.
    HMODULE first = list.GetLibrary(L"enginelibs/TestModelLib.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, model.module);
    EXPECT_EQ(std::wstring(list.GetAt(0)->path.GetString()), Wide(LibraryFolder() + "/TestModelLib.so"));
    // The same name, and another name of the same file, share the record.
    EXPECT_EQ(list.GetLibrary(L"enginelibs/TestModelLib.dll"), first);
    EXPECT_EQ(list.GetLibrary(L"enginelibs/../enginelibs/TestModelLib.so"), first);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.IndexOfHandle(first), 0);

    // A name without extension, in the model's folder, found as ".so".
    HMODULE local = list.GetLibrary(L"LocalLib");
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, sfunction.module);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(std::wstring(list.GetAt(1)->name.GetString()), L"LocalLib.dll");
    EXPECT_EQ(std::wstring(list.GetAt(1)->path.GetString()), Wide(modelFolder.file("LocalLib.so")));
    EXPECT_EQ(list.IndexOfHandle(local), 1);

    // A library that cannot be loaded stays failed, under one record; a
    // name that differs in case is another name.
    EXPECT_EQ(list.GetLibrary(L"enginelibs/NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(list.GetLibrary(L"enginelibs/NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLibrary(L"enginelibs/testmodellib.dll"), nullptr);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.IndexOfHandle(reinterpret_cast<HMODULE>(0x1234)), -1);

    EXPECT_EQ(std::filesystem::current_path(), workingBefore);

    // A configured library folder is searched after the built-in ones.
    Simulator other;
    DllLibraryList& configured = *other.GetModelLibraries();
    EXPECT_EQ(configured.GetLibrary(L"ConfiguredLib.dll"), nullptr);
    configured.TerminateAll();
    configured.AddLibraryFolder(Wide(libraryFolder.path()).c_str());
    HMODULE found = configured.GetLibrary(L"ConfiguredLib.dll");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::wstring(configured.GetAt(0)->path.GetString()),
              Wide(libraryFolder.file("ConfiguredLib.so")));
}

TEST_F(ModelLibraries, EntryPointsAreCalledInTheContractsOrder) {
    testing_support::TempDir modelFolder;
    sim.SetModelFileName(Wide(modelFolder.file("model.vmx")).c_str());
    double* u = sim.GetVariable(0, 2, 1, 0);
    double* y = sim.GetVariable(1, 2, 1, 0);
    u[0] = 1;
    u[1] = 2;
    double two = 2;
    // The single form takes its vectors from "hlg" and "flk".
    sim.AddDynamicInstruction(L"hlg", nullptr, u, &two, 1);
    sim.AddDynamicInstruction(L"flk", y, &two, nullptr, 2);
    Instruction* call = sim.AddDynamicInstruction(L"dll", nullptr, Text(sim, L"enginelibs/TestModelLib.dll"),
                                                  Text(sim, L"Scale"), 3);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(sim.modelLibraryCalls.GetCount(), 1);
    DllLibraryList& list = *sim.GetModelLibraries();

    // First run.
    sim.BindModelLibraryCalls();
    ASSERT_EQ(list.InitializeRunAll(), 1);
    EXPECT_EQ(sim.InitialModelLibraryCalls(), 1);
    sim.majorStep = 1;
    EXPECT_EQ(RunDynamic(sim), 0);
    EXPECT_EQ(y[0], 3);
    EXPECT_EQ(y[1], 6);
    list.RememberStateAll();
    sim.majorStep = 0;
    RunDynamic(sim);
    list.SetBackRememberedStateAll();
    EXPECT_EQ(list.TerminateRunAll(), 1);
    // Second run: the one-time initialisation is not repeated.
    ASSERT_EQ(list.InitializeRunAll(), 1);
    list.TerminateRunAll();
    // Outside multiple-run mode the libraries are unloaded.
    sim.UnbindModelLibraryCalls();
    EXPECT_EQ(list.TerminateAll(), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.IsInitialised(), 0);

    EXPECT_EQ(model.Log(),
              "RegisterResourceHandle;RegisterModelPath;Initialize;InitializeRun;Scale(2,2,1);RememberState;"
              "Scale(2,2,0);SetBackRememberedState;TerminateRun;InitializeRun;TerminateRun;Terminate;");
    EXPECT_EQ(std::string(model.Get<const char* (*)()>("TestModelPath")()), modelFolder.path());

    // A forgotten binding is made again at the next evaluation, and the
    // next run initialises the library again.
    model.ClearLog();
    u[0] = 5;
    sim.majorStep = 1;
    EXPECT_EQ(RunDynamic(sim), 0);
    EXPECT_EQ(y[0], 15);
    ASSERT_EQ(list.InitializeRunAll(), 1);
    EXPECT_EQ(model.Log(), "Scale(2,2,1);RegisterResourceHandle;RegisterModelPath;Initialize;InitializeRun;");
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

// A model in a folder named with Latin-1 bytes (no UTF-8): a library beside
// it is found and loaded, and the library is told the folder's own bytes.
TEST_F(ModelLibraries, AModelFolderNamedWithOtherBytesFindsItsLibraryAndIsToldSo) {
    testing_support::TempDir temp;
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::filesystem::copy_file(LibraryFolder() + "/TestSFunction.so", folder + "/LocalLib-\xE9.so");
    sim.SetModelFileName(platform::FileNameToWide(folder + "/model.vmx").c_str());
    DllLibraryList& list = *sim.GetModelLibraries();
    HMODULE local = list.GetLibrary(platform::FileNameToWide("LocalLib-\xE9").c_str());
    ASSERT_NE(local, nullptr) << platform::LastModuleError();
    EXPECT_EQ(platform::WideToFileName(list.GetAt(0)->path.GetString()), folder + "/LocalLib-\xE9.so");
    list.TerminateAll();

    double* u = sim.GetVariable(0, 2, 1, 0);
    double* y = sim.GetVariable(1, 2, 1, 0);
    u[0] = 1;
    u[1] = 2;
    double two = 2;
    sim.AddDynamicInstruction(L"hlg", nullptr, u, &two, 1);
    sim.AddDynamicInstruction(L"flk", y, &two, nullptr, 2);
    ASSERT_NE(sim.AddDynamicInstruction(L"dll", nullptr, Text(sim, L"enginelibs/TestModelLib.dll"), Text(sim, L"Scale"),
                                        3),
              nullptr);
    sim.BindModelLibraryCalls();
    ASSERT_EQ(list.InitializeRunAll(), 1);
    EXPECT_EQ(std::string(model.Get<const char* (*)()>("TestModelPath")()), folder);
    list.TerminateRunAll();
    sim.UnbindModelLibraryCalls();
    list.TerminateAll();
}

TEST_F(ModelLibraries, ResultsOfTheModelFunctionReachTheMessageCallback) {
    struct Case {
        const char* what;
        double code;
        const char* errorText;
        std::vector<std::wstring> errors, warnings;
        int finishRequest;
    };
    const std::wstring generic = L"Error occurred in DLL-Function \"Coded\".";
    const Case cases[] = {
        {"0: success", 0, "e", {}, {}, 0},
        {"1: error with the library's text",
         1,
         "the error of the library",
         {generic, L"[TestModelLib] error: the error of the library"},
         {},
         1},
        {"1: error, the library has no text", 1, nullptr, {generic}, {}, 1},
        {"2: warning, the run goes on",
         2,
         "e",
         {},
         {L"[TestModelLib] warning: the warning of the library"},
         0},
        {"3: success", 3, "e", {}, {}, 0},
        {"-1: success", -1, "e", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        SetMessages(c.errorText, "the warning of the library");
        Simulator s;
        double u[2] = {c.code, 41}, y[1] = {0}, nu = 2, ny = 1;
        ASSERT_NE(AddCall(s, L"dll", L"enginelibs/TestModelLib.dll", L"Coded", u, &nu, y, &ny, 12), nullptr);
        s.BindModelLibraryCalls();
        EXPECT_EQ(RunDynamic(s), c.finishRequest);
        EXPECT_EQ(y[0], 42);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.errors);
        EXPECT_EQ(CapturedTexts(kSimulatorWarning), c.warnings);
        EXPECT_EQ(s.GetErrorLine(), c.finishRequest ? 12 : -1);
    }
}

TEST_F(ModelLibraries, InitializeResultsDecideWhetherTheRunStarts) {
    struct Case {
        const char* what;
        int initialize, initializeRun;
        int result;
        std::vector<std::wstring> errors, warnings;
        std::string log;
    };
    const std::wstring error = L"[TestModelLib] error: the error of the library";
    const std::wstring warning = L"[TestModelLib] warning: the warning of the library";
    const std::wstring name = L"\"enginelibs/TestModelLib.dll\"";
    const Case cases[] = {
        {"Initialize error",
         1,
         0,
         0,
         {L"Initialize function in " + name + L" returned error.", error},
         {},
         "RegisterResourceHandle;RegisterModelPath;Initialize;LastErrorMessage;"},
        {"Initialize warning",
         2,
         0,
         1,
         {},
         {warning},
         "RegisterResourceHandle;RegisterModelPath;Initialize;LastWarningMessage;InitializeRun;"},
        {"InitializeRun error",
         0,
         1,
         0,
         {L"InitializeRun function in " + name + L" returned error.", error},
         {},
         "RegisterResourceHandle;RegisterModelPath;Initialize;InitializeRun;LastErrorMessage;"},
        {"InitializeRun warning",
         0,
         2,
         1,
         {},
         {L"InitializeRun function in " + name + L" returned warning.", warning},
         "RegisterResourceHandle;RegisterModelPath;Initialize;InitializeRun;LastWarningMessage;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        model.ClearLog();
        SetResults(c.initialize, c.initializeRun);
        Simulator s;
        ASSERT_NE(s.GetModelLibraries()->GetLibrary(L"enginelibs/TestModelLib.dll"), nullptr);
        EXPECT_EQ(s.GetModelLibraries()->InitializeRunAll(), c.result);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.errors);
        EXPECT_EQ(CapturedTexts(kSimulatorWarning), c.warnings);
        EXPECT_EQ(s.GetModelLibraries()->IsInitialised(), c.initialize == 1 ? 0 : 1);
        EXPECT_EQ(model.Log(), c.log);
        // Errors reported while the run is prepared have no line.
        EXPECT_EQ(s.GetErrorLine(), -1);
    }
}

TEST_F(ModelLibraries, BindingFailuresStopTheRun) {
    struct Case {
        const char* what;
        const wchar_t* library;
        const wchar_t* function;
        std::wstring error;
        double expected;
    };
    const Case cases[] = {
        {"missing library", L"enginelibs/NoSuchLibrary.dll", L"Scale",
         L"DLL \"enginelibs/NoSuchLibrary.dll\" could not be found, or could not be initialized.", 0},
        {"missing function", L"enginelibs/TestModelLib.dll", L"NoSuchFunction",
         L"Function \"NoSuchFunction\" could not be found in DLL", 0},
        {"exported only with a leading underscore", L"enginelibs/TestModelLib.dll", L"Underscored", L"", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        Simulator s;
        double u[1] = {4}, y[1] = {0}, one = 1;
        ASSERT_NE(AddCall(s, L"dll", c.library, c.function, u, &one, y, &one, 5), nullptr);
        s.BindModelLibraryCalls();
        RunDynamic(s);
        EXPECT_EQ(y[0], c.expected);
        if (c.error.empty()) {
            EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
            EXPECT_EQ(s.finishRequest, 0);
        } else {
            EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{c.error});
            EXPECT_EQ(s.finishRequest, 1);
            EXPECT_EQ(s.normalStop, 0);
            EXPECT_EQ(s.GetErrorLine(), 5);
        }
    }
}

TEST_F(ModelLibraries, ArgumentsAreCheckedBeforeTheCall) {
    const std::wstring wrong = L"Wrong number of arguments given in DLL instruction.";
    // Five operands in array form.
    MyArray<double*> destinations, operands;
    double y = 0, count = 1;
    destinations.Add(&y);
    for (double* operand : {Text(sim, L"enginelibs/TestModelLib.dll"), Text(sim, L"Scale"), &y, &count, &y})
        operands.Add(operand);
    EXPECT_EQ(sim.AddInstructionList(kDynamicBlockCode, L"dll", destinations, operands, 3), nullptr);
    EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{wrong});
    EXPECT_EQ(sim.noError, 0);
    EXPECT_EQ(sim.modelLibraryCalls.GetCount(), 0);

    // A count beyond the storage of its variable: the library is not called.
    CapturedMessages().clear();
    Simulator s;
    double* u = s.GetVariable(0, 2, 1, 0);
    double* out = s.GetVariable(1, 2, 1, 0);
    double five = 5, two = 2;
    ASSERT_NE(AddCall(s, L"dll", L"enginelibs/TestModelLib.dll", L"Scale", u, &five, out, &two, 4), nullptr);
    s.BindModelLibraryCalls();
    EXPECT_EQ(RunDynamic(s), 1);
    EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{wrong});
    EXPECT_EQ(model.Log(), "");
}

TEST_F(ModelLibraries, SFunctionsAreCalledInTheFormOfTheirStateCounts) {
    struct Case {
        const char* function;
        int dependent, loop;
        int form;
        double y, dx, ds, ao;
    };
    // u = 2; initial states x = 10, dependent rate 20, loop input 30.
    const Case cases[] = {
        {"SF1", 0, 0, 1, 12, -10, 0, 0},
        {"SF2", 1, 0, 2, 22, 1, 40, 0},
        {"SF3", 0, 1, 3, 30, 1, 0, 17},
        {"SF4", 1, 1, 4, 52, 1, 40, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        CapturedMessages().clear();
        sfunction.ClearLog();
        SetCounts(1, c.dependent, c.loop, 1);
        Simulator s;
        s.SetStartTime(0.5);
        s.SetFinishTime(4);
        s.time = 0.5;
        ContinuousSystem& cs = *s.GetContinuousSystem();
        ASSERT_EQ(cs.AllocateStates(0, 0, 0, 0), 1);
        double u = 2, y = 0, one = 1;
        auto* call =
            static_cast<dllSFunctionInstruction*>(AddCall(s, L"sfunctiondll", L"enginelibs/TestSFunction.dll",
                                                          Wide(c.function).c_str(), &u, &one, &y, &one));
        ASSERT_NE(call, nullptr);

        // Run preparation binds and maps; the initial conditions come from
        // the library; the initial evaluation calls with the flag set.
        s.BindModelLibraryCalls();
        EXPECT_EQ(call->form, c.form);
        ASSERT_EQ(cs.MapStates(), 1);
        EXPECT_EQ(s.GetModelLibraries()->GetSFunctionInitialStates(), 1);
        ContinuousStateMapper* m = s.GetModelLibraries()->GetStateMapper(0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->states[0], 10);
        EXPECT_EQ(s.InitialModelLibraryCalls(), 1);
        s.time = 1.5;
        s.majorStep = 0;
        EXPECT_EQ(RunDynamic(s), 0);

        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m->rates[0], c.dx);
        if (c.dependent) {
            EXPECT_EQ(m->dependentStates[0], c.ds);
        }
        if (c.loop) {
            EXPECT_EQ(m->algebraicLoopOutputs[0], c.ao);
        }
        const std::string call1 = std::string(c.function) + "(t=0.5,major=1,init=1,in=1,out=1,v=3.1);";
        const std::string call2 = std::string(c.function) + "(t=1.5,major=0,init=0,in=1,out=1,v=3.1);";
        EXPECT_EQ(sfunction.Log(),
                  "SFunctionInit(v=3.1,start=0.5,finish=4,t=0.5);SFunctionGetInitialStates;" + call1 + call2);
        EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
    }
}

TEST_F(ModelLibraries, Sfunctiondll2MakesNoInitialCall) {
    ContinuousSystem& cs = *sim.GetContinuousSystem();
    ASSERT_EQ(cs.AllocateStates(0, 0, 0, 0), 1);
    double u = 2, y = 0, one = 1;
    Instruction* call =
        AddCall(sim, L"sfunctiondll2", L"enginelibs/TestSFunction.dll", L"SF1", &u, &one, &y, &one);
    ASSERT_NE(call, nullptr);
    EXPECT_STREQ(call->GetName(), L"sfunctiondll2");
    sim.BindModelLibraryCalls();
    ASSERT_EQ(cs.MapStates(), 1);
    EXPECT_EQ(sim.InitialModelLibraryCalls(), 1);
    EXPECT_EQ(sfunction.Log(), "SFunctionInit(v=3.1,start=0,finish=10,t=0);");
}

TEST_F(ModelLibraries, SFunctionFailuresAreReported) {
    struct Case {
        const char* what;
        const wchar_t* library;
        const wchar_t* function;
        int initResult;
        std::vector<std::wstring> errors;
    };
    const Case cases[] = {
        {"library without SFunctionInit",
         L"enginelibs/TestModelLib.dll",
         L"SF1",
         1,
         {L"DLL \"SF1\" could not be found, or could not be initialized."}},
        {"SFunctionInit refuses",
         L"enginelibs/TestSFunction.dll",
         L"SF1",
         0,
         {L"DLL \"SF1\" could not be found, or could not be initialized."}},
        {"model function fails",
         L"enginelibs/TestSFunction.dll",
         L"SFFail",
         1,
         {L"Error occurred in DLL-Function \"SFFail\".", L"[TestSFunction] error: the S-function failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedMessages().clear();
        SetCounts(1, 0, 0, c.initResult);
        Simulator s;
        ASSERT_EQ(s.GetContinuousSystem()->AllocateStates(0, 0, 0, 0), 1);
        double u = 2, y = 0, one = 1;
        ASSERT_NE(AddCall(s, L"sfunctiondll2", c.library, c.function, &u, &one, &y, &one, 6), nullptr);
        // A binding that fails stops the run before any evaluation.
        s.BindModelLibraryCalls();
        ASSERT_EQ(s.GetContinuousSystem()->MapStates(), 1);
        if (!s.finishRequest) RunDynamic(s);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.errors);
        EXPECT_EQ(s.finishRequest, 1);
        EXPECT_EQ(s.GetErrorLine(), 6);
    }
}
