#!/usr/bin/env python3
"""Writes the motor database motors.csv and the submodel text each of its
motors must generate (submodel_<key>.txt), beside this script.

The texts are made here on their own from the template files in
masks/Torvane/templates: the header template of the motor's type, "// ",
the comment and CR LF, then the equation template with each declaration
"name = value" of a motor parameter given the motor's value. A declaration
is found as the first hit of the name (else the linear name) from position 1
on with a blank before it, a blank or "=" after it and no letter after that;
the value runs from after "=" (blanks and one quote skipped) to the first
";" or an earlier "{", less one blank and one quote at its end. Numbers are
written "%.14g" in stored units: speeds of a rotary motor, given in rpm, in
rad/s. Run it from anywhere: python3 make_submodel_texts.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.normpath(os.path.join(HERE, "..", ".."))
COMMENT = "/data/motors/Torvane.csv"
TEXT_COLUMNS = {"Name", "Keyname", "Date", "Info", "veltra_model"}

# name, unit, linear name, linear unit, description
COLUMNS = [
    ("Name", "", "", "", "Motor name"),
    ("Keyname", "", "", "", "Key"),
    ("Type", "", "", "", "Motor type"),
    ("Date", "", "", "", "Date of the data"),
    ("Info", "", "", "", "Comment"),
    ("Price", "euro", "", "", "Price"),
    ("Delivery_time", "weeks", "", "", "Delivery time"),
    ("U_rms_nom", "V", "", "", "Nominal voltage"),
    ("P_nom", "W", "", "", "Nominal power"),
    ("Life_nom", "hour", "", "", "Life"),
    ("F_axial", "N", "", "", "Axial force"),
    ("F_radial", "N", "", "", "Radial force"),
    ("m", "kg", "", "", "Mass"),
    ("D_motor", "m", "", "", "Motor diameter"),
    ("L_motor", "m", "", "", "Motor length"),
    ("D_shaft", "m", "", "", "Shaft diameter"),
    ("L_shaft", "m", "", "", "Shaft length"),
    ("T_100", "N.m", "F_100", "N", "Continuous torque"),
    ("S", "N.m.s/rad", "", "N.s/m", "Steepness"),
    ("K_nom", "N.m/A", "", "N/A", "Torque constant"),
    ("K_max", "N.m/A", "", "N/A", "Peak torque constant"),
    ("tau_m", "s", "", "", "Mechanical time constant"),
    ("tau_e", "s", "", "", "Electrical time constant"),
    ("P_dis", "W", "", "", "Dissipation"),
    ("tau_T1", "s", "", "", "Coil time constant"),
    ("tau_T2", "s", "", "", "Housing time constant"),
    ("alpha_c", "", "", "", "Copper coefficient"),
    ("ktc", "", "", "", "Torque constant coefficient"),
    ("R_25", "ohm", "", "", "Resistance"),
    ("L", "H", "", "", "Inductance"),
    ("fh", "Hz", "", "", "Differentiation limit"),
    ("J_rotor", "kg.m2", "m_motor", "kg", "Rotor inertia"),
    ("T_fric", "N.m", "F_fric", "N", "Friction"),
    ("d", "N.m.s/rad", "", "N.s/m", "Damping"),
    ("T_cog", "N.m", "F_cog", "N", "Cogging"),
    ("poles", "", "pitch", "m", "Poles"),
    ("RT1", "K/W", "", "", "Thermal resistance coil"),
    ("CT1", "J/K", "", "", "Thermal capacity coil"),
    ("RT2", "K/W", "", "", "Thermal resistance housing"),
    ("CT2", "J/K", "", "", "Thermal capacity housing"),
    ("Temp_amb", "degC", "", "", "Ambient temperature"),
    ("Temp_initial", "degC", "", "", "Initial temperature"),
    ("Temp_max", "degC", "", "", "Maximum temperature"),
    ("T_max", "N.m", "F_max", "N", "Peak torque"),
    ("omega_max", "rpm", "v_max", "m/s", "Maximum speed"),
    ("U_rms_max", "V", "", "", "Maximum voltage"),
    ("I_rms_max", "A", "", "", "Maximum current"),
    ("P_max", "W", "", "", "Maximum power"),
    ("I_rms_nom", "A", "", "", "Nominal current"),
    ("T_nom", "N.m", "F_nom", "N", "Nominal torque"),
    ("omega_nom", "rpm", "v_nom", "m/s", "Nominal speed"),
    ("veltra_model", "", "", "", "Model file"),
]


def motor(key, type_text, k):
    """One record: type and a value per column made from the motor's number k."""
    values = {
        "Name": "Servo %s" % key, "Keyname": key, "Type": type_text, "Date": "2024-0%d-1%d" % (k, k),
        "Info": "fixture %d" % k, "veltra_model": "",
    }
    for i, (name, _, _, _, _) in enumerate(COLUMNS):
        if name in values:
            continue
        # Distinct numbers with short and long decimal forms.
        values[name] = repr(round((i + 1) * (0.37 + 0.11 * k), 6) + (0.1 + 0.2 if i % 7 == 3 else 0))
    values["omega_max"] = "%d [0:9000]" % (1500 * k + 300)
    values["omega_nom"] = "%d" % (1000 * k)
    values["T_max"] = "%g [0:20]" % (2.5 * k)
    return values


