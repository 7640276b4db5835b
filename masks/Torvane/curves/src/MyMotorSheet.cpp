// A motor's data sheet: the derived data (torque constants, steepness, time
// constants, dissipation and continuous torque at the ambient, initial and
// maximum coil temperature) and the sheet's 9 x 28 layout in the motor grid.

#include <algorithm>
#include <cmath>

#include "torvane/MotorCurves.h"
#include "torvane/MyGridCtrl.h"
#include "torvane/MotorSheet.h"
#include "torvane/MyMotor.h"

namespace torvane {

// Derives a motor's figures at three coil temperatures and builds a grid page whose value cells
// stay linked to the motor's parameters. FillDataSheet calls ComputeSheetFigures before it writes
// a value cell: the ambient column travels through the motor's parameters, while the two other
// columns are copied from the struct as plain numbers. The page is then built in layers, from
// empty cells through joins, fonts and colours to labels and values. The small Sheet helpers read
// a cell, change some of its properties and put it back, so that a later layer keeps what an
// earlier one set.
void ComputeSheetFigures(MyMotor& motor, MotorSheetFigures& out) {
    const int type = MyParameter::TruncateToInt(motor.GetValueOrDefault(L"Type", 1));
    // The speeds as stored, converted once before their defaults are
    // written (as the characteristic curves take them).
    if (type == kLinearMotorType) {
        // A linear motor's speeds are used as they are stored, so this branch converts nothing.
        motor.SetLinear(1);
    } else {
        motor.SetLinear(0);
        motor.ConvertSpeeds();
    }
    // Both kinds of motor are marked before omega_nom and omega_max receive their defaults further
    // down, so that a default counts as a stored value.
    motor.MarkSpeedsConverted();
    const double Temp_amb = motor.GetValueOrDefault(L"Temp_amb", 25);
    const double Temp_max = motor.GetValueOrDefault(L"Temp_max", 25);
    const double Temp_initial = motor.GetValueOrDefault(L"Temp_initial", 25);
    const double R_25 = motor.GetValueOrDefault(L"R_25", 0.001);
    const double L = motor.GetValueOrDefault(L"L", 1e-6);
    const double RT1 = motor.GetValueOrDefault(L"RT1", 0.001);
    const double RT2 = motor.GetValueOrDefault(L"RT2", 0.001);
    const double CT1 = motor.GetValueOrDefault(L"CT1", 0.001);
    const double CT2 = motor.GetValueOrDefault(L"CT2", 0.001);
    const double J_rotor = motor.GetValueOrDefault(L"J_rotor", 1e-6);
    const double T_fric = motor.GetValueOrDefault(L"T_fric", 0);
    const double T_nom = motor.GetValueOrDefault(L"T_nom", 0);
    const double T_max = motor.GetValueOrDefault(L"T_max", 1);
    const double ktc = motor.GetValueOrDefault(L"ktc", 0);
    const double d = motor.GetValueOrDefault(L"d", 0);
    const double I_rms_nom = motor.GetValueOrDefault(L"I_rms_nom", 1);
    const double I_rms_max = motor.GetValueOrDefault(L"I_rms_max", 1);
    // The results of these two calls are dropped; the nominal speed is read below in its stored
    // form.
    motor.GetValueOrDefault(L"omega_nom", 0);
    motor.GetValueOrDefault(L"omega_max", 1);
    const double alpha_c = motor.GetValueOrDefault(L"alpha_c", 0.004);
    // The nominal speed as stored: radians (metres) per second.
    MyParameter* speed = motor.FindParameter(L"omega_nom");
    const double omega_nom = speed ? speed->GetValueAsDouble(MyString()) : 0;

    const double K_max = I_rms_max > 0 ? T_max / I_rms_max : 0;
    // The current at nominal load also covers friction and damping. With T_nom = 3, T_fric = 0.2,
    // d = 0.002, a speed of 150 and 7 A this gives 3.5 / 7 = 0.5.
    const double K_nom = I_rms_nom > 0 ? (T_nom + T_fric + d * omega_nom) / I_rms_nom : K_max;
    const double RT = RT1 + RT2;
    const double steepness = IsDcMotorType(type) ? 1.0 : 2.0 / 3.0;
    const double temperatures[3] = {Temp_amb, Temp_initial, Temp_max};
    for (int i = 0; i < 3; ++i) {
        // Resistance and torque constant are given at 25 degrees, so the rise is measured from
        // there and not from the ambient temperature. A coil at 75 degrees with alpha_c = 0.004
        // has 1.2 times R_25.
        const double rise = temperatures[i] - 25;
        const double R = R_25 * (1 + alpha_c * rise);
        const double K = K_nom * (1 + ktc * rise);
        const double S = steepness * K * K / R;
        // The heat flow, in contrast, is driven by the difference to the ambient temperature: 100
        // degrees over RT = 2 gives 50. It is 0 in the ambient column, and a coil colder than the
        // ambient also gives 0, which keeps the root below real.
        const double P = RT > 0 ? std::max((temperatures[i] - Temp_amb) / RT, 0.0) : 0;
        out.R[i] = R;
        // The ambient column holds the constants at 25 degC.
        out.K_nom[i] = i == 0 ? K_nom : K;
        // Only the two torque constants are treated this way; R, S and the time constants of the
        // ambient column do follow the ambient temperature.
        out.K_max[i] = i == 0 ? K_max : K_max * (1 + ktc * rise);
        out.S[i] = S;
        out.P_dis[i] = P;
        // These figures hold at standstill, so friction is taken off but no damping: P = 50 and S
        // = 0.08 give sqrt(4) = 2, less T_fric = 0.1 makes 1.9. In the ambient column P is 0, so
        // with a friction of 0 or more the result is 0.
        out.T_100[i] = ClampToLimit(std::sqrt(P * S) - T_fric, T_max);
        // A steeper motor reaches its speed sooner: J_rotor = 0.0001 and S = 0.02 give 0.005.
        out.tau_m[i] = J_rotor / S;
        out.tau_e[i] = L / R;
    }
    out.tau_T1 = RT1 * CT1;
    out.tau_T2 = RT2 * CT2;

    // The record keeps the values at the ambient temperature.
    motor.SetValue(L"K_nom", &out.K_nom[0]);
    motor.SetValue(L"K_max", &out.K_max[0]);
    motor.SetValue(L"S", &out.S[0]);
    motor.SetValue(L"tau_m", &out.tau_m[0]);
    motor.SetValue(L"P_dis", &out.P_dis[0]);
    motor.SetValue(L"tau_T1", &out.tau_T1);
    motor.SetValue(L"tau_T2", &out.tau_T2);
    motor.SetValue(L"T_100", &out.T_100[0]);
    // R has no such call: the resistances reach the sheet through the struct alone, and R_25
    // remains an input.
    motor.SetValue(L"tau_e", &out.tau_e[0]);
}

}  // namespace torvane

