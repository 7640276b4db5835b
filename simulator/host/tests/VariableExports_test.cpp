// Declaring a model through the exports, as the host does.

#include "host/VariableExports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/EngineExports.h"
#include "model/ModelWindows.h"
#include "testing/RunHoldingTheLock.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"

#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/listctrl.h"

namespace {

// The variable of a model's list with the name; null when none.
Variable* Declared(Model& model, int list, const wchar_t* name) {
    const VariableList& variables = model.Variables().GetVariableList(list);
    for (int i = 0; i < variables.GetCount(); ++i) {
        if (variables[i]->HasName(MyString(name))) return variables[i];
    }
    return nullptr;
}

TEST(DeclaringVariables, EachLetterTakesTheCallersStorageOrItsVectorsNextElement) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    const int sim = host.Simulator().Index();
    // Before the vectors exist a vector letter gets no storage but is added.
    EXPECT_EQ(AddVariable(host.Index(), L"early", 's', 0, nullptr, 0, nullptr, nullptr), nullptr);
    ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 2, 2, 2, 2), 1);

    struct Letter {
        char letter;
        double* vector;  // the base of its simulator vector, null when none
    };
    const Letter letters[] = {
        {'s', GetIndepStates(sim)},    {'R', GetIndepRates(sim)},      {'S', GetDepStates(sim)},
        {'r', GetDepRates(sim)},       {'A', GetAlgLoopIn(sim)},       {'a', GetAlgLoopOut(sim)},
        {'C', GetConstraintIn(sim)},   {'c', GetConstraintOut(sim)},   {'I', GetInitialStates(sim)},
        {'B', nullptr}, {'D', nullptr}, {'N', nullptr}, {'P', nullptr}, {'k', nullptr}, {'V', nullptr},
        {'E', nullptr}, {'e', nullptr}, {'F', nullptr}, {'L', nullptr}, {'U', nullptr},
    };
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    double own[20] = {};
    int position = 0;
    for (const Letter& l : letters) {
        const std::wstring plain = std::wstring(L"null_") + wchar_t(l.letter);
        const std::wstring given = std::wstring(L"given_") + wchar_t(l.letter);
        const int list = ModelVariables::ListOfLetter(l.letter, nullptr);
        ASSERT_GE(list, 0) << l.letter;
        // The vector's next element: 's' already holds "early".
        double* expected = l.vector ? l.vector + (l.letter == 's' ? 1 : 0) : nullptr;
        EXPECT_EQ(AddVariable(host.Index(), plain.c_str(), l.letter, 0, nullptr, 0, nullptr, nullptr), expected)
            << l.letter;
        EXPECT_NE(Declared(*model, list, plain.c_str()), nullptr) << l.letter;
        double* mine = own + position++;
        EXPECT_EQ(AddVariable(host.Index(), given.c_str(), l.letter, 0, mine, 0, nullptr, nullptr), mine) << l.letter;
        Variable* v = Declared(*model, list, given.c_str());
        ASSERT_NE(v, nullptr) << l.letter;
        EXPECT_EQ(v->GetValueStorage(), mine);
        EXPECT_EQ(v->GetVariableType(), l.letter);
    }
    for (char refused : {'x', 'G', 'z', '\0'}) {
        EXPECT_EQ(AddVariable(host.Index(), L"refused", refused, 0, own, 0, nullptr, nullptr), nullptr) << refused;
    }
    int row = 0, column = 0;
    EXPECT_EQ(model->Variables().FindVariable(MyString(L"refused"), &row, &column, 1), nullptr);
    EXPECT_EQ(AddVariable(-1, L"bad index", 'V', 0, own, 0, nullptr, nullptr), nullptr);
}

TEST(DeclaringVariables, TheOscillatorDeclaredThroughTheExportsOnly) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ASSERT_TRUE(host.Allocate(2));
    host::ModelBuilder builder(host.Simulator());
    struct Declaration {
        const wchar_t* name;
        char letter;
        double* storage;   // the caller's, or null
        double* expected;  // where the value lives
    };
    double* mass = builder.Constant(1.0);
    double* stiffness = builder.Constant(4.0);
    double* force = builder.Temporary();
    const Declaration declarations[] = {
        {L"mass\\x", 's', nullptr, host.Simulator().States()},
        {L"mass\\v", 's', nullptr, host.Simulator().States() + 1},
        {L"mass\\dx", 'R', nullptr, host.Simulator().Rates()},
        {L"mass\\dv", 'R', nullptr, host.Simulator().Rates() + 1},
        {L"mass\\m", 'P', mass, mass},
        {L"spring\\k", 'P', stiffness, stiffness},
        {L"spring\\F", 'V', force, force},
    };
    for (const Declaration& d : declarations) {
        EXPECT_EQ(host.Declare(d.name, d.letter, d.storage), d.expected) << d.name;
    }
    ModelHolder model = GetModelFromIndex(host.Index());
    for (const Declaration& d : declarations) {
        UnitConversion conversion(0.0);
        EXPECT_EQ(model->Variables().GetMemorySpace(MyString(d.name), &conversion), d.expected) << d.name;
        EXPECT_EQ(conversion.factor, 1.0);
    }
    EXPECT_EQ(model->Variables().GetMemorySpace(MyString(L"mass.x"), nullptr), host.Simulator().States());
}

