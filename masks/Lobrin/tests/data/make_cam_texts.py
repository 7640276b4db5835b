#!/usr/bin/python3
"""Golden texts of the cam-profile generator's submodel.

Run from this folder: python3 make_cam_texts.py
It writes generated/cam_<code>.txt for the fifteen cam laws, with LF line ends.
The velocity chains of the motion-profile generator's laws are taken from its
own golden script (masks/Wendrix/tests/data/make_generated_texts.py); the
cam's layout of each law, its declarations and its own rows (CrankRod, the
cycloidal law with twopi, the modified sine with four_pi) are written here.

A file holds sections, each a line "@@ <name>" followed by its text:

  type <m><o>             the type text
  implementation <m><o>   the implementation text after the settings block
  icon <o>                the icon text

<m> is the motion type (0 IntermittentStep, 1 ContinuousPulse) and <o> the
output kind (t translational, r rotational). The values are those the tests
set: stroke 0.75 (the rod length for CrankRod), crank 0.25, angles 10, 100,
190, 300 degrees, CV 0.3, CA 0.15, n 4 (the ratio: the model's n is 0.4),
alpha 0.1, BB 12.5, BM -7.
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Wendrix", "tests", "data"))
from make_generated_texts import LAWS, chain  # noqa: E402

T = "\t"
# Cam code -> the motion-profile generator's code of the same law.
SHARED = {0: 0, 2: 1, 3: 2, 4: 3, 5: 4, 6: 5, 7: 6, 8: 7, 9: 8, 10: 9, 11: 10, 12: 11, 13: 12, 14: 13}
NAMES = ["Ramp", "CrankRod", "Trapezoidal", "PartialTrapezoidal", "GenevaMechanism", "Sine", "Cubic",
         "PartialCubic", "Cycloidal", "ModSine", "ModTrapezoidal", "ModSineConstVelocity",
         "GenModSineConstVelocity", "345Polynomial", "13579Polynomial"]

DECLARATIONS = {
    1: ["real hidden stroke;"],
    3: ["real hidden a_max;", "real hidden CV_2;"],
    4: ["real hidden pi2;", "real hidden pi4;", "real hidden sqrt2;"],
    7: ["real hidden CY;", "real hidden a_max;", "real hidden H,dH,d2H;"],
    9: ["real hidden four_pi;", "real hidden two_pi2;", "real hidden A;"],
    10: ["real hidden four_pi;", "real hidden A;"],
    11: ["real hidden six_pi;", "real hidden A;"],
    12: ["real hidden A,B;", "real hidden new_n;"],
    14: ["real hidden TT;", "real hidden a1,a3,a5,a7,a9;"],
}

CRANK_ROD = [("u == 0", None, "dfu = 0;", None), ("u == 1", None, "dfu = 0;", None),
             (None, None, "dfu = 0.5*sin(pi*u)*pi*(1.0-cos(pi*u)/sqrt(rod_length^2/(crank_length^2)-sin(pi*u)^2));",
              None)]
CYCLOIDAL = [("u == 0", None, "dfu = 0;", None), ("u == 1", None, "dfu = 0;", None),
             (None, None, "dfu = ( 1 - cos ( twopi * u ) );", None)]
MOD_SINE = [("(u < 0.125)", None, "dfu = A * ( (1-cos(four_pi*u))/four_pi );", None),
            ("(u < 0.875)", None, "dfu = A * ( (3*sin( four_pi*(u-0.125)/3 ) + 1)/four_pi );", None),
            ("(u < 1)", None, "dfu = A * ( (1 - sin( four_pi*(u-0.875) ))/four_pi );", None),
            (None, None, "dfu = 0;", None)]


def velocity(code):
    return chain(LAWS[SHARED[code]]["chain"], [2])


def no_pi(constants):
    return [T + c for c in constants if not c.startswith("pi = ")]


def fragment(code):
    """The law's constants and velocity text, as the cam law table lays them out."""
    law = LAWS.get(SHARED.get(code))
    part = [T + "// velocity part"]
    if code == 0:
        return velocity(0)
    if code == 1:
        return chain(CRANK_ROD, [2]) + [""]
    if code == 2:
        return velocity(2) + [""]
    if code in (3, 14):
        return no_pi(law["constants"]) + [""] + part + velocity(code) + [""]
    if code == 4:
        return [T + "sqrt2 =  sqrt(2);", T + "pi2 = pi/2;", T + "pi4 = pi/4;", ""] + part + velocity(4) + [""]
    if code == 5:
        return [""] + part + velocity(5) + [""]
    if code in (6, 13):
        return part + velocity(code) + [""]
    if code == 7:
        return no_pi(law["constants"]) + [""] + part + [T + "dfu = dH*a_max/CY;"] + velocity(7) + [""]
    if code == 8:
        return chain(CYCLOIDAL, [2]) + [""]
    if code == 9:
        return ([T + "four_pi = 12.56637061435917;", T + "two_pi2 = 2 * pi * pi;", T + "A = 2 * two_pi2 / ( 4 + pi );"]
                + chain(MOD_SINE, [2]) + [""])
    if code == 10:
        return [T + "four_pi = 12.56637061435917;", T + "A = (8 * pi / (2 + pi));"] + velocity(10) + [""]
    if code == 11:
        return [T + "six_pi = 18.849555921538759;", T + "A = 18*pi/(3+pi);"] + velocity(11) + [""]
    # 12: the generalised modified sine
    a_line = [c for c in law["constants"] if c.startswith("A = ")]
    return ([T + "B = 2 * alpha / pi;", T + "new_n = n / alpha;"] + [T + c for c in a_line] + [""] + part +
            velocity(12) + [""])


