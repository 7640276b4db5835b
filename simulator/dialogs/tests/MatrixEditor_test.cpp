// The matrix editor through the UI driver: element edits and their texts by
// arithmetic type, the layout of its buttons, reading the edits back with
// their errors, and viewer mode.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/MatrixEditor.h"
#include "model/StringSlots.h"
#include "platform/uidriver.h"
#include "testing/ProcessLocale.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;

int Id(int k) { return CMatrixEditor::kFirstElement + 4 * k; }

RECT ClientRectOf(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Runs the editor with the steps; the message boxes it shows are answered OK
// and collected.
INT_PTR RunEditor(CMatrixEditor& editor, std::vector<platform::ScriptedUiDriver::Step> steps,
            std::vector<std::wstring>* boxes = nullptr, int expectedBoxes = 0) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", std::move(steps));
    for (int i = 0; i < expectedBoxes; ++i) driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    const INT_PTR result = editor.DoModal();
    EXPECT_TRUE(driver.Problems().empty());
    if (boxes)
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::MessageBox) boxes->push_back(event.caption + L": " + event.text);
    return result;
}

TEST(MatrixEditor, ElementsAreShownAndReadBackByType) {
    double values[6] = {1.5, -2, 1e-20, 3, 4, 5};
    CMatrixEditor editor;
    editor.SetSize(2, 3);
    editor.SetValues(values);
    std::vector<std::wstring> texts;
    std::wstring caption;
    const INT_PTR result = RunEditor(editor, {[&](HWND d) {
                                            for (int k = 0; k < 6; ++k) texts.push_back(user::Text(d, Id(k)));
                                            wchar_t title[64] = {};
                                            GetWindowTextW(d, title, 64);
                                            caption = title;
                                            user::SetText(d, Id(0), L"1e3 m");
                                            user::SetText(d, Id(5), L"  -7.25");
                                        },
                                        [](HWND d) { user::Click(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1.5", L"-2", L"1e-20", L"3", L"4", L"5"}));
    EXPECT_EQ(caption, L"Matrix Editor");
    EXPECT_EQ(values[0], 1000);
    EXPECT_EQ(values[5], -7.25);
}

// Under a decimal-comma locale the elements are shown and read with a point,
// so that what is shown reads back as it was.
TEST(MatrixEditor, ElementsReadAsShownUnderADecimalCommaLocale) {
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    double values[2] = {1.5, 0.25};
    CMatrixEditor editor;
    editor.SetSize(1, 2);
    editor.SetValues(values);
    std::vector<std::wstring> texts;
    const INT_PTR result = RunEditor(editor, {[&](HWND d) {
                                            for (int k = 0; k < 2; ++k) texts.push_back(user::Text(d, Id(k)));
                                            user::SetText(d, Id(1), L"-7.25");
                                        },
                                        [](HWND d) { user::Click(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1.5", L"0.25"}));
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[1], -7.25);
}

TEST(MatrixEditor, IntegerBooleanAndStringElements) {
    double integers[2] = {2.9, -3.7};
    CMatrixEditor ints;
    ints.SetSize(1, 2);
    ints.SetValues(integers);
    ints.SetArithmeticType(CMatrixEditor::kInteger);
    std::vector<std::wstring> shown;
    RunEditor(ints, {[&](HWND d) {
                   shown = {user::Text(d, Id(0)), user::Text(d, Id(1))};
                   user::SetText(d, Id(0), L"2.7");
               },
               [](HWND d) { user::Click(d, IDOK); }});
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"2", L"-3"}));
    EXPECT_EQ(integers[0], 2);

    double booleans[3] = {0, std::numeric_limits<double>::quiet_NaN(), 1};
    CMatrixEditor bools;
    bools.SetSize(1, 3);
    bools.SetValues(booleans);
    bools.SetArithmeticType(CMatrixEditor::kBoolean);
    std::vector<std::wstring> boxes;
    const INT_PTR result = RunEditor(bools,
                               {[&](HWND d) {
                                    shown = {user::Text(d, Id(0)), user::Text(d, Id(1)), user::Text(d, Id(2))};
                                    user::SetText(d, Id(0), L"  TRUE\t");
                                    user::SetText(d, Id(1), L"maybe");
                                },
                                [](HWND d) { user::Click(d, IDOK); },
                                [](HWND d) { user::Click(d, IDCANCEL); }},
                               &boxes, 1);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"False", L"True", L"True"})) << "NaN shows as True";
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Veltra Error: Error in element [0,1], should be \"True\" or \"False\"");
    EXPECT_EQ(booleans[0], 0) << "nothing is written unless every element reads";

    double strings[1] = {AllocateCharPointer("alpha")};
    CMatrixEditor texts;
    texts.SetSize(1, 1);
    texts.SetValues(strings);
    texts.SetArithmeticType(CMatrixEditor::kString);
    RunEditor(texts, {[&](HWND d) {
                    shown = {user::Text(d, Id(0))};
                    user::SetText(d, Id(0), L"\u00e9t\u00e9");
                },
                [](HWND d) { user::Click(d, IDOK); }});
    EXPECT_EQ(shown[0], L"alpha");
    EXPECT_STREQ(DoubleToCharPointer(strings[0]), "\xc3\xa9t\xc3\xa9");
    ReleaseCharPointerFromDoubleAndClear(&strings[0]);
}