TEST(DeclaringVariables, TypesFlagsUnitsAndSuccessiveStates) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 3, 0, 0, 0), 1);
    double* base = GetIndepStates(host.Simulator().Index());
    EXPECT_EQ(AddVariable(host.Index(), L"x0", 's', 0, nullptr, 0, nullptr, nullptr), base);
    EXPECT_EQ(AddVariable(host.Index(), L"x1", 's', 0, nullptr, 0, nullptr, nullptr), base + 1);
    EXPECT_EQ(AddVariable(host.Index(), L"x2", 's', 0, nullptr, 0, nullptr, nullptr), base + 2);
    EXPECT_EQ(AddVariable(host.Index(), L"x3", 's', 0, nullptr, 0, nullptr, nullptr), nullptr)
        << "past the vector's end";

    double value = 0;
    AddVariable(host.Index(), L"odd", 'V', 7, &value, 5, L"m", L"a length");
    ModelHolder model = GetModelFromIndex(host.Index());
    Variable* odd = Declared(*model, kListVariables, L"odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetArithmeticType(), kArithmeticReal);
    EXPECT_EQ(odd->IsInteresting(), 1);
    EXPECT_NE(odd->GetUnit(), nullptr) << "found by its symbol";
    MyString description;
    odd->GetDescription(description);
    EXPECT_EQ(description.CompareWide(L"a length"), 0);
}

TEST(DeclaringVariables, RecordsGetTheirFieldsAndTheStorageWrittenBack) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 1, 8, 0, 0), 1);
    double* rates = GetDepRates(host.Simulator().Index());

    VariableStructure matrix{};
    matrix.name = L"sub\\m";
    matrix.arithmeticType = 2;
    matrix.letter = 'r';
    matrix.rows = 2;
    matrix.columns = 3;
    matrix.unit = L"meter";
    matrix.interesting = 1;
    matrix.valueSet = 1;
    matrix.attributeA = 4;
    matrix.attributeC = 1;
    matrix.attributes = L"'shared'";
    AddVariableStructure(host.Index(), &matrix);
    EXPECT_EQ(matrix.values, rates);
    VariableStructure next = matrix;
    next.name = L"next";
    next.values = nullptr;
    next.rows = next.columns = 1;
    AddVariableStructure(host.Index(), &next);
    EXPECT_EQ(next.values, rates + 6) << "the 2 x 3 matrix takes six elements";

    ModelHolder model = GetModelFromIndex(host.Index());
    Variable* m = Declared(*model, kListDependentRates, L"sub\\m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rows, 2);
    EXPECT_EQ(m->columns, 3);
    EXPECT_EQ(m->GetArithmeticType(), kArithmeticBoolean);
    EXPECT_EQ(m->GetListExclusion(), 1);
    EXPECT_EQ(m->GetAttributeA(), 4);
    EXPECT_EQ(m->GetAttributeC(), 1);
    EXPECT_EQ(m->GetAttributes().CompareWide(L"'shared'"), 0);
    EXPECT_NE(m->GetUnit(), nullptr);

    // A caller-storage letter without storage: logged, nothing added.
    host.Notify().ClearMessages();
    VariableStructure parameter{};
    parameter.name = L"p";
    parameter.letter = 'P';
    parameter.rows = parameter.columns = 1;
    AddVariableStructure(host.Index(), &parameter);
    EXPECT_EQ(parameter.values, nullptr);
    int row = 0, column = 0;
    EXPECT_EQ(model->Variables().FindVariable(MyString(L"p"), &row, &column, 1), nullptr);
    ASSERT_TRUE(host.Notify().WaitForMessages(1, 5000));
    EXPECT_NE(host.Notify().Messages().front().text.find(L"discrete"), std::wstring::npos);
    AddVariableStructure(host.Index(), nullptr);
}

