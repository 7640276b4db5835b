// The data sheet of the fixture motors of tests/data/sheet_motors.csv (a
// rotary, a linear and a type 3 motor of 50 parameters) and
// sheet_motors63.csv (63 parameters), written by make_sheet_motors.py: a
// table of cells with their text, colour, font, join and parameter, the
// grid's shape, and the sheet rendered against a reference picture.

#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"
#include "torvane/MotorSheet.h"
#include "torvane/MyGridCtrl.h"
#include "torvane/MyMotor.h"
#include "torvane/MyMotorManagement.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

constexpr COLORREF kBlack = 0;
constexpr COLORREF kGrey = RGB(150, 150, 150);

// What a cell must hold. `font` -1 is the grid's default, else the index in
// the grid's font list; `link` names the parameter the cell refers to (null:
// none).
struct SheetCell {
    int column, row;
    const wchar_t* text;
    COLORREF color;
    int font;
    const wchar_t* link;
};

class DataSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"sheet", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 520,
                                   nullptr, nullptr));
        ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, RECT{0, 0, 1000, 520}, &frame, 7000));
    }
    void TearDown() override {
        grid.DestroyWindow();
        frame.DestroyWindow();
    }
    MyMotor* Load(const char* file, const char* key) {
        EXPECT_EQ(database.Load(W(Fixture(file)).c_str()), 1);
        MyMotor* motor = database.FindMotorByKey(MyString(W(key).c_str()));
        EXPECT_NE(motor, nullptr) << key;
        return motor;
    }
    void Expect(MyMotor* motor, const SheetCell& c) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.column << ", " << c.row << ")");
        CUGCell cell;
        grid.GetCell(c.column, c.row, &cell);
        EXPECT_EQ(std::wstring(cell.GetText()), c.text);
        EXPECT_EQ(cell.GetTextColor(), c.color);
        EXPECT_EQ(cell.GetFont(), c.font < 0 ? nullptr : grid.GetFont(c.font));
        MyParameter* linked = MyGridCtrl::CellParameter(cell);
        EXPECT_EQ(linked, c.link ? motor->FindParameter(c.link) : nullptr);
        if (c.link) EXPECT_NE(linked, nullptr);
    }
    void ExpectCells(MyMotor* motor, std::initializer_list<SheetCell> cells) {
        for (const SheetCell& c : cells) Expect(motor, c);
    }

    CWnd frame;
    MyGridCtrl grid;
    MyMotorManagement database;
};

