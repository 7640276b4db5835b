#!/usr/bin/env python3
"""Writes the motor databases of the data-sheet tests: sheet_motors.csv with
50 columns (a rotary, a linear and a type 3 motor) and sheet_motors63.csv
with 13 columns more, named X1 to X13."""
import os

COLUMNS = [
    # name, unit, linear name, linear unit, description
    ("Name", "", "", "", "Motor name"),
    ("Keyname", "", "", "", "Key"),
    ("Type", "", "", "", "Motor type"),
    ("Date", "", "", "", "Date"),
    ("Info", "", "", "", "Information"),
    ("Price", "EUR", "", "", "Price"),
    ("Delivery_time", "days", "", "", "Delivery time"),
    ("U_rms_nom", "V", "", "", "Nominal voltage"),
    ("P_nom", "W", "", "", "Nominal power"),
    ("Life_nom", "h", "", "", "Nominal life"),
    ("F_axial", "N", "", "", "Axial force"),
    ("F_radial", "N", "", "", "Radial force"),
    ("m", "kg", "", "", "Mass"),
    ("D_motor", "m", "", "", "Motor diameter"),
    ("L_motor", "m", "", "", "Motor length"),
    ("D_shaft", "m", "", "", "Shaft diameter"),
    ("L_shaft", "m", "", "", "Shaft length"),
    ("T_100", "Nm", "F_100", "N", "Continuous torque"),
    ("S", "Nms", "", "Ns/m", "Steepness"),
    ("K_nom", "Nm/A", "", "N/A", "Nominal torque constant"),
    ("K_max", "Nm/A", "", "N/A", "Maximum torque constant"),
    ("tau_m", "s", "", "", "Mechanical time constant"),
    ("tau_e", "s", "", "", "Electrical time constant"),
    ("P_dis", "W", "", "", "Dissipation"),
    ("tau_T1", "s", "", "", "Coil time constant"),
    ("tau_T2", "s", "", "", "Housing time constant"),
    ("alpha_c", "1/K", "", "", "Resistance coefficient"),
    ("ktc", "1/K", "", "", "Torque constant coefficient"),
    ("R_25", "Ohm", "", "", "Resistance"),
    ("L", "H", "", "", "Inductance"),
    ("J_rotor", "kgm2", "m_rotor", "kg", "Rotor inertia"),
    ("T_fric", "Nm", "F_fric", "N", "Friction"),
    ("d", "Nms", "", "Ns/m", "Damping"),
    ("T_cog", "Nm", "F_cog", "N", "Cogging"),
    ("poles", "", "", "m", "Poles"),
    ("RT1", "K/W", "", "", "Coil resistance"),
    ("CT1", "J/K", "", "", "Coil capacity"),
    ("RT2", "K/W", "", "", "Housing resistance"),
    ("CT2", "J/K", "", "", "Housing capacity"),
    ("Temp_amb", "degC", "", "", "Ambient temperature"),
    ("Temp_initial", "degC", "", "", "Initial temperature"),
    ("Temp_max", "degC", "", "", "Maximum temperature"),
    ("T_max", "Nm", "F_max", "N", "Peak torque"),
    ("omega_max", "rpm", "v_max", "m/s", "Maximum speed"),
    ("U_rms_max", "V", "", "", "Maximum voltage"),
    ("I_rms_max", "A", "", "", "Peak current"),
    ("P_max", "W", "", "", "Maximum power"),
    ("I_rms_nom", "A", "", "", "Nominal current"),
    ("T_nom", "Nm", "F_nom", "N", "Nominal torque"),
    ("omega_nom", "rpm", "v_nom", "m/s", "Nominal speed"),
]
assert len(COLUMNS) == 50

# The values that the derived data are checked against; every other
# number column holds 1.
COMMON = dict(Price="99.5", Delivery_time="14.7", Life_nom="20000", alpha_c="0.004", ktc="0", R_25="2",
              L="0.004", RT1="1", RT2="1", CT1="10", CT2="100", Temp_amb="25", Temp_initial="50",
              Temp_max="125", T_max="4", I_rms_max="4", I_rms_nom="2", T_nom="1", T_fric="0", d="0",
              omega_max="6000", omega_nom="3000", J_rotor="0.0001", poles="8")
MOTORS = [
    dict(COMMON, Name="Rotary one", Keyname="ROT1", Type="1", Date="2024-01-11", Info="rotary fixture"),
    dict(COMMON, Name="Linear five", Keyname="LIN5", Type="5", Date="2024-05-15", Info="linear fixture",
         omega_max="2", omega_nom="1", poles="0.032"),
    dict(COMMON, Name="Coil three", Keyname="DC3", Type="3", Date="2024-03-13", Info="moving coil",
         I_rms_nom="0", I_rms_max="", T_fric="0.1"),
]
TEXT_COLUMNS = {"Name", "Keyname", "Date", "Info"}


def write(path, columns, motors):
    rows = [[c[i] for c in columns] for i in range(5)]
    for motor in motors:
        rows.append([motor.get(c[0], "" if c[0] in TEXT_COLUMNS else "1") for c in columns])
    with open(path, "w", newline="") as f:
        for row in rows:
            f.write(",".join(row) + "\r\n")


here = os.path.dirname(os.path.abspath(__file__))
write(os.path.join(here, "sheet_motors.csv"), COLUMNS, MOTORS)
# A header row may not end in empty fields, so the extra columns have units.
extra = [("X%d" % i, "mm", "X%d" % i, "mm", "Extra %d" % i) for i in range(1, 14)]
wide = dict(MOTORS[0], Name="Wide one", Keyname="WIDE", **{"X%d" % i: str(i * 10) for i in range(1, 14)})
write(os.path.join(here, "sheet_motors63.csv"), COLUMNS + extra, [wide])
