// The derived data of a motor's data sheet: torque constants, steepness,
// time constants, dissipation and continuous torque at the ambient, initial
// and maximum coil temperature.

#include <algorithm>
#include <cmath>

#include "torvane/MotorCurves.h"
#include "torvane/MyMotor.h"

void MyMotor::ComputeSheetFigures(MotorSheetFigures& out) {
    const int type = MyParameter::TruncateToInt(GetValueOrDefault(L"Type", 1));
    // The speeds as stored, converted once before their defaults are
    // written (as the characteristic curves take them).
    if (type == kLinearMotorType) {
        linear = 1;
    } else {
        linear = 0;
        ConvertSpeeds();
    }
    speedsConverted = 1;
    const double Temp_amb = GetValueOrDefault(L"Temp_amb", 25);
    const double Temp_max = GetValueOrDefault(L"Temp_max", 25);
    const double Temp_initial = GetValueOrDefault(L"Temp_initial", 25);
    const double R_25 = GetValueOrDefault(L"R_25", 0.001);
    const double L = GetValueOrDefault(L"L", 1e-6);
    const double RT1 = GetValueOrDefault(L"RT1", 0.001);
    const double RT2 = GetValueOrDefault(L"RT2", 0.001);
    const double CT1 = GetValueOrDefault(L"CT1", 0.001);
    const double CT2 = GetValueOrDefault(L"CT2", 0.001);
    const double J_rotor = GetValueOrDefault(L"J_rotor", 1e-6);
    const double T_fric = GetValueOrDefault(L"T_fric", 0);
    const double T_nom = GetValueOrDefault(L"T_nom", 0);
    const double T_max = GetValueOrDefault(L"T_max", 1);
    const double ktc = GetValueOrDefault(L"ktc", 0);
    const double d = GetValueOrDefault(L"d", 0);
    const double I_rms_nom = GetValueOrDefault(L"I_rms_nom", 1);
    const double I_rms_max = GetValueOrDefault(L"I_rms_max", 1);
    GetValueOrDefault(L"omega_nom", 0);
    GetValueOrDefault(L"omega_max", 1);
    const double alpha_c = GetValueOrDefault(L"alpha_c", 0.004);
    // The nominal speed as stored: radians (metres) per second.
    MyParameter* speed = FindParameter(L"omega_nom");
    const double omega_nom = speed ? speed->GetValueAsDouble(MyString()) : 0;

    const double K_max = I_rms_max > 0 ? T_max / I_rms_max : 0;
    const double K_nom = I_rms_nom > 0 ? (T_nom + T_fric + d * omega_nom) / I_rms_nom : K_max;
    const double RT = RT1 + RT2;
    const double steepness = torvane::IsDcMotorType(type) ? 1.0 : 2.0 / 3.0;
    const double temperatures[3] = {Temp_amb, Temp_initial, Temp_max};
    for (int i = 0; i < 3; ++i) {
        const double rise = temperatures[i] - 25;
        const double R = R_25 * (1 + alpha_c * rise);
        const double K = K_nom * (1 + ktc * rise);
        const double S = steepness * K * K / R;
        const double P = RT > 0 ? std::max((temperatures[i] - Temp_amb) / RT, 0.0) : 0;
        out.R[i] = R;
        // The ambient column holds the constants at 25 degC.
        out.K_nom[i] = i == 0 ? K_nom : K;
        out.K_max[i] = i == 0 ? K_max : K_max * (1 + ktc * rise);
        out.S[i] = S;
        out.P_dis[i] = P;
        out.T_100[i] = torvane::ClampToLimit(std::sqrt(P * S) - T_fric, T_max);
        out.tau_m[i] = J_rotor / S;
        out.tau_e[i] = L / R;
    }
    out.tau_T1 = RT1 * CT1;
    out.tau_T2 = RT2 * CT2;

    // The record keeps the values at the ambient temperature.
    SetValue(L"K_nom", &out.K_nom[0]);
    SetValue(L"K_max", &out.K_max[0]);
    SetValue(L"S", &out.S[0]);
    SetValue(L"tau_m", &out.tau_m[0]);
    SetValue(L"P_dis", &out.P_dis[0]);
    SetValue(L"tau_T1", &out.tau_T1);
    SetValue(L"tau_T2", &out.tau_T2);
    SetValue(L"T_100", &out.T_100[0]);
    SetValue(L"tau_e", &out.tau_e[0]);
}