// ---- the sheet's layout -------------------------------------------------------------

namespace {

// The block tables and the fixed cell positions below reach column 8 and row 27, the last of each,
// so a smaller sheet would cut them off.
constexpr int kSheetColumns = 9;
constexpr int kSheetRows = 28;
// Marks the value of a parameter that has not been set.
constexpr COLORREF kSheetGrey = RGB(150, 150, 150);
constexpr COLORREF kSheetTitleColor = RGB(60, 0, 120);
// The cell of the library name, which "default" leaves as it was.
constexpr int kSheetLibraryColumn = 4, kSheetLibraryRow = 7;

// A label is present when it is not null, not empty and does not begin with
// a blank.
bool SheetLabelPresent(const wchar_t* label) { return label && label[0] != 0 && label[0] != L' '; }

// Columns c1 to c2 and rows r1 to r2, both ends included: {1, 2, 8, 2} is one row of eight cells.
struct SheetBlock {
    int c1, r1, c2, r2;
};

// The joined blocks.
const SheetBlock kSheetJoins[] = {
    {1, 0, 8, 1}, {1, 2, 8, 2}, {2, 3, 8, 3},   {2, 4, 8, 4},   {4, 5, 5, 5},   {4, 6, 5, 6},
    {4, 7, 5, 7}, {6, 5, 8, 5}, {1, 8, 2, 8},   {5, 8, 8, 8},   {3, 8, 4, 8},   {3, 15, 4, 15},
    {1, 15, 2, 15}, {5, 15, 8, 15}, {1, 23, 2, 23}, {3, 23, 8, 23},
};

// The group backgrounds, later ones painted over earlier ones.
const struct SheetBackground {
    // The order matters where blocks overlap: row 15 of columns 3 and 4 lies in two blocks and
    // ends with the colour of the lower group, whose heading it carries.
    SheetBlock block;
    COLORREF color;
} kSheetBackgrounds[] = {
    {{1, 2, 4, 7}, RGB(242, 242, 242)},   {{1, 8, 2, 14}, RGB(230, 240, 255)},  {{5, 8, 8, 14}, RGB(255, 255, 232)},
    {{6, 5, 6, 5}, RGB(255, 255, 232)},   {{6, 6, 8, 7}, RGB(255, 255, 232)},   {{3, 8, 4, 15}, RGB(255, 232, 255)},
    {{3, 15, 4, 22}, RGB(232, 255, 255)}, {{1, 15, 2, 22}, RGB(255, 245, 235)}, {{5, 15, 8, 22}, RGB(244, 250, 244)},
    {{1, 23, 2, 27}, RGB(255, 240, 240)}, {{3, 23, 8, 27}, RGB(230, 230, 255)},
};

// A labelled cell of a group: its name and its rotary and linear labels.
struct SheetEntry {
    // Either label may be null. A linear motor without a label of its own takes the rotary one,
    // and with neither the parameter's own name is shown; SheetLabelledCell makes this choice.
    const wchar_t* name;
    const wchar_t* rotaryLabel;
    const wchar_t* linearLabel;
};

// The position in the table is the row within the group. The loops in FillDataSheet use fixed
// counts, so a new entry needs its loop changed and a free row below.
const SheetEntry kSheetNominal[] = {{L"T_nom", L"Torque", L"Force"},  {L"I_rms_nom", L"Current", nullptr},
                                    {L"omega_nom", L"Speed", nullptr}, {L"U_rms_nom", L"Voltage", nullptr},
                                    {L"P_nom", L"Power", nullptr}};
// The first two entries must stay first: their rows receive the key borders, and the first row
// also takes the resistances at three temperatures.
const SheetEntry kSheetElectrical[] = {{L"R_25", L"R", nullptr},
                                       {L"L", nullptr, nullptr},
                                       {L"alpha_c", L"alpha_c", nullptr},
                                       {L"ktc", L"Ktc", nullptr},
                                       {L"poles", L"Poles", L"Pitch"}};
// Torque and current lead here as well, because their two rows are bordered by position.
const SheetEntry kSheetMaximum[] = {{L"T_max", L"Torque", L"Force"},  {L"I_rms_max", L"Current", nullptr},
                                    {L"omega_max", L"Speed", nullptr}, {L"U_rms_max", L"Voltage", nullptr},
                                    {L"P_max", L"Power", nullptr}};
// Seven names fill rows 16 to 22 exactly; an eighth would run into the headings of row 23. The
// same holds for the thermal list.
const wchar_t* const kSheetPhysical[] = {L"F_axial", L"F_radial", L"m", L"D_motor", L"L_motor", L"D_shaft", L"L_shaft"};
const wchar_t* const kSheetThermal[] = {L"Temp_amb", L"Temp_initial", L"Temp_max", L"RT1", L"RT2", L"CT1", L"CT2"};
// The first name gets the key border, and four names fill the sheet down to its last row.
const wchar_t* const kSheetMechanical[] = {L"J_rotor", L"d", L"T_fric", L"T_cog"};

void SheetText(MyGridCtrl* grid, int column, int row, const wchar_t* text, int font = -1,
               short alignment = UG_ALIGNLEFT | UG_ALIGNVCENTER, COLORREF color = 0) {
    CUGCell cell;
    grid->GetCell(column, row, &cell);
    cell.SetText(text);
    // A negative index keeps the cell's font. Other indices need the fonts that FillDataSheet adds
    // before it writes the first text.
    if (font >= 0) cell.SetFont(grid->GetFont(font));
    cell.SetAlignment(alignment);
    cell.SetTextColor(color);
    grid->SetCell(column, row, &cell);
}

void SheetHeading(MyGridCtrl* grid, int column, int row, const wchar_t* text) { SheetText(grid, column, row, text, 1); }

// Shows a parameter's value in its unit and links the cell to it. A name the motor lacks yields an
// empty cell.
void SheetValueCell(MyMotor& motor, MyGridCtrl* grid, int column, int row, const wchar_t* name) {
    CUGCell cell;
    grid->GetCell(column, row, &cell);
    MyParameter* parameter = motor.FindParameter(name);
    MyString text;
    COLORREF color = 0;
    if (parameter) {
        MyString unit;
        motor.GetUnit(*parameter, unit);
        if (parameter->GetType() == MyParameter::kText) {
            parameter->GetText(text);
        } else {
            double value = 0;
            parameter->GetValueIn(value, unit);
            // Eight significant digits: 0.1234567891 is shown as 0.12345679.
            text.Format(L"%.8g", value);
        }
        if (!parameter->HasValue()) color = kSheetGrey;
    }
    cell.SetText(text.GetString());
    cell.SetTextColor(color);
    // The link is set for a missing parameter too, as null, so the cell cannot keep an earlier
    // one.
    MyGridCtrl::SetCellParameter(cell, parameter);
    grid->SetCell(column, row, &cell);
}

// Writes the label into the given cell and the value into the one to its right, so the column must
// not be the last. A rotary torque with the unit Nm reads "Torque {Nm}", its linear counterpart
// takes "Force" and its own unit.
void SheetLabelledCell(MyMotor& motor, MyGridCtrl* grid, int column, int row, const wchar_t* name, int linearFlag,
                       const wchar_t* rotaryLabel, const wchar_t* linearLabel) {
    MyParameter* parameter = motor.FindParameter(name);
    MyString label;
    if (linearFlag && SheetLabelPresent(linearLabel)) {
        label.AssignWide(linearLabel);
    } else if (SheetLabelPresent(rotaryLabel)) {
        label.AssignWide(rotaryLabel);
    } else if (parameter) {
        MyString linearName;
        parameter->GetLinearName(linearName);
        // A linear name of a single blank counts as none, and the ordinary name is used instead.
        if (linearFlag && !linearName.IsEmpty() && !MyStringEqualsWide(linearName, L" "))
            label.Assign(linearName);
        else
            parameter->GetName(label);
    }
    if (parameter) {
        MyString unit;
        motor.GetUnit(*parameter, unit);
        // A quantity without a unit gets no empty braces.
        if (!unit.IsEmpty()) {
            label.AppendWide(L" {");
            label.Append(unit);
            label.AppendWide(L"}");
        }
    }
    SheetText(grid, column, row, label.GetString());
    SheetValueCell(motor, grid, column + 1, row, name);
}

void SheetLabelledNumberCell(MyMotor& motor, MyGridCtrl* grid, int column, int row, const wchar_t* name,
                             int linearFlag, const wchar_t* rotaryLabel, const wchar_t* linearLabel) {
    if (MyParameter* parameter = motor.FindParameter(name); parameter && parameter->GetType() == MyParameter::kText) {
        MyString unit;
        motor.GetUnit(*parameter, unit);
        // The value is read before the type changes and written back in the same unit, so the
        // number keeps its scale. This has to precede SheetLabelledCell, which formats by type and
        // would otherwise show the stored text.
        const double value = parameter->GetValueAsDouble(unit);
        parameter->SetType(MyParameter::kNumber);
        parameter->SetValueClamped(value, unit);
    }
    SheetLabelledCell(motor, grid, column, row, name, linearFlag, rotaryLabel, linearLabel);
}

void SheetLabelledIntegerCell(MyMotor& motor, MyGridCtrl* grid, int column, int row, const wchar_t* name,
                              int linearFlag, const wchar_t* rotaryLabel, const wchar_t* linearLabel) {
    if (MyParameter* parameter = motor.FindParameter(name)) {
        // The value is taken out before the type changes and then stored again as an integer.
        // Unlike the number variant, this is done whatever type the parameter had.
        const int value = parameter->GetValueAsInt();
        parameter->SetType(MyParameter::kInteger);
        parameter->SetInt(value);
    }
    SheetLabelledCell(motor, grid, column, row, name, linearFlag, rotaryLabel, linearLabel);
}

// Writes a figure that belongs to no parameter, with six significant digits: 1.23456789 becomes
// 1.23457. The rest of the cell stays as it was read.
void SheetNumberCell(MyGridCtrl* grid, int column, int row, double number) {
    CUGCell cell;
    grid->GetCell(column, row, &cell);
    MyString text;
    text.Format(L"%g", number);
    cell.SetText(text.GetString());
    cell.SetTextColor(0);
    grid->SetCell(column, row, &cell);
}

// Draws a thin line on all four sides and leaves text and colours alone.
void SheetCellBorder(MyGridCtrl* grid, int column, int row, CPen* pen) {
    CUGCell cell;
    grid->GetCell(column, row, &cell);
    cell.SetBorder(UG_BDR_LTHIN | UG_BDR_TTHIN | UG_BDR_RTHIN | UG_BDR_BTHIN);
    cell.SetBorderColor(pen);
    grid->SetCell(column, row, &cell);
}

}  // namespace