TEST(DeclaringVariables, ABusyModelRefusesDeclarationsAndWarpChanges) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 1, 0, 0, 0), 1);
    double value = 0;
    {
        RunHoldingTheLock run;
        EXPECT_EQ(AddVariable(host.Index(), L"late", 'V', 0, &value, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(ModelAllocateStatesAndRates(host.Index(), 2, 0, 0, 0), 0);
        SetFastMode(host.Index(), 1);
        EXPECT_EQ(GetInWarpMode(host.Index()), 0);
    }
    EXPECT_EQ(AddVariable(host.Index(), L"late", 'V', 0, &value, 0, nullptr, nullptr), &value);
}

TEST(StoredRuns, ABusyModelRefusesEachRunOperationWithALoggedError) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    const std::function<void(int)> operations[] = {CreateNewRun, ClearLastRun, ClearPreviousRuns, ClearAllRuns};
    for (const auto& operation : operations) operation(host.Index());
    host.Notify().Pump();
    EXPECT_TRUE(host.Notify().Messages().empty()) << "idle: nothing logged";
    {
        RunHoldingTheLock run;
        for (const auto& operation : operations) operation(host.Index());
    }
    // Each is counted; the ring posts a repeated text once.
    ModelHolder model = GetModelFromIndex(host.Index());
    EXPECT_EQ(model->GetLog().GetErrorCount(), 4);
    ASSERT_TRUE(host.Notify().WaitForMessages(1, 5000));
    for (const host::PostedMessage& message : host.Notify().Messages()) {
        EXPECT_EQ(message.text, L"Simulation Still running: Stop simulation first.");
        EXPECT_EQ(static_cast<int>(message.lParam) >> 16, 1) << "an error";
    }
    for (const auto& operation : operations) operation(-1);
}

TEST(WarpMode, FastModeIsKeptWithoutSimulatorAndIsTheSimulatorsWarpSetting) {
    const int alone = CreateModel(L"alone");
    ASSERT_GE(alone, 0);
    SetFastMode(alone, 1);
    EXPECT_EQ(GetFastMode(alone), 1);
    EXPECT_EQ(GetInWarpMode(alone), 0);
    ClearModel(alone);

    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    EXPECT_EQ(GetFastMode(host.Index()), 0);
    SetFastMode(host.Index(), 1);
    EXPECT_EQ(GetInWarpMode(host.Index()), 1);
    SetWarpMode(host.Index(), 0);
    EXPECT_EQ(GetInWarpMode(host.Index()), 0);
    EXPECT_EQ(GetFastMode(host.Index()), 0) << "read back from the simulator";
    EXPECT_EQ(GetFastMode(-1), 0);
    CacheInstructions(host.Index());
    RestoreInstructions(host.Index());
    CopyStatesToInitials(host.Index());
}

// side x side pixels of one colour (blue, green, red, alpha).
std::vector<unsigned char> Pixels(int side, unsigned char b, unsigned char g, unsigned char r, unsigned char a) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < side * side; ++i) pixels.insert(pixels.end(), {b, g, r, a});
    return pixels;
}

// The colour of the image list's image at (x, y), drawn onto black.
COLORREF ImagePixel(CImageList& list, int image, int x, int y) {
    int cx = 0, cy = 0;
    list.GetIconSize(&cx, &cy);
    CBitmap canvas;
    canvas.CreateBitmap(cx, cy);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&canvas);
    list.Draw(&dc, image, POINT{0, 0}, 0);
    dc.SelectObject(old);
    return canvas.GetPixel(x, y);
}

TEST(NodeImages, ValidImagesJoinTheModelsImageListInOrder) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    EXPECT_EQ(CreateModelImageList(host.Index()), nullptr) << "no images yet";

    std::vector<unsigned char> red = Pixels(16, 0, 0, 255, 255);
    std::vector<unsigned char> clear = Pixels(16, 10, 20, 30, 0);
    // The top row blue, the rest green.
    std::vector<unsigned char> rows = Pixels(16, 0, 255, 0, 255);
    for (int x = 0; x < 16; ++x) rows[4 * x] = 255, rows[4 * x + 1] = 0;

    AddGDIPlusImageForNode(host.Index(), L"red", 16, red.data());
    AddGDIPlusImageForNode(host.Index(), L"none", 16, nullptr);
    AddGDIPlusImageForNode(host.Index(), L"empty", 0, red.data());
    AddGDIPlusImageForNode(host.Index(), L"clear", 16, clear.data());
    AddGDIPlusImageForNode(host.Index(), L"rows", 16, rows.data());
    AddGDIPlusImageForNode(-1, L"bad index", 16, red.data());

    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Windows().GetNodeImageCount(), 3);
    EXPECT_EQ(model->Windows().GetNodeImageName(1).CompareWide(L"clear"), 0);

    std::unique_ptr<CImageList> list(CreateModelImageList(host.Index()));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetImageCount(), 3);
    EXPECT_EQ(ImagePixel(*list, 0, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(ImagePixel(*list, 1, 5, 5), RGB(255, 255, 255)) << "alpha 0 becomes white";
    EXPECT_EQ(ImagePixel(*list, 2, 3, 0), RGB(0, 0, 255));
    EXPECT_EQ(ImagePixel(*list, 2, 3, 1), RGB(0, 255, 0));
    EXPECT_EQ(CreateModelImageList(-1), nullptr);
}

}  // namespace