TEST_F(DataSheet, ARotaryMotorFillsItsGroups) {
    MyMotor* motor = Load("sheet_motors.csv", "ROT1");
    ASSERT_NE(motor, nullptr);
    torvane::FillDataSheet(*motor, &grid, MyString(L"sheet_motors.csv"));
    EXPECT_EQ(grid.GetNumberCols(), 9);
    EXPECT_EQ(grid.GetNumberRows(), 28);
    EXPECT_EQ(grid.GetColWidth(0), 8);
    EXPECT_EQ(grid.GetColWidth(3), 120);
    EXPECT_EQ(grid.GetColWidth(5), 100);
    EXPECT_EQ(grid.GetRowHeight(0), 8);
    EXPECT_EQ(grid.GetRowHeight(12), 16);
    ASSERT_EQ(grid.GetFontCount(), 3);
    LOGFONTW title{};
    grid.GetFont(2)->GetLogFont(&title);
    EXPECT_STREQ(title.lfFaceName, L"Verdana");
    EXPECT_EQ(title.lfHeight, 20);
    EXPECT_EQ(title.lfWeight, 700);
    ExpectCells(motor, {
        {1, 0, L"Veltra Servo Motor Editor", RGB(60, 0, 120), 2, nullptr},
        {1, 2, L"General Data", kBlack, 1, nullptr},
        {6, 5, L"Temperatures", kBlack, 1, nullptr},
        {6, 6, L"Temp_amb {degC}", kBlack, -1, nullptr},
        {7, 7, L"50", kBlack, -1, L"Temp_initial"},
        {8, 7, L"125", kBlack, -1, L"Temp_max"},
        {1, 3, L"Name", kBlack, -1, nullptr},
        {2, 3, L"Rotary one", kBlack, -1, L"Name"},
        {2, 4, L"rotary fixture", kBlack, -1, L"Info"},
        {2, 5, L"ROT1", kBlack, -1, L"Keyname"},
        {2, 6, L"AC synchronous", kBlack, -1, L"Type"},
        {3, 5, L"Price {EUR}", kBlack, -1, nullptr},
        {4, 5, L"99.5", kBlack, -1, L"Price"},
        // The delivery time becomes an integer.
        {4, 6, L"14", kBlack, -1, L"Delivery_time"},
        {3, 7, L"Library", kBlack, -1, nullptr},
        {4, 7, L"sheet_motors.csv", kBlack, -1, nullptr},
        {2, 7, L"2024-01-11", kBlack, -1, L"Date"},
        {1, 8, L"Nominal Data", kBlack, 1, nullptr},
        {1, 9, L"Torque {Nm}", kBlack, -1, nullptr},
        {2, 9, L"1", kBlack, -1, L"T_nom"},
        {1, 11, L"Speed {rpm}", kBlack, -1, nullptr},
        {2, 11, L"3000", kBlack, -1, L"omega_nom"},
        {1, 14, L"Life {h}", kBlack, -1, nullptr},
        {2, 14, L"20000", kBlack, -1, L"Life_nom"},
        {5, 9, L"R {Ohm}", kBlack, -1, nullptr},
        // The resistance at the three temperatures; the first keeps R_25.
        {6, 9, L"2", kBlack, -1, L"R_25"},
        {7, 9, L"2.2", kBlack, -1, nullptr},
        {8, 9, L"2.8", kBlack, -1, nullptr},
        {5, 10, L"L {H}", kBlack, -1, nullptr},
        {5, 13, L"Poles", kBlack, -1, nullptr},
        {6, 13, L"8", kBlack, -1, L"poles"},
        {3, 8, L"Max/Peak Values", kBlack, 1, nullptr},
        {3, 9, L"Torque {Nm}", kBlack, -1, nullptr},
        {4, 9, L"4", kBlack, -1, L"T_max"},
        {3, 16, L"F_axial {N}", kBlack, -1, nullptr},
        {1, 19, L"RT1 {K/W}", kBlack, -1, nullptr},
        // The derived data: K_nom = T_nom / I_rms_nom, K_max = T_max /
        // I_rms_max, S = 2/3 K^2 / R for this type, P = (T - 25) / (RT1 + RT2).
        {5, 16, L"K_nom {Nm/A}", kBlack, -1, nullptr},
        {6, 16, L"0.5", kBlack, -1, L"K_nom"},
        {7, 16, L"0.5", kBlack, -1, nullptr},
        {6, 17, L"1", kBlack, -1, L"K_max"},
        {6, 18, L"0.083333333", kBlack, -1, L"S"},
        {7, 18, L"0.0757576", kBlack, -1, nullptr},
        {8, 18, L"0.0595238", kBlack, -1, nullptr},
        {6, 19, L"0.0012", kBlack, -1, L"tau_m"},
        {6, 20, L"0", kBlack, -1, L"P_dis"},
        {7, 20, L"12.5", kBlack, -1, nullptr},
        {8, 20, L"50", kBlack, -1, nullptr},
        {6, 21, L"10", kBlack, -1, L"tau_T1"},
        {7, 21, L"", kBlack, -1, nullptr},
        {6, 22, L"100", kBlack, -1, L"tau_T2"},
        {1, 23, L"Mechanical Data", kBlack, 1, nullptr},
        {1, 24, L"J_rotor {kgm2}", kBlack, -1, nullptr},
        {2, 24, L"0.0001", kBlack, -1, L"J_rotor"},
        {3, 23, L"Additional Data", kBlack, 1, nullptr},
        // Fifty parameters leave the additional data empty.
        {3, 24, L"", kBlack, -1, nullptr},
        {4, 24, L"", kBlack, -1, nullptr},
    });
    // The type cell is a drop-down list of the six names.
    CUGCell type;
    grid.GetCell(2, 6, &type);
    EXPECT_EQ(type.GetCellType(), UGCT_DROPLIST);
    EXPECT_STREQ(type.GetLabelText(),
                 L"AC synchronous\nBrush DC iron\nBrush DC moving coil\nBrush DC disc rotor\nAC synchronous linear\n"
                 L"Brushless DC\n");
    // Joins, borders and group colours.
    CUGCell cell;
    BOOL origin = FALSE;
    int c = 0, r = 0;
    grid.GetCell(2, 3, &cell);
    ASSERT_TRUE(cell.GetJoinInfo(&origin, &c, &r));
    EXPECT_TRUE(origin);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(r, 0);
    for (const auto& [column, row] : {std::pair{2, 5}, {6, 9}, {6, 10}, {4, 9}, {4, 10}, {2, 24}}) {
        grid.GetCell(column, row, &cell);
        EXPECT_EQ(cell.GetBorder(), UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN | UG_BDR_BTHIN) << column << "," << row;
        EXPECT_EQ(cell.GetBorderColor(), grid.GetKeyPen());
    }
    const struct {
        int column, row;
        COLORREF color;
    } backs[] = {{1, 3, RGB(242, 242, 242)}, {2, 12, RGB(230, 240, 255)}, {7, 10, RGB(255, 255, 232)},
                 {8, 7, RGB(255, 255, 232)}, {4, 15, RGB(232, 255, 255)}, {3, 14, RGB(255, 232, 255)},
                 {2, 20, RGB(255, 245, 235)}, {8, 22, RGB(244, 250, 244)}, {1, 27, RGB(255, 240, 240)},
                 {8, 27, RGB(230, 230, 255)}, {0, 10, RGB(255, 255, 255)}};
    for (const auto& b : backs) {
        grid.GetCell(b.column, b.row, &cell);
        EXPECT_EQ(cell.GetBackColor(), b.color) << b.column << "," << b.row;
    }
    // The record keeps the derived values.
    double value = 0;
    motor->GetValue(L"P_dis", value);
    EXPECT_EQ(value, 0);
    motor->GetValue(L"K_nom", value);
    EXPECT_EQ(value, 0.5);

    // "default" leaves the library cell; the sheet is written anew.
    motor->FindParameter(L"T_max")->SetValue(8, MyString(L"Nm"));
    torvane::FillDataSheet(*motor, &grid, MyString(L"default"));
    ExpectCells(motor, {{4, 7, L"sheet_motors.csv", kBlack, -1, nullptr}, {6, 17, L"2", kBlack, -1, L"K_max"}});
    EXPECT_EQ(grid.GetFontCount(), 3);
}

