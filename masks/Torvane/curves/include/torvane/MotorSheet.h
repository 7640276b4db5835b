// A motor's data sheet: the derived data at three temperatures and the
// sheet's layout in the motor grid (MyMotorSheet.cpp).
#pragma once

#include "foundation/MyString.h"

class MyGridCtrl;
class MyMotor;

// The derived data of the data sheet at the three temperatures (index 0 the
// ambient, 1 the initial, 2 the maximum coil temperature).
struct MotorSheetFigures {
    double K_nom[3];   // torque (force) constant at nominal current
    double K_max[3];   // torque (force) constant at maximum current
    double S[3];       // steepness
    double tau_m[3];   // mechanical time constant
    double P_dis[3];   // dissipation
    double T_100[3];   // continuous torque (force)
    double tau_e[3];   // electrical time constant
    double R[3];       // resistance
    double tau_T1;     // thermal time constant of the coils
    double tau_T2;     // thermal time constant of the housing
};

namespace torvane {

// Reads the inputs (defaults written back), converts the speeds once and
// stores the derived values (K_nom, K_max, S, tau_m, P_dis, tau_T1, tau_T2,
// T_100, tau_e at the ambient temperature) in the parameters of those names.
void ComputeSheetFigures(MyMotor& motor, MotorSheetFigures& out);
// Lays the sheet out in the grid: its shape, fonts, joins and group colours,
// every parameter as a label and a value cell that refers to it, the derived
// data at the three temperatures and the parameters after the fiftieth;
// "default" as the library name keeps the library cell's text. The grid
// keeps the motor and lays its sheet out again this way when it asks to.
void FillDataSheet(MyMotor& motor, MyGridCtrl* grid, const MyString& libraryName);

}  // namespace torvane