// An error in the third element, then Cancel: the caller's array is as it
// was, the elements before the error included.
TEST(MatrixEditor, AnErrorWritesNoElementAndNamesRowAndColumn) {
    double values[4] = {1, 2, 3, 4};
    CMatrixEditor editor;
    editor.SetSize(2, 2);
    editor.SetValues(values);
    std::vector<std::wstring> boxes;
    RunEditor(editor,
        {[](HWND d) {
             user::SetText(d, Id(0), L"10");
             user::SetText(d, Id(1), L"20");
             user::SetText(d, Id(2), L"");
         },
         [](HWND d) { user::Click(d, IDOK); }, [](HWND d) { user::Click(d, IDCANCEL); }},
        &boxes, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Veltra Error: Error in element [1,0]");
    EXPECT_EQ((std::vector<double>{values[0], values[1], values[2], values[3]}), (std::vector<double>{1, 2, 3, 4}));
}

// Texts that read as no finite real, or as an integer beyond an int, are an
// error in their element; the largest int reads.
TEST(MatrixEditor, ElementsBeyondTheirTypeAreErrors) {
    struct Case {
        int type;
        const wchar_t* typed;
        bool accepted;
        double value;  // the element afterwards
    };
    const Case cases[] = {
        {CMatrixEditor::kReal, L"nan", false, 1},        {CMatrixEditor::kReal, L"-inf", false, 1},
        {CMatrixEditor::kReal, L"1e999", false, 1},      {CMatrixEditor::kReal, L"1e300", true, 1e300},
        {CMatrixEditor::kInteger, L"3000000000", false, 1}, {CMatrixEditor::kInteger, L"-99999999999", false, 1},
        {CMatrixEditor::kInteger, L"2147483647", true, 2147483647.0}, {CMatrixEditor::kInteger, L" -5x", true, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        double values[2] = {7, 1};
        CMatrixEditor editor;
        editor.SetSize(1, 2);
        editor.SetValues(values);
        editor.SetArithmeticType(c.type);
        std::vector<std::wstring> boxes;
        std::vector<platform::ScriptedUiDriver::Step> steps = {
            [&](HWND d) { user::SetText(d, Id(1), c.typed); }, [](HWND d) { user::Click(d, IDOK); }};
        if (!c.accepted) steps.push_back([](HWND d) { user::Click(d, IDCANCEL); });
        const INT_PTR result = RunEditor(editor, steps, &boxes, c.accepted ? 0 : 1);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(boxes, c.accepted ? std::vector<std::wstring>{}
                                    : std::vector<std::wstring>{L"Veltra Error: Error in element [0,1]"});
        EXPECT_EQ(values[0], 7);
        EXPECT_EQ(values[1], c.value);
    }
}

// However the editor ends (OK, Cancel, the close box), its element windows
// go with it and the caller's array changes only on OK.
TEST(MatrixEditor, TheElementWindowsGoWithTheEditor) {
    const std::vector<std::function<void(HWND)>> endings = {
        [](HWND d) { user::Click(d, IDOK); }, [](HWND d) { user::Click(d, IDCANCEL); },
        [](HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }};
    for (size_t how = 0; how < endings.size(); ++how) {
        SCOPED_TRACE(how);
        double values[6] = {1, 2, 3, 4, 5, 6};
        CMatrixEditor editor;
        editor.SetSize(2, 3);
        editor.SetValues(values);
        std::vector<HWND> elements;
        const INT_PTR result = RunEditor(editor, {[&](HWND d) {
                                                     for (int k = 0; k < 6; ++k) elements.push_back(GetDlgItem(d, Id(k)));
                                                     user::SetText(d, Id(4), L"50");
                                                     endings[how](d);
                                                 }});
        EXPECT_EQ(result, how == 0 ? IDOK : IDCANCEL);
        ASSERT_EQ(elements.size(), 6u);
        for (HWND element : elements) {
            EXPECT_NE(element, nullptr);
            EXPECT_FALSE(IsWindow(element));
        }
        EXPECT_EQ(editor.elementEdits.GetCount(), 0);
        EXPECT_EQ(values[4], how == 0 ? 50 : 5);
    }
}

// A matrix of more elements than the process has windows for shows those it
// can; OK reads them and leaves the rest as they were, where it reported an
// error in the first element without a box and so could never store.
TEST(MatrixEditor, AMatrixBeyondTheWindowsShowsWhatItCanAndOKStoresIt) {
    constexpr int kSide = 260;  // 67 600 elements; a process has 65 535 windows
    std::vector<double> values(kSide * kSide, 2.0);
    CMatrixEditor editor;
    editor.SetSize(kSide, kSide);
    editor.SetValues(values.data());
    int shown = 0;
    std::vector<std::wstring> boxes;
    const INT_PTR result = RunEditor(editor,
                                     {[&](HWND d) {
                                          shown = editor.elementEdits.GetCount();
                                          user::SetText(d, Id(1), L"5");
                                          user::SetText(d, Id(shown - 1), L"7");
                                          user::Click(d, IDOK);
                                      },
                                      [](HWND d) { user::Click(d, IDCANCEL); }},
                                     &boxes, 0);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_GT(shown, 60000);
    EXPECT_LT(shown, kSide * kSide);
    EXPECT_EQ(values[1], 5);
    EXPECT_EQ(values[static_cast<size_t>(shown - 1)], 7);
    EXPECT_EQ(values.back(), 2) << "an element without a box keeps its value";
}

TEST(MatrixEditor, LayoutOfEditorAndViewer) {
    double values[6] = {};
    {
        CMatrixEditor editor;
        editor.SetSize(2, 3);
        editor.SetValues(values);
        std::vector<RECT> cells;
        RECT ok{}, cancel{};
        RunEditor(editor, {[&](HWND d) {
                         for (int k = 0; k < 6; ++k) cells.push_back(ClientRectOf(d, Id(k)));
                         ok = ClientRectOf(d, IDOK);
                         cancel = ClientRectOf(d, IDCANCEL);
                     },
                     [](HWND d) { user::Click(d, IDCANCEL); }});
        ASSERT_EQ(cells.size(), 6u);
        EXPECT_EQ(cells[4].left, 10 + 135);
        EXPECT_EQ(cells[4].top, 10 + 30);
        EXPECT_EQ(cells[4].right - cells[4].left, 130);
        EXPECT_EQ(cancel.right, 10 + 135 * 3 - 5);
        EXPECT_EQ(cancel.top, 10 + 30 * 2);
        EXPECT_EQ(ok.right, cancel.left - 5);
    }
    {
        CMatrixEditor editor;
        editor.SetSize(1, 1);
        editor.SetValues(values);
        RECT ok{}, cancel{};
        RunEditor(editor, {[&](HWND d) {
                         ok = ClientRectOf(d, IDOK);
                         cancel = ClientRectOf(d, IDCANCEL);
                     },
                     [](HWND d) { user::Click(d, IDCANCEL); }});
        EXPECT_EQ(ok.left, 10) << "a narrow matrix widens the window";
        EXPECT_EQ(cancel.left, ok.right + 5);
    }
    {
        CMatrixEditor viewer;
        viewer.SetSize(1, 1);
        viewer.SetValues(values);
        viewer.SetReadOnly();
        bool cancelShown = true, readOnly = false;
        std::wstring okText, caption;
        RECT ok{};
        const INT_PTR result = RunEditor(viewer, {[&](HWND d) {
                                                cancelShown = user::IsVisible(d, IDCANCEL);
                                                okText = user::Text(d, IDOK);
                                                readOnly = (GetWindowLongPtrW(GetDlgItem(d, Id(0)), GWL_STYLE) &
                                                            ES_READONLY) != 0;
                                                wchar_t title[64] = {};
                                                GetWindowTextW(d, title, 64);
                                                caption = title;
                                                ok = ClientRectOf(d, IDOK);
                                            },
                                            [](HWND d) { user::Click(d, IDOK); }});
        EXPECT_EQ(result, IDOK);
        EXPECT_FALSE(cancelShown);
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(okText, L"Close");
        EXPECT_EQ(caption, L"Matrix Viewer");
        EXPECT_EQ(ok.right, 10 + 135 - 5) << "OK in Cancel's place, its right edge on the grid's";
    }
}

}  // namespace
