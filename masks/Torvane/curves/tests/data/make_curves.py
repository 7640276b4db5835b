#!/usr/bin/python3
"""Writes the motor database curve_motors.csv and the reference numbers
curves.txt beside this script, computed with numpy.

For each fixture motor: its characteristic curves, as the points the
thirteen curves (X and Y of each, in curve order) hold after every
twentieth sample of the 501-sample sweep ("<key>.curve" lines: the sample
number, then 26 numbers), and the data sheet's derived data ("<key>.sheet":
K_nom, K_max, S, tau_m, P_dis, T_100, tau_e and R at the ambient, initial
and maximum temperature, then tau_T1 and tau_T2). Inputs that are missing or
0 take the defaults of each computation; speeds of a rotary motor, given in
rpm, are used in rad/s. Run it with Debian's Python: /usr/bin/python3
make_curves.py
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))

# name, unit, linear name, linear unit
COLUMNS = [
    ("Name", "", "", ""), ("Keyname", "", "", ""), ("Type", "", "", ""), ("Info", "", "", ""),
    ("K_nom", "N.m/A", "", "N/A"), ("K_max", "N.m/A", "", "N/A"), ("S", "N.m.s/rad", "", "N.s/m"),
    ("tau_m", "s", "", ""), ("P_dis", "W", "", ""), ("tau_T1", "s", "", ""), ("tau_T2", "s", "", ""),
    ("T_100", "N.m", "F_100", "N"), ("tau_e", "s", "", ""),
    ("alpha_c", "", "", ""), ("ktc", "", "", ""), ("R_25", "ohm", "", ""), ("L", "H", "", ""),
    ("J_rotor", "kg.m2", "m_motor", "kg"), ("T_fric", "N.m", "F_fric", "N"), ("d", "N.m.s/rad", "", "N.s/m"),
    ("T_cog", "N.m", "F_cog", "N"), ("poles", "", "pitch", "m"),
    ("RT1", "K/W", "", ""), ("CT1", "J/K", "", ""), ("RT2", "K/W", "", ""), ("CT2", "J/K", "", ""),
    ("Temp_amb", "degC", "", ""), ("Temp_initial", "degC", "", ""), ("Temp_max", "degC", "", ""),
    ("T_max", "N.m", "F_max", "N"), ("omega_max", "rpm", "v_max", "m/s"), ("U_rms_max", "V", "", ""),
    ("I_rms_max", "A", "", ""), ("P_max", "W", "", ""), ("I_rms_nom", "A", "", ""),
    ("T_nom", "N.m", "F_nom", "N"), ("omega_nom", "rpm", "v_nom", "m/s"),
]
DERIVED = ["K_nom", "K_max", "S", "tau_m", "P_dis", "tau_T1", "tau_T2", "T_100", "tau_e"]

BASE = {
    "alpha_c": "0.0039", "ktc": "-0.0003", "R_25": "0.405", "L": "0.00252", "J_rotor": "0.0021",
    "T_fric": "0.0917", "d": "3.56e-05", "T_cog": "0", "poles": "6", "RT1": "0.25", "CT1": "120",
    "RT2": "0.361", "CT2": "8980", "Temp_amb": "25", "Temp_initial": "40", "Temp_max": "145",
    "T_max": "48", "omega_max": "4500 [0:6000]", "U_rms_max": "231", "I_rms_max": "72.8", "P_max": "8480",
    "I_rms_nom": "20", "T_nom": "12", "omega_nom": "3000",
}
# key, type, info, changes to BASE
MOTORS = [
    ("AC", "1", "AC synchronous", {}),
    ("DC", "2", "brush DC iron", {"R_25": "1.1", "L": "0.0001", "T_max": "4.9", "omega_max": "8000",
                                   "U_rms_max": "50", "I_rms_max": "55", "P_max": "350", "T_nom": "0.9",
                                   "omega_nom": "5000", "d": "8.5e-05", "T_fric": "0.025"}),
    ("NOEL", "3", "no electrical data", {"U_rms_max": "0", "P_max": "0", "I_rms_max": "0", "T_max": "4.9",
                                         "omega_max": "8000", "R_25": "1.1", "T_fric": "0.025"}),
    ("NORT", "6", "no thermal resistance", {"RT1": "0.5", "RT2": "-0.5", "T_max": "6.9", "omega_max": "7000",
                                            "U_rms_max": "48", "I_rms_max": "43", "P_max": "400", "R_25": "1.12"}),
    ("POLES0", "1", "no poles", {"poles": "0", "ktc": "0", "Temp_amb": "150"}),
    ("LIN", "5", "linear", {"poles": "0.032", "omega_max": "5", "omega_nom": "2", "T_max": "600",
                            "T_nom": "150", "U_rms_max": "400", "I_rms_max": "20", "P_max": "2000",
                            "I_rms_nom": "6", "J_rotor": "3.5", "T_fric": "20", "d": "15", "R_25": "4.2",
                            "L": "0.03"}),
    ("LIN0", "5", "linear without pitch", {"poles": "0", "omega_max": "5", "omega_nom": "0", "T_max": "600",
                                           "U_rms_max": "400", "I_rms_max": "0", "I_rms_nom": "0", "T_fric": "20",
                                           "d": "15", "R_25": "4.2", "L": "0.03"}),
    ("HALF", "0.5", "type 0.5", {}),
    ("BARE", "4", "defaults", {"R_25": "0", "L": "0", "J_rotor": "0", "RT1": "0", "RT2": "0", "CT1": "0",
                               "CT2": "0", "Temp_amb": "0", "Temp_initial": "0", "Temp_max": "0", "T_max": "0",
                               "omega_max": "0", "U_rms_max": "0", "I_rms_max": "0", "P_max": "0",
                               "I_rms_nom": "0", "T_nom": "0", "omega_nom": "0", "alpha_c": "0", "poles": "0"}),
]

TWO_PI = 6.283185307179586


def number(field):
    text = field.split("[")[0] if ("[" in field and ":" in field and "]" in field) else field
    return float(text) if text.strip() else 0.0


def records():
    out = []
    for key, type_text, info, changes in MOTORS:
        values = dict(BASE, **changes)
        values.update({"Name": "Motor " + key, "Keyname": key, "Type": type_text, "Info": info})
        for name in DERIVED:
            values[name] = "0"
        out.append(values)
    return out


class Inputs:
    """The values a computation reads, with its defaults (missing or 0)."""

    def __init__(self, record):
        self.record = record
        self.linear = int(number(record["Type"])) == 5 if number(record["Type"]) != 0 else False

    def get(self, name, fallback):
        v = number(self.record[name])
        if v == 0:
            return np.float64(fallback)
        if name in ("omega_max", "omega_nom") and not self.linear:
            return np.float64(v / 60.0 * TWO_PI)
        return np.float64(v)


def clamp(v, limit):
    if np.isnan(v):
        return np.float64(0.0)
    return min(max(v, np.float64(0.0)), limit)


def is_dc(t):
    return t in (2, 3, 4, 6)


def curves(record):
    """The points after each sample; None when the motor draws nothing."""
    typ = number(record["Type"]) or 1.0
    t = int(typ)
    if t == 0:
        return None
    g = Inputs(record).get
    alpha_c, ktc, R_25, L = g("alpha_c", 0.004), g("ktc", 0), g("R_25", 1.0), g("L", 1e-6)
    T_fric, d, poles = g("T_fric", 0), g("d", 0), g("poles", 0)
    RT1, RT2 = g("RT1", 0.001), g("RT2", 0.001)
    Temp_amb, Temp_initial, Temp_max = g("Temp_amb", 25), g("Temp_initial", 25), g("Temp_max", 25)
    T_max, omega_max = g("T_max", 1.0), g("omega_max", 1.0)
    U_rms_max, I_rms_max, P_max = g("U_rms_max", 0), g("I_rms_max", 0), g("P_max", 0)
    I_rms_nom, T_nom, omega_nom = g("I_rms_nom", 0), g("T_nom", 0), g("omega_nom", 0)
    linear = t == 5
    kfac_init = 1 + ktc * (Temp_initial - 25)
    kfac_max = 1 + ktc * (Temp_max - 25)
    R_work = R_25 * (1 + alpha_c * (Temp_initial - 25))
    R_max = R_25 * (1 + alpha_c * (Temp_max - 25))
    if linear:
        kp = 2 * np.pi / poles if poles != 0 else 0.0
        pt = kp * L / R_work
    else:
        pt = (poles * 0.5) * L / R_work
    RT = RT1 + RT2
    P_avail = (Temp_max - Temp_amb) / RT if RT != 0 else np.float64(0.0)
    U3 = np.sqrt(3.0) * U_rms_max
    K_max = T_max / I_rms_max if I_rms_max > 0 else np.float64(0.0)
    K_nom = (T_nom + T_fric + d * omega_nom) / I_rms_nom if I_rms_nom > 0 else K_max
    K_work = K_nom * kfac_init
    K_maxT = K_nom * kfac_max
    f = 1.0 if is_dc(t) else 2.0 / 3.0
    S_work = f * K_work * K_work / R_work
    S_max = f * K_maxT * K_maxT / R_max
    with np.errstate(all="ignore"):
        w0 = U3 / K_work
    x = [np.float64(0.0)] * 13
    y = [np.float64(0.0)] * 13
    rows = []
    u = 0.0
    n = 0
    while u <= 20:
        last = not (u + 0.04 <= 20)
        with np.errstate(all="ignore"):
            w = 1.05 * omega_max * u / 20
            wc = min(max(w, 0.0), omega_max)
            T_range = 1.05 * T_max * u / 20
            T_lim = max(T_max - d * w, 0.0)
            T_loss = T_fric + d * w
            T_current = clamp(K_max * I_rms_max - T_loss, T_lim)
            T_power = T_lim if w == 0 else clamp(P_max / w - T_loss, T_lim)
            T_output = clamp(w * (d + S_work), T_lim)
            T_eff = clamp(S_work * np.sqrt(T_loss * w / (d + S_work)) - T_fric - d * w, T_lim)
            if is_dc(t):
                T_voltage = clamp((U_rms_max / K_work - w) * S_work - d * w - T_fric, T_lim)
            else:
                root = np.sqrt(w0 ** 2 - w ** 4 * pt ** 2 + w ** 2 * w0 ** 2 * pt ** 2)
                T_voltage = clamp(S_work * (root - w) / (1 + w ** 2 * pt ** 2) - T_fric - d * w, T_lim)
            p = clamp(P_avail - w * T_fric - d * w * w, P_avail)
            T_100 = clamp(np.sqrt(S_max * p) - T_fric - d * w, T_max)
            duty = [T_100, min(T_100 / np.sqrt(0.5), T_max), min(T_100 / 0.5, T_max),
                    min(T_100 / np.sqrt(0.1), T_max)]
        x[0], y[0] = w, T_max
        x[6], y[6] = omega_max, T_range
        for i, value in [(1, T_power), (2, T_voltage), (3, T_current), (4, T_output), (5, T_eff),
                         (7, duty[0]), (8, duty[1]), (9, duty[2]), (10, duty[3])]:
            y[i] = value
            if value > 0:
                x[i] = wc
        if T_output > T_eff and (T_power > T_eff or P_max == 0) and (T_voltage > T_eff or U_rms_max == 0):
            x[11], y[11] = wc, T_eff
        top = max(T_output, 0.0)
        if P_max > 0:
            top = min(top, T_power)
        if U_rms_max > 0:
            top = min(top, T_voltage)
        if top > y[11] and not last:
            x[12], y[12] = wc, top
        else:
            x[12], y[12] = x[11], y[11]
        if n % 20 == 0:
            rows.append([n] + [v for pair in zip(x, y) for v in pair])
        n += 1
        u += 0.04
    assert n == 501
    return rows


def sheet(record):
    typ = number(record["Type"]) or 1.0
    t = int(typ)
    g = Inputs(record).get
    Temp_amb, Temp_max, Temp_initial = g("Temp_amb", 25), g("Temp_max", 25), g("Temp_initial", 25)
    R_25, L = g("R_25", 0.001), g("L", 1e-6)
    RT1, RT2, CT1, CT2 = g("RT1", 0.001), g("RT2", 0.001), g("CT1", 0.001), g("CT2", 0.001)
    J_rotor, T_fric, T_nom, T_max = g("J_rotor", 1e-6), g("T_fric", 0), g("T_nom", 0), g("T_max", 1)
    ktc, d = g("ktc", 0), g("d", 0)
    I_rms_nom, I_rms_max = g("I_rms_nom", 1), g("I_rms_max", 1)
    omega_nom = g("omega_nom", 0)
    alpha_c = g("alpha_c", 0.004)
    K_max = T_max / I_rms_max if I_rms_max > 0 else np.float64(0.0)
    K_nom = (T_nom + T_fric + d * omega_nom) / I_rms_nom if I_rms_nom > 0 else K_max
    RT = RT1 + RT2
    f = 1.0 if is_dc(t) else 2.0 / 3.0
    cols = {k: [] for k in ["K_nom", "K_max", "S", "tau_m", "P_dis", "T_100", "tau_e", "R"]}
    for i, theta in enumerate([Temp_amb, Temp_initial, Temp_max]):
        with np.errstate(all="ignore"):
            R = R_25 * (1 + alpha_c * (theta - 25))
            K = K_nom * (1 + ktc * (theta - 25))
            S = f * K * K / R
            P = max((theta - Temp_amb) / RT, 0.0) if RT > 0 else np.float64(0.0)
            cols["R"].append(R)
            cols["K_nom"].append(K_nom if i == 0 else K)
            cols["K_max"].append(K_max if i == 0 else K_max * (1 + ktc * (theta - 25)))
            cols["S"].append(S)
            cols["P_dis"].append(P)
            cols["T_100"].append(clamp(np.sqrt(P * S) - T_fric, T_max))
            cols["tau_m"].append(J_rotor / S)
            cols["tau_e"].append(L / R)
    row = [v for k in ["K_nom", "K_max", "S", "tau_m", "P_dis", "T_100", "tau_e", "R"] for v in cols[k]]
    return row + [RT1 * CT1, RT2 * CT2]


def main():
    recs = records()
    rows = [[c[i] for c in COLUMNS] for i in range(4)]
    rows.append(["Description of " + c[0] for c in COLUMNS])
    for row in rows[1:4]:
        if not row[-1]:
            row[-1] = " "
    rows += [[r[c[0]] for c in COLUMNS] for r in recs]
    with open(os.path.join(HERE, "curve_motors.csv"), "wb") as f:
        f.write("".join(",".join(row) + "\r\n" for row in rows).encode("utf-8"))
    lines = []
    for r in recs:
        points = curves(r)
        for p in points or []:
            lines.append("%s.curve %d %s" % (r["Keyname"], p[0], " ".join("%.17g" % v for v in p[1:])))
        lines.append("%s.sheet %s" % (r["Keyname"], " ".join("%.17g" % v for v in sheet(r))))
    with open(os.path.join(HERE, "curves.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


main()