def type_text(code, motion, translational):
    unit = "{deg}"
    lines = [" type 'Cam-Wizard'", " ports", "  rotation psi in p_in;",
             "  translation psi out p_out;" if translational else "  rotation psi out p_out;",
             " restrictions", "  causality fixed out p_in;", "  causality fixed in p_out;", " parameters"]
    if code == 1:
        lines += [" real crank_length = 0.25 {m};", " real rod_length = 0.75 {m};"]
    else:
        lines.append(" real stroke = 0.75 %s;" % ("{m}" if translational else unit))
    lines += [" real start_angle = 10 %s;" % unit, " real stop_angle = 100 %s;" % unit]
    if motion == 1:
        lines += [" real return_angle = 190 %s;" % unit, " real end_angle = 300 %s;" % unit]
    if code in (3, 7):
        lines.append(" real CV = 0.3;")
    if code == 7:
        lines.append(" real CA = 0.15;")
    if code == 12:
        lines += [" real n = 0.4;", " real alpha = 0.1;"]
    if code == 14:
        lines += [" real BB = 12.5;", " real BM = -7;"]
    return lines + ["end;"]


def implementation(code, motion, translational):
    lines = ["variables", "  real hidden i{magnitude,none};", "  real hidden u;", "  real hidden dfu;",
             "  real real_angle{angle,deg};", "  real angle{angle,deg};", "  real hidden rise_angle{angle,deg};"]
    if motion == 1:
        lines.append("  real hidden fall_angle{angle,deg};")
    lines += ["  " + d for d in DECLARATIONS.get(code, [])]
    lines.append("equations")
    if translational:
        lines += [T + "p_out.v = p_in.omega*i;", T + "p_in.T = p_out.F*i;"]
    else:
        lines += [T + "p_out.omega = p_in.omega*i;", T + "p_in.T = p_out.T*i;"]
    lines += ["", T + "real_angle = (int(p_in.omega));", "    angle = if real_angle > 0 then",
              " " * 12 + "real_angle mod (twopi)", " " * 8 + "else", " " * 12 + "twopi + real_angle mod (twopi)",
              " " * 8 + "end;", T + "rise_angle = (stop_angle - start_angle);"]
    if code == 1:
        lines.append("    stroke = crank_length * 2.0;")
    if motion == 0:
        lines += [T + "// definition u:", T + "i = dfu *  stroke / rise_angle;", "",
                  T + "if angle < start_angle then", T * 2 + "u = 0;", T + "else",
                  T * 2 + "if angle < stop_angle then", T * 3 + "u = ( angle - start_angle ) / rise_angle;",
                  T * 2 + "else", T * 3 + "u = 1;", T * 2 + "end;", T + "end;", ""]
    else:
        lines += [T + "fall_angle = (end_angle - return_angle);", "", T + "if angle < return_angle then",
                  T * 2 + "i = dfu * stroke / rise_angle;", T + "else", T * 2 + "i = -dfu * stroke / fall_angle;",
                  T + "end;", "", T + "// definition u:", T + "if angle < start_angle then", T * 2 + "u = 0;",
                  T + "else", T * 2 + "if angle < stop_angle then",
                  T * 3 + "u = ( angle - start_angle ) / rise_angle;", T * 2 + "else",
                  T * 3 + "if angle < return_angle then", T * 4 + "u = 1;", T * 3 + "else",
                  T * 4 + "if angle < end_angle then", T * 5 + "u = ( end_angle - angle ) / fall_angle;",
                  T * 4 + "else", T * 5 + "u = 1;", T * 4 + "end;", T * 3 + "end;", T * 2 + "end;", T + "end;", ""]
    return lines + fragment(code)


