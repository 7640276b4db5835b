// A motor's characteristic curves: the torque-speed (force-speed) limits of
// its voltage, current, power, heat and efficiency over a speed sweep, the
// continuous torque at four duty cycles and the operating area.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "torvane/MotorCurves.h"
#include "torvane/MyMotor.h"
#include "torvane/MotorPlotPage.h"

namespace torvane {

// Samples a motor's limits over one speed sweep and records them as the runs of thirteen plot
// curves. ShowCharacteristics empties the control, lets PlotCharacteristics draw and repaints the
// window. PlotCharacteristics derives its constants from the motor's parameters, ties each curve
// to a pair of local value cells, refills the cells at every speed and has the plot manager record
// them. The cells must be detached from the manager's variables before the function returns, and
// the axis ranges come last because they depend on where the limits ended. ClampToLimit and
// IsDcMotorType also serve the data sheet, so a change to them alters both.
double IntegerPower(double x, int n) {
    // The magnitude as unsigned, so that the most negative int has one.
    unsigned int e = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
    // With x = 2 and n = 5 (binary 101) the result takes 2, skips 4 and takes 16, which gives 32.
    // For n = 0 the loop does not run and the result is 1 whatever x is.
    double result = 1.0;
    double square = x;
    while (e) {
        if (e & 1u) result *= square;
        square *= square;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

double ClampToLimit(double v, double limit) {
    // The test has to come first: std::max and std::min compare with <, which is false for a NaN,
    // so the NaN would pass through both. The sweep relies on the 0 for roots of negative numbers.
    if (std::isnan(v)) return 0.0;
    // The limit is applied last and wins over the zero, so a negative limit is returned as it is.
    return std::min(std::max(v, 0.0), limit);
}

bool IsDcMotorType(int type) { return type == 2 || type == 3 || type == 4 || type == 6; }

}  // namespace torvane

namespace {

using torvane::ClampToLimit;

// The name table, the enumeration and the cell arrays are all indexed by the same curve number and
// must change together. A table row left out would compile and leave null names.
constexpr int kCurveCount = 13;

// The curves in drawing order: X and Y names of a rotary and a linear motor.
struct CurveNames {
    const wchar_t* x;
    const wchar_t* y;
    const wchar_t* linearX;
    const wchar_t* linearY;
};
const CurveNames kCurves[kCurveCount] = {
    {L"T_max_x", L"T_max", L"F_max_x", L"F_max"},
    {L"T_max_power_x", L"T_max_power", L"F_max_power_x", L"F_max_power"},
    {L"T_max_voltage_x", L"T_max_voltage", L"F_max_voltage_x", L"F_max_voltage"},
    {L"T_max_current_x", L"T_max_current", L"F_max_current_x", L"F_max_current"},
    {L"T_max_outputpower_x", L"T_max_outputpower", L"F_max_outputpower_x", L"F_max_outputpower"},
    {L"T_max_efficiency_x", L"T_max_efficiency", L"F_max_efficiency_x", L"F_max_efficiency"},
    {L"omega_max", L"omega_max_y", L"v_max", L"v_max_y"},
    {L"T_100_x", L"T_100", L"F_100_x", L"F_100"},
    {L"T_50_x", L"T_50", L"F_50_x", L"F_50"},
    {L"T_25_x", L"T_25", L"F_25_x", L"F_25"},
    {L"T_10_x", L"T_10", L"F_10_x", L"F_10"},
    {L"area_min_x", L"area_min", L"area_min_x", L"area_min"},
    {L"area_max_x", L"area_max", L"area_max_x", L"area_max"},
};
// The order must match kCurves. The four duty curves must also stay adjacent, as they are
// addressed as a range and as kDuty100 + k.
enum CurveIndex {
    kMaximum, kPower, kVoltage, kCurrent, kOutputPower, kEfficiency, kMaximumSpeed,
    kDuty100, kDuty50, kDuty25, kDuty10, kAreaMinimum, kAreaMaximum
};

// The stored value of a speed after the conversion: radians per second for
// a rotary motor, the default when the motor lacks the parameter.
double StoredSpeed(MyMotor& motor, const wchar_t* name, double fallback) {
    MyParameter* parameter = motor.FindParameter(name);
    return parameter ? parameter->GetValueAsDouble(MyString()) : fallback;
}

// An X or Y axis of a curve: its own, else the one the plot gives it.
Axis* XAxisOf(GraphPlot* plot, int id) {
    Axis* axis = plot->GetXAxisOfCurve(id, 1);
    // The result can still be null, so callers test it before use.
    return axis ? axis : plot->GetXAxisOfCurve(id, 0);
}
Axis* YAxisOf(GraphPlot* plot, int id) {
    Axis* axis = plot->GetYAxisOfCurve(id, 1);
    return axis ? axis : plot->GetYAxisOfCurve(id, 0);
}

void SetFont(const LOGFONTW& from, int height, int weight, LOGFONTW& out) {
    out = from;
    out.lfHeight = height;
    // A weight of 0 keeps the weight of the font copied from.
    if (weight) out.lfWeight = weight;
}

}  // namespace

namespace torvane {

void ShowCharacteristics(MyMotor& motor, MyPlotCtrl* plot) {
    if (!plot) return;
    // PlotCharacteristics adds thirteen new curves on every call, so without this step the
    // previous motor's curves would stay beneath the new ones.
    ClearCurves(plot);
    PlotCharacteristics(motor, plot);
    // The control has its manager and plot before its window exists; then there is nothing to
    // repaint.
    if (plot->GetSafeHwnd()) plot->Invalidate(TRUE);
}

void PlotCharacteristics(MyMotor& motor, MyPlotCtrl* control) {
    if (!control || !control->GetGraphPlot() || !control->GetPlotManager()) return;
    GraphPlot* plot = control->GetGraphPlot();
    PlotManager* manager = control->GetPlotManager();

    // The inputs, in display units; defaults are written back.
    const int type = MyParameter::TruncateToInt(motor.GetValueOrDefault(L"Type", 1));
    // The control has already been cleared when ShowCharacteristics leads here, so type 0 leaves
    // an empty plot.
    if (type == 0) return;
    const bool isLinear = type == kLinearMotorType;
    motor.SetLinear(isLinear ? 1 : 0);
    // The speeds are taken as stored (radians per second for a rotary motor,
    // metres per second for a linear one), converted once before their
    // defaults are written, so that a default is a stored value too.
    motor.ConvertSpeeds();
    const double alpha_c = motor.GetValueOrDefault(L"alpha_c", 0.004);
    const double ktc = motor.GetValueOrDefault(L"ktc", 0);
    const double R_25 = motor.GetValueOrDefault(L"R_25", 1.0);
    const double L = motor.GetValueOrDefault(L"L", 1e-6);
    // The result is dropped here and in the similar calls below; no curve uses these values, and
    // the call is made for the default it writes.
    motor.GetValueOrDefault(L"J_rotor", 1e-6);
    const double T_fric = motor.GetValueOrDefault(L"T_fric", 0);
    const double d = motor.GetValueOrDefault(L"d", 0);
    motor.GetValueOrDefault(L"T_cog", 0);
    const double poles = motor.GetValueOrDefault(L"poles", 0);
    const double RT1 = motor.GetValueOrDefault(L"RT1", 0.001);
    motor.GetValueOrDefault(L"CT1", 0.001);
    const double RT2 = motor.GetValueOrDefault(L"RT2", 0.001);
    motor.GetValueOrDefault(L"CT2", 0.001);
    const double Temp_amb = motor.GetValueOrDefault(L"Temp_amb", 25);
    const double Temp_initial = motor.GetValueOrDefault(L"Temp_initial", 25);
    const double Temp_max = motor.GetValueOrDefault(L"Temp_max", 25);
    const double T_max = motor.GetValueOrDefault(L"T_max", 1.0);
    motor.GetValueOrDefault(L"omega_max", 1.0);
    const double U_rms_max = motor.GetValueOrDefault(L"U_rms_max", 0);
    const double I_rms_max = motor.GetValueOrDefault(L"I_rms_max", 0);
    const double P_max = motor.GetValueOrDefault(L"P_max", 0);
    const double I_rms_nom = motor.GetValueOrDefault(L"I_rms_nom", 0);
    const double T_nom = motor.GetValueOrDefault(L"T_nom", 0);
    motor.GetValueOrDefault(L"omega_nom", 0);
    const double omega_max = StoredSpeed(motor, L"omega_max", 1.0);
    const double omega_nom = StoredSpeed(motor, L"omega_nom", 0);

    // The torque constant and the resistance are given at 25 degrees and scaled linearly from
    // there. With alpha_c = 0.004 and a coil at 125 degrees, R_25 = 2 becomes 2 * 1.4 = 2.8.
    const double kfac_init = 1 + ktc * (Temp_initial - 25);
    const double kfac_max = 1 + ktc * (Temp_max - 25);
    const double R_work = R_25 * (1 + alpha_c * (Temp_initial - 25));
    const double R_max = R_25 * (1 + alpha_c * (Temp_max - 25));
    // pt times the speed is the ratio of reactance to resistance. A rotary motor counts pole
    // pairs: 4 poles, L = 0.002 and R = 1 give 0.004. For a linear motor poles holds the pole
    // pitch, hence 2 pi / poles, and 0 switches the inductance off.
    double pt = (poles * 0.5) * L / R_work;
    if (isLinear) {
        const double kp = poles != 0 ? 2 * std::numbers::pi / poles : 0;
        pt = kp * L / R_work;
    }
    const double RT = RT1 + RT2;
    // This is the heat the coils may shed at their highest temperature: 100 degrees above ambient
    // over RT = 2 gives 50.
    const double P_avail = RT != 0 ? (Temp_max - Temp_amb) / RT : 0;
    const double U3 = std::sqrt(3.0) * U_rms_max;
    const double K_max = I_rms_max > 0 ? T_max / I_rms_max : 0;
    // The current must also overcome friction and damping, so these are added to the nominal
    // torque: (2 + 0.1 + 0.001 * 100) / 2.2 = 1. Without a nominal current the constant at maximum
    // current stands in.
    const double K_nom = I_rms_nom > 0 ? (T_nom + T_fric + d * omega_nom) / I_rms_nom : K_max;
    const double K_work = K_nom * kfac_init;
    const double K_maxT = K_nom * kfac_max;
    const bool dc = IsDcMotorType(type);
    const double steepness = dc ? 1.0 : 2.0 / 3.0;
    const double S_work = steepness * K_work * K_work / R_work;
    const double S_max = steepness * K_maxT * K_maxT / R_max;
    // Without any current K_work is 0 and this quotient is not finite. S_work is then 0 as well,
    // the products below become NaN, and ClampToLimit turns the voltage limit into 0.
    const double w0 = U3 / K_work;

    plot->SetUseWindowsDefaultColors(0);
    plot->SetPlotBGColor(RGB(255, 255, 255));
    plot->SetBGColor(RGB(255, 255, 255));
    plot->SetUse3DLook(0);
    LOGFONTW font;
    SetFont(plot->GetTitleLogFont(), 16, 500, font);
    plot->SetTitleFont(&font, plot->GetTitleColor());
    SetFont(plot->GetValuesLogFont(), 12, 0, font);
    plot->SetValuesFont(&font, plot->GetValuesColor());
    SetFont(plot->GetLabelLogFont(), 12, 0, font);
    plot->SetLabelFont(&font, plot->GetLabelColor());

    MyString title(isLinear ? L"Force-Speed characteristic for " : L"Torque-Speed characteristic for ");
    MyString name;
    motor.GetDisplayText(L"Name", name);
    title.Append(name);
    plot->SetTitle(title);

    // The value cells the curves' variables read from while the sweep
    // records them.
    double x[kCurveCount] = {};
    // The zeros are starting points: a limit that is never positive stays at speed 0, and the
    // operating area begins at the origin.
    double y[kCurveCount] = {};
    int ids[kCurveCount];
    const wchar_t* xNames[kCurveCount];
    const wchar_t* yNames[kCurveCount];
    for (int i = 0; i < kCurveCount; ++i) {
        xNames[i] = isLinear ? kCurves[i].linearX : kCurves[i].x;
        yNames[i] = isLinear ? kCurves[i].linearY : kCurves[i].y;
        ids[i] = plot->AddCurve();
        Curve* curve = plot->GetCurveById(ids[i]);
        if (!curve) continue;
        if (i == kMaximum || i == kMaximumSpeed) curve->SetLineThickness(2);
        if (i >= kDuty100 && i <= kDuty10) {
            curve->SetLineColor(RGB(0, 0, 0));
            curve->SetLineStyle(2);
        }
        if (i == kAreaMinimum || i == kAreaMaximum) {
            curve->SetLineColor(RGB(0, 0, 0));
            curve->SetLineThickness(2);
        }
        curve->SetXVariable(manager, xNames[i], &x[i], 1.0);
        plot->SetYVariable(ids[i], yNames[i], &y[i], 1.0);
        if (Axis* axis = plot->GetYAxisOfCurve(ids[i], 0)) axis->SetLabel(yNames[i]);
        if (i == kMaximumSpeed) {
            if (Axis* axis = plot->GetXAxisOfCurve(ids[i], 0)) axis->SetLabel(xNames[i]);
        }
    }
    // The labels the axes keep.
    const wchar_t* xLabels[kCurveCount];
    const wchar_t* yLabels[kCurveCount];
    for (int i = 0; i < kCurveCount; ++i) {
        xLabels[i] = xNames[i];
        yLabels[i] = yNames[i];
    }
    yLabels[kMaximumSpeed] = L"Speed_max";
    for (int i = kDuty100; i <= kDuty10; ++i) yLabels[i] = L"";
    yLabels[kAreaMaximum] = L"";
    yLabels[kAreaMinimum] = L"Operating area";
    xLabels[kAreaMaximum] = isLinear ? L"Speed {m/s}" : L"Speed {rad/s}";
    for (int i = 0; i < kCurveCount; ++i) {
        // Where curves share an axis the label written last remains, which is why the speed label
        // belongs to the last curve.
        if (Axis* axis = XAxisOf(plot, ids[i])) axis->SetLabel(xLabels[i]);
        if (Axis* axis = YAxisOf(plot, ids[i])) axis->SetLabel(yLabels[i]);
    }

    // ClearCurves drops the manager's newest run, which is the one opened here.
    manager->CreateNewRun();
    // u accumulates its steps, as the sweep always has: 501 samples.
    for (double u = 0; u <= 20; u += 0.04) {
        // This repeats the loop's own condition for the next step, so that both agree despite the
        // rounding error gathered in u; a comparison with 20 could miss the end.
        const bool last = !(u + 0.04 <= 20);
        // The sweep goes five percent past the maximum speed: with omega_max = 100 it ends at 105.
        // omega_c stops at 100, so that only the T_max line runs past it.
        const double omega = 1.05 * omega_max * u / 20;
        const double omega_c = std::min(std::max(omega, 0.0), omega_max);
        const double T_range = 1.05 * T_max * u / 20;
        const double T_lim = std::max(T_max - d * omega, 0.0);
        const double T_loss = T_fric + d * omega;
        const double T_current = ClampToLimit(K_max * I_rms_max - T_loss, T_lim);
        // Speed 0 has no power limit and must not be divided by. Otherwise P_max = 200 at speed 50
        // with a loss of 0.5 leaves 200 / 50 - 0.5 = 3.5.
        const double T_power = omega == 0 ? T_lim : ClampToLimit(P_max / omega - T_loss, T_lim);
        // On a straight voltage line T = A - (d + S) * omega the power T * omega peaks where T =
        // (d + S) * omega. A drops out, so one line through the origin holds for every voltage.
        const double T_output = ClampToLimit(omega * (d + S_work), T_lim);
        const double T_eff = ClampToLimit(S_work * std::sqrt(T_loss * omega / (d + S_work)) - T_fric - d * omega, T_lim);
        double T_voltage;
        if (dc) {
            T_voltage = ClampToLimit((U_rms_max / K_work - omega) * S_work - d * omega - T_fric, T_lim);
        } else {
            const double w2 = omega * omega;
            // With pt = 0 the root is w0 and the limit becomes a straight line. At omega = w0 the
            // root is w0 again, so the torque before losses is 0 for any pt. At higher speeds the
            // radicand can turn negative, which ClampToLimit reads as 0.
            const double root = std::sqrt(w0 * w0 - IntegerPower(omega, 4) * pt * pt + w2 * w0 * w0 * pt * pt);
            T_voltage = ClampToLimit(S_work * (root - omega) / (1 + w2 * pt * pt) - T_fric - d * omega, T_lim);
        }
        const double p = ClampToLimit(P_avail - omega * T_fric - d * omega * omega, P_avail);
        // The heat left after friction and damping sets the torque, with the constants of the
        // hottest coil: S_max = 0.11 and p = 44 give sqrt(4.84) = 2.2 before the losses are taken
        // off.
        const double T_100 = ClampToLimit(std::sqrt(S_max * p) - T_fric - d * omega, T_max);
        // Coil heat grows with the square of the torque, so a duty cycle q permits T_100 /
        // sqrt(q), and 0.5 is the root of 25 percent. With T_100 = 2 and T_max = 5 the four values
        // are 2, 2.83, 4 and 5, the last cut from 6.32.
        const double duty[4] = {T_100, std::min(T_100 / std::sqrt(0.5), T_max), std::min(T_100 / 0.5, T_max),
                                std::min(T_100 / std::sqrt(0.1), T_max)};

        x[kMaximum] = omega;
        y[kMaximum] = T_max;
        x[kMaximumSpeed] = omega_max;
        y[kMaximumSpeed] = T_range;
        // A limit keeps the last speed at which it was positive, so that it
        // drops vertically where it ends.
        auto limit = [&](int curve, double value) {
            y[curve] = value;
            if (value > 0) x[curve] = omega_c;
        };
        limit(kPower, T_power);
        limit(kVoltage, T_voltage);
        limit(kCurrent, T_current);
        limit(kOutputPower, T_output);
        limit(kEfficiency, T_eff);
        for (int k = 0; k < 4; ++k) limit(kDuty100 + k, duty[k]);

        // The lower edge follows the efficiency curve while the other limits lie above it; a power
        // or voltage limit of 0 counts as not given. Afterwards the edge keeps its last point.
        if (T_output > T_eff && (T_power > T_eff || P_max == 0) && (T_voltage > T_eff || U_rms_max == 0)) {
            x[kAreaMinimum] = omega_c;
            y[kAreaMinimum] = T_eff;
        }
        double top = std::max(T_output, 0.0);
        if (P_max > 0) top = std::min(top, T_power);
        if (U_rms_max > 0) top = std::min(top, T_voltage);
        // A top at or below the lower edge also joins the two edges, at the lower edge's latest
        // point, so the upper edge never runs beneath it.
        if (top > y[kAreaMinimum] && !last) {
            x[kAreaMaximum] = omega_c;
            y[kAreaMaximum] = top;
        } else {
            // The last sample closes the area.
            x[kAreaMaximum] = x[kAreaMinimum];
            y[kAreaMaximum] = y[kAreaMinimum];
        }
        manager->AddCurrentValues();
    }
    // The cells end here: the variables keep their values, not the cells.
    for (int i = 0; i < kCurveCount; ++i) {
        // x and y are locals, so a pointer left in the manager would outlive them.
        if (VariableData* data = manager->FindVariableData(xNames[i])) data->SetValuePointer(nullptr);
        if (VariableData* data = manager->FindVariableData(yNames[i])) data->SetValuePointer(nullptr);
    }

    // The speed axis ends a fifth past the last speed with a positive
    // continuous torque or voltage limit when that lies below the maximum
    // speed.
    double x_range = omega_max;
    // This needs the speeds that the sweep left in the cells. If the two limits ended at 50 and
    // 60, c is 72; with omega_max = 100 the axis then runs from -3.6 to 75.6. A c of 0 keeps the
    // full range.
    const double c = 1.2 * std::max(x[kDuty100], x[kVoltage]);
    if (omega_max > c && c > 0) x_range = c;
    for (int i = 0; i < kCurveCount; ++i) {
        if (Axis* axis = XAxisOf(plot, ids[i])) {
            axis->SetScaling(0);
            axis->SetMinimum(-0.05 * x_range);
            axis->SetMaximum(1.05 * x_range);
        }
        if (Axis* axis = YAxisOf(plot, ids[i])) {
            axis->SetScaling(0);
            // Every curve gets the same torque range, so curves on axes of their own stay
            // comparable.
            axis->SetMinimum(-0.05 * T_max);
            axis->SetMaximum(1.05 * T_max);
        }
    }
    plot->SetSharedYAxis(1);
    plot->RecalculateAxisRanges();
}

}  // namespace torvane