namespace torvane {

void FillDataSheet(MyMotor& motor, MyGridCtrl* grid, const MyString& libraryName) {
    if (!grid) return;
    grid->SetMotor(&motor);
    grid->SetSheetLayout(&FillDataSheet);
    // The links of the previous layout go before new cells are built, as the grid may have shown
    // another motor.
    grid->ClearCellParameters();
    MotorSheetFigures figures{};
    // This must run before the value cells are filled, since they read the derived parameters it
    // stores.
    ComputeSheetFigures(motor, figures);
    // Read only now, because ComputeSheetFigures sets the flag from the motor's type.
    const int lin = motor.IsLinear();

    // The shape; every cell starts anew, except the library name.
    const std::wstring library = grid->QuickGetText(kSheetLibraryColumn, kSheetLibraryRow);
    grid->SetDefColWidth(100);
    grid->SetDefRowHeight(16);
    grid->SetNumberCols(kSheetColumns);
    grid->SetNumberRows(kSheetRows);
    grid->SetTH_Height(1);
    grid->SetSH_Width(1);
    // Row 0 and column 0 are narrow margins; the sheet's content starts in column 1.
    grid->SetRowHeight(0, 8);
    grid->SetColWidth(0, 8);
    grid->SetColWidth(3, 120);
    for (int row = 0; row < kSheetRows; ++row) {
        for (int column = 0; column < kSheetColumns; ++column) {
            CUGCell empty;
            grid->SetCell(column, row, &empty);
        }
    }
    // The text was saved before the loop wiped its cell. A library name other than "default"
    // replaces it further down.
    grid->QuickSetText(kSheetLibraryColumn, kSheetLibraryRow, library.c_str());
    for (const SheetBlock& join : kSheetJoins) grid->JoinCells(join.c1, join.r1, join.c2, join.r2);

    // Fonts 0 to 2: the default GUI font, its bold form, the title's.
    LOGFONTW gui{};
    CFont stock;
    if (stock.CreateStockObject(DEFAULT_GUI_FONT)) stock.GetLogFont(&gui);
    // The counts are tested one after the other, so an empty grid gets all three fonts in order
    // and a repeated layout adds none. The helpers depend on these fixed indices.
    if (grid->GetFontCount() < 1) grid->AddFont(gui.lfFaceName, gui.lfHeight, gui.lfWeight);
    if (grid->GetFontCount() < 2) grid->AddFont(gui.lfFaceName, gui.lfHeight, 700);
    if (grid->GetFontCount() < 3) grid->AddFont(L"Verdana", 20, 700);

    for (const SheetBackground& group : kSheetBackgrounds) {
        for (int row = group.block.r1; row <= group.block.r2; ++row) {
            for (int column = group.block.c1; column <= group.block.c2; ++column) {
                CUGCell cell;
                grid->GetCell(column, row, &cell);
                cell.SetBackColor(group.color);
                grid->SetCell(column, row, &cell);
            }
        }
    }

    SheetText(grid, 1, 0, L"Veltra Servo Motor Editor", 2, UG_ALIGNCENTER | UG_ALIGNVCENTER, kSheetTitleColor);
    SheetText(grid, 6, 5, L"Temperatures", 1, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    SheetText(grid, 6, 6, L"Temp_amb {degC}");
    SheetText(grid, 7, 6, L"Temp_initial {degC}");
    SheetText(grid, 8, 6, L"Temp_max {degC}");
    // The three temperatures appear again under the thermal data, so two cells refer to the same
    // parameter.
    SheetValueCell(motor, grid, 6, 7, L"Temp_amb");
    SheetValueCell(motor, grid, 7, 7, L"Temp_initial");
    SheetValueCell(motor, grid, 8, 7, L"Temp_max");

    CPen* pen = grid->GetKeyPen();
    SheetHeading(grid, 1, 2, L"General Data");
    SheetLabelledCell(motor, grid, 1, 3, L"Name", lin, nullptr, nullptr);
    SheetLabelledCell(motor, grid, 1, 4, L"Info", lin, nullptr, nullptr);
    SheetLabelledCell(motor, grid, 1, 5, L"Keyname", lin, nullptr, nullptr);
    SheetCellBorder(grid, 2, 5, pen);
    SheetLabelledCell(motor, grid, 1, 6, L"Type", lin, nullptr, nullptr);
    {
        CUGCell cell;
        // SheetLabelledCell has just filled this cell with the type's plain value; reading it back
        // keeps its link while the list and the type's name are added.
        grid->GetCell(2, 6, &cell);
        cell.SetCellType(UGCT_DROPLIST);
        MyArray<MyString*> names;
        GetMotorTypeNames(names);
        MyString items;
        for (int i = 0; i < names.GetCount(); ++i) {
            items.Append(*names[i]);
            items.AppendWide(L"\n");
            // The caller owns the strings it receives, so each is deleted once its text has been
            // appended. The name shown in the cell therefore needs a second list.
            delete names[i];
        }
        cell.SetLabelText(items.GetString());
        int type = motor.GetTypeNumber();
        // A motor without a type is shown as type 1, which is also the default that the
        // calculations use.
        if (type == 0) type = 1;
        if (type >= 1 && type <= 6) {
            MyArray<MyString*> typeNames;
            GetMotorTypeNames(typeNames);
            // Types count from 1 and the list from 0, so type 4 takes entry 3; the range test
            // above guards this index.
            cell.SetText(typeNames[type - 1]->GetString());
            for (int i = 0; i < typeNames.GetCount(); ++i) delete typeNames[i];
        }
        grid->SetCell(2, 6, &cell);
    }
    SheetText(grid, 3, 7, L"Library");
    if (!MyStringEqualsWide(libraryName, L"default"))
        SheetText(grid, kSheetLibraryColumn, kSheetLibraryRow, libraryName.GetString());
    SheetLabelledNumberCell(motor, grid, 3, 5, L"Price", lin, nullptr, nullptr);
    SheetLabelledIntegerCell(motor, grid, 3, 6, L"Delivery_time", lin, nullptr, nullptr);
    SheetLabelledCell(motor, grid, 1, 7, L"Date", lin, nullptr, nullptr);

    SheetHeading(grid, 1, 8, L"Nominal Data");
    for (int i = 0; i < 5; ++i) {
        const SheetEntry& e = kSheetNominal[i];
        SheetLabelledNumberCell(motor, grid, 1, 9 + i, e.name, lin, e.rotaryLabel, e.linearLabel);
    }
    // Life takes row 14, directly after the five nominal entries in rows 9 to 13.
    SheetLabelledIntegerCell(motor, grid, 1, 14, L"Life_nom", lin, L"Life", nullptr);

    SheetHeading(grid, 5, 8, L"Electrical Data");
    for (int i = 0; i < 5; ++i) {
        const SheetEntry& e = kSheetElectrical[i];
        SheetLabelledNumberCell(motor, grid, 5, 9 + i, e.name, lin, e.rotaryLabel, e.linearLabel);
    }
    // Rows 9 and 10 hold R_25 and L.
    SheetCellBorder(grid, 6, 9, pen);
    SheetCellBorder(grid, 6, 10, pen);
    // The resistances at the three temperatures fill columns 6 to 8. The first replaces the text
    // just written for R_25, so this has to follow the loop above.
    for (int i = 0; i < 3; ++i) SheetNumberCell(grid, 6 + i, 9, figures.R[i]);

    SheetHeading(grid, 3, 8, L"Max/Peak Values");
    for (int i = 0; i < 5; ++i) {
        const SheetEntry& e = kSheetMaximum[i];
        SheetLabelledNumberCell(motor, grid, 3, 9 + i, e.name, lin, e.rotaryLabel, e.linearLabel);
    }
    // These two rows hold the maximum torque and the maximum current.
    SheetCellBorder(grid, 4, 9, pen);
    SheetCellBorder(grid, 4, 10, pen);

    SheetHeading(grid, 3, 15, L"Physical Data");
    for (int i = 0; i < 7; ++i) SheetLabelledNumberCell(motor, grid, 3, 16 + i, kSheetPhysical[i], lin, nullptr, nullptr);
    SheetHeading(grid, 1, 15, L"Thermal Data");
    for (int i = 0; i < 7; ++i) SheetLabelledNumberCell(motor, grid, 1, 16 + i, kSheetThermal[i], lin, nullptr, nullptr);

    // The derived data: the ambient value through the parameter, the initial
    // and maximum temperature's as numbers.
    SheetHeading(grid, 5, 15, L"Derived Data");
    const struct {
        const wchar_t* name;
        const wchar_t* label;
        const double* values;
    } derived[] = {{L"K_nom", L"K_nom", figures.K_nom}, {L"K_max", L"K_max", figures.K_max},
                   {L"S", nullptr, figures.S},          {L"tau_m", nullptr, figures.tau_m},
                   {L"P_dis", nullptr, figures.P_dis},  {L"tau_T1", nullptr, nullptr},
                   {L"tau_T2", nullptr, nullptr}};
    for (int i = 0; i < 7; ++i) {
        SheetLabelledNumberCell(motor, grid, 5, 16 + i, derived[i].name, lin, derived[i].label, nullptr);
        // The thermal time constants do not depend on the coil temperature and have one value
        // each, so columns 7 and 8 stay empty.
        if (!derived[i].values) continue;
        SheetNumberCell(grid, 7, 16 + i, derived[i].values[1]);
        SheetNumberCell(grid, 8, 16 + i, derived[i].values[2]);
    }

    SheetHeading(grid, 1, 23, L"Mechanical Data");
    for (int i = 0; i < 4; ++i) SheetLabelledNumberCell(motor, grid, 1, 24 + i, kSheetMechanical[i], lin, nullptr, nullptr);
    // This is the value of J_rotor.
    SheetCellBorder(grid, 2, 24, pen);

    // The parameters after the fiftieth, four to a column pair, at most
    // twelve.
    SheetHeading(grid, 3, 23, L"Additional Data");
    for (int k = 0; k < 12 && 50 + k < motor.GetParameterCount(); ++k) {
        MyString name;
        motor.GetParameterAt(50 + k)->GetName(name);
        // For k = 5 parameter 55 goes to column 5, row 25. The last, k = 11, takes column 7 and
        // row 27 with its value in column 8, the very corner of the sheet, so a higher limit would
        // leave the grid.
        SheetLabelledCell(motor, grid, 3 + 2 * (k / 4), 24 + k % 4, name.GetString(), lin, nullptr, nullptr);
    }

    // This follows the last cell, so that it sees the finished links and parameter types.
    grid->UpdateCellTypes();
    if (grid->GetSafeHwnd()) grid->Invalidate(TRUE);
}

}  // namespace torvane
