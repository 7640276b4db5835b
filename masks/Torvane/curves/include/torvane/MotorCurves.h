// A motor's characteristic curves (MyMotorCurves.cpp) and their helpers.
#pragma once

class MyMotor;
class MyPlotCtrl;

namespace torvane {

// Clears the control's curves and draws the motor's anew.
void ShowCharacteristics(MyMotor& motor, MyPlotCtrl* plot);
// Draws the motor's curves into the control's graph plot.
void PlotCharacteristics(MyMotor& motor, MyPlotCtrl* plot);

// x to the integer power n by repeated squaring; a negative n gives
// 1 / x^|n|.
double IntegerPower(double x, int n);

// v limited to [0, limit]: first the larger of v and 0, then the smaller of
// that and the limit; a value that is not a number gives 0.
double ClampToLimit(double v, double limit);

// 1 for the brush and brushless DC types (2, 3, 4 and 6), whose steepness
// has no factor 2/3 and whose voltage limit is a straight line.
bool IsDcMotorType(int type);

}  // namespace torvane