TEST_F(DataSheet, ALinearMotorShowsForcesAndThePitch) {
    MyMotor* motor = Load("sheet_motors.csv", "LIN5");
    ASSERT_NE(motor, nullptr);
    torvane::FillDataSheet(*motor, &grid, MyString(L"sheet_motors.csv"));
    EXPECT_EQ(motor->IsLinear(), 1);
    ExpectCells(motor, {
        {2, 6, L"AC synchronous linear", kBlack, -1, L"Type"},
        {1, 9, L"Force {N}", kBlack, -1, nullptr},
        {3, 9, L"Force {N}", kBlack, -1, nullptr},
        {1, 11, L"Speed {m/s}", kBlack, -1, nullptr},
        {2, 11, L"1", kBlack, -1, L"omega_nom"},
        {5, 13, L"Pitch {m}", kBlack, -1, nullptr},
        {6, 13, L"0.032", kBlack, -1, L"poles"},
        // Without a linear label the linear name shows.
        {1, 24, L"m_rotor {kg}", kBlack, -1, nullptr},
        {5, 16, L"K_nom {N/A}", kBlack, -1, nullptr},
    });
}

TEST_F(DataSheet, DefaultsShowGreyAndTheDcSteepness) {
    MyMotor* motor = Load("sheet_motors.csv", "DC3");
    ASSERT_NE(motor, nullptr);
    torvane::FillDataSheet(*motor, &grid, MyString(L"sheet_motors.csv"));
    ExpectCells(motor, {
        {2, 6, L"Brush DC moving coil", kBlack, -1, L"Type"},
        // No currents: both become 1, shown as defaults.
        {2, 10, L"1", kGrey, -1, L"I_rms_nom"},
        {4, 10, L"1", kGrey, -1, L"I_rms_max"},
        // K_max = T_max, K_nom = T_nom + T_fric; S = K^2 / R.
        {6, 17, L"4", kBlack, -1, L"K_max"},
        {6, 16, L"1.1", kBlack, -1, L"K_nom"},
        {6, 18, L"0.605", kBlack, -1, L"S"},
    });
}

TEST_F(DataSheet, ParametersAfterTheFiftiethFillTheAdditionalData) {
    MyMotor* motor = Load("sheet_motors63.csv", "WIDE");
    ASSERT_NE(motor, nullptr);
    ASSERT_EQ(motor->GetParameterCount(), 63);
    torvane::FillDataSheet(*motor, &grid, MyString(L"sheet_motors63.csv"));
    ExpectCells(motor, {
        {3, 24, L"X1 {mm}", kBlack, -1, nullptr},
        {4, 24, L"10", kBlack, -1, L"X1"},
        {3, 27, L"X4 {mm}", kBlack, -1, nullptr},
        {5, 24, L"X5 {mm}", kBlack, -1, nullptr},
        {6, 25, L"60", kBlack, -1, L"X6"},
        {7, 27, L"X12 {mm}", kBlack, -1, nullptr},
        {8, 27, L"120", kBlack, -1, L"X12"},
    });
    // The thirteenth is not shown.
    for (int row = 0; row < 28; ++row)
        for (int column = 0; column < 9; ++column) EXPECT_STRNE(grid.QuickGetText(column, row), L"X13 {mm}");
    // A motor of fifty parameters laid out after it empties the block.
    MyMotorManagement narrow;
    ASSERT_EQ(narrow.Load(W(Fixture("sheet_motors.csv")).c_str()), 1);
    MyMotor* rotary = narrow.FindMotorByKey(MyString(L"ROT1"));
    torvane::FillDataSheet(*rotary, &grid, MyString(L"default"));
    EXPECT_STREQ(grid.QuickGetText(3, 24), L"");
    EXPECT_STREQ(grid.QuickGetText(8, 27), L"");
    EXPECT_STREQ(grid.QuickGetText(4, 7), L"sheet_motors63.csv");
}

TEST_F(DataSheet, TheSheetRendersAsItsReference) {
    MyMotor* motor = Load("sheet_motors.csv", "ROT1");
    ASSERT_NE(motor, nullptr);
    CFont font;
    font.CreateStockObject(DEFAULT_GUI_FONT);
    grid.SetDefFont(&font);
    torvane::FillDataSheet(*motor, &grid, MyString(L"sheet_motors.csv"));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(grid.GetSafeHwnd(), &image));
    EXPECT_TRUE(image_compare::MatchesReference(image, Fixture("data_sheet.png"), 400));
    grid.SetDefFont(nullptr);
}

}  // namespace