TRANSLATING_FOLLOWER = ["icon bg", "  figures", "   rectangle 45 30 90 60 fill 13421772;", "   line 56 45 30 45;",
                        "   line 79 45 105 45;",
                        "   spline 53.4 54.2 47.8 44.2 56.3 35.8 64.7 44.2 59.1 54.2 both;",
                        "   line 74.5 37 104.5 37 both open;", " end;"]
ROTATIONAL = ["icon bg bottom", "  figures", "   rectangle 180 75 225 105 fill 13421772;", "   line 191 90 165 90;",
              "   line 214 90 240 90;",
              "   spline 188.4 99.2 182.8 89.2 191.3 80.8 199.7 89.2 194.1 99.2 both;",
              "   spline 210.9 99.2 205.3 89.2 213.8 80.8 222.2 89.2 216.6 99.2 both;",
              "   spline 216.6 99.2 222.2 89.2 213.7 80.8 205.3 89.2 210.9 99.2 both;",
              "  terminals", "   p_in 165 90 fixed;", "   p_out 240 90 fixed;", " end;"]
# The mechanism icons as drawn once (their coordinates are this system's own).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "mechanism_icons.txt")) as source:
    MECHANISMS = {}
    current = None
    for raw in source.read().split("\n"):
        if raw.startswith("@@ "):
            current = raw[3:]
            MECHANISMS[current] = []
        elif current is not None and raw:
            MECHANISMS[current].append(raw)


def icon(code, translational):
    if code == 5:
        return MECHANISMS["scotch yoke"]
    if code == 1:
        return MECHANISMS["crank and slider"]
    if code == 4:
        return MECHANISMS["geneva wheel"]
    return TRANSLATING_FOLLOWER if translational else ROTATIONAL


def text(lines):
    return "".join(line + "\n" for line in lines)


def main():
    os.makedirs("generated", exist_ok=True)
    for code in range(15):
        with open("generated/cam_%d.txt" % code, "w", newline="\n") as out:
            for motion in (0, 1):
                for kind, translational in (("t", True), ("r", False)):
                    out.write("@@ type %d%s\n" % (motion, kind) + text(type_text(code, motion, translational)))
                    out.write("@@ implementation %d%s\n" % (motion, kind) +
                              text(implementation(code, motion, translational)))
            for kind, translational in (("t", True), ("r", False)):
                out.write("@@ icon %s\n" % kind + text(icon(code, translational)))


if __name__ == "__main__":
    main()