MOTORS = [("AC1", "1", 1), ("DC2", "2", 2), ("DC3", "3", 3), ("DC4", "4", 4), ("LIN5", "5", 5),
          ("BL6", "6", 6), ("T7", "7", 7), ("T0", "0", 8)]


def number_and_range(field):
    if "[" in field and ":" in field and "]" in field:
        value = float(field[:field.index("[")] or 0)
        low, high = field[field.index("[") + 1:field.index("]")].split(":")
        if high.strip():
            value = min(value, float(high))
        if low.strip():
            value = max(value, float(low))
        return value
    return float(field) if field else 0.0


def stored_values(record):
    """Each parameter's text as the motor writes it into a template."""
    linear = int(float(record["Type"])) == 5
    out = []
    for name, unit, linear_name, _, _ in COLUMNS:
        field = record[name]
        if name in TEXT_COLUMNS:
            text = field
        else:
            v = number_and_range(field)
            if unit == "rpm" and not linear:
                v = v / 60.0 * 6.283185307179586
            text = "%.14g" % v
        out.append((name, linear_name, text))
    return out


def is_letter(c):
    return ("A" <= c <= "Z") or ("a" <= c <= "z")


def declared_name(text, name):
    if not name:
        return -1
    start = 1
    while True:
        hit = text.find(name, start)
        if hit < 0:
            return -1
        end = hit + len(name)
        after = text[end] if end < len(text) else ""
        then = text[end + 1] if end + 1 < len(text) else ""
        if text[hit - 1] in " \t" and after in (" ", "\t", "=") and not is_letter(then):
            return hit
        start = hit + 1


def value_span(text, name, linear_name):
    hit = declared_name(text, name)
    used = name
    if hit < 0 and linear_name.strip():
        hit = declared_name(text, linear_name)
        used = linear_name
    if hit < 0:
        return None
    i = hit + len(used)
    while i < len(text) and text[i] in " \t":
        i += 1
    if i >= len(text) or text[i] != "=":
        return None
    i += 1
    while i < len(text) and text[i] in " \t":
        i += 1
    if i < len(text) and text[i] == "'":
        i += 1
    semicolon = text.find(";", i)
    if semicolon < 0:
        return None
    brace = text.find("{", i)
    end = brace if 0 <= brace < semicolon else semicolon
    last = end - 1
    if text[last] == " ":
        last -= 1
    if text[last] == "'":
        last -= 1
    return (i, last) if last >= i else None


def read_template(name):
    with open(os.path.join(TEMPLATES, name), "rb") as f:
        return f.read().decode("ascii")


def submodel_text(record, comment):
    t = int(float(record["Type"]))
    if t < 2 or t > 6:
        t = 1
    text = read_template("type%d_equations.txt" % t)
    for name, linear_name, value in stored_values(record):
        span = value_span(text, name, linear_name)
        if span:
            text = text[:span[0]] + value + text[span[1] + 1:]
    return read_template("type%d_header.txt" % t) + "// " + comment + "\r\n" + text


def main():
    records = [motor(key, type_text, k) for key, type_text, k in MOTORS]
    rows = [[c[i] for c in COLUMNS] for i in range(5)]
    # The linear names' row and the units' rows end in a blank: an empty
    # last field would be lost.
    for row in rows[1:4]:
        if not row[-1]:
            row[-1] = " "
    rows += [[r[c[0]] for c in COLUMNS] for r in records]
    with open(os.path.join(HERE, "motors.csv"), "wb") as f:
        f.write("".join(",".join(row) + "\r\n" for row in rows).encode("utf-8"))
    for record in records:
        with open(os.path.join(HERE, "submodel_%s.txt" % record["Keyname"]), "wb") as f:
            f.write(submodel_text(record, COMMENT).encode("ascii"))


main()
