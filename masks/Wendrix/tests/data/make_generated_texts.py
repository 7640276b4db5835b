#!/usr/bin/python3
"""Golden texts of the motion-profile generator's submodel.

Run from this folder: python3 make_generated_texts.py
It writes generated/law_<code>.txt (the fourteen laws), generated/motion_<type>.txt
(the four motion types) and generated/default_texts.txt, with LF line ends.

The laws are the fragments of the model language below, each with its form:
"parts" (one chain per output under its comment), "chain" (one chain whose
branches hold every output's line) or "ramp". This script lays the chains
out itself: "if <test> then" one tab deeper per test, the branch one tab
deeper than its test, "else" at the test's depth, the last branch one tab
below the last test and the "end;" lines back out to one tab.

A file holds sections, each a line "@@ <name>" followed by its text:

  law_<code>.txt     ports <pva>      the type text up to " parameters"
                     shape            the law's parameter lines
                     declarations     the law's hidden variables
                     equations <pva>  the law's constants and equations
  motion_<t>.txt     parameters       the time parameter lines
                     variables <pva> <e>   " variables" and the motion's variables
                     time <pva>       the time handling equations
                     events           the event equations
                     icon <w>         the icon text
  default_texts.txt  type, implementation, icon of the default description

<pva> names the outputs asked for in a law file and the outputs the model
gets (never the acceleration for the ramp) in a motion file: "p", "v", "a"
or "-" in their places; <e> and <w> are 0 or 1 (events, wizard). The values
are those the tests set: stroke 1.5, start 0.25, stop 1.75, return 2.5,
end 3.125, period 4.5, CV 0.3, CA 0.15, n 0.35, alpha 0.1, BB 12.5, BM -7.
"""
import itertools
import os

LAWS = {
    0: {  # Ramp
        "form": 'ramp',
        "declarations": [],
        "constants": [],
        "leading": ('fu = u;', None, None),
        "chain": [
            ('u == 0', None, 'dfu = 0;', None),
            ('u == 1', None, 'dfu = 0;', None),
            (None, None, 'dfu = 1;', None),
        ],
    },
    1: {  # Trapezoidal
        "form": 'chain',
        "declarations": [],
        "constants": [],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u <= 0.5', 'fu = 2 * u * u;', 'dfu = 4 * u;', 'd2fu = 4;'),
            ('u < 1', 'fu = 4 * u - 2 * u * u - 1;', 'dfu = 4 * ( 1 - u );', 'd2fu = -4;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    2: {  # PartialTrapezoidal
        "form": 'parts',
        "declarations": ['real hidden a_max;', 'real hidden CV_2;'],
        "constants": ['CV_2 = CV/2;', 'a_max = 4/(1-CV^2);'],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u <= 0.5 - CV/2', 'fu = a_max*u*u/2;', 'dfu = a_max * u;', 'd2fu = a_max;'),
            ('u < 0.5 + CV/2', 'fu = a_max*(1 - 2*CV + CV^2)/8  + a_max*(0.5 - CV_2)*(u - 0.5 + CV_2);', 'dfu = a_max*(0.5 - CV_2);', 'd2fu = 0;'),
            ('u < 1', 'fu = a_max * ( u - u^2/2 - CV_2^2 - 0.25);', 'dfu = a_max*(1 - u);', 'd2fu = -a_max;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    3: {  # GenevaMechanism
        "form": 'parts',
        "declarations": ['real hidden pi;', 'real hidden pi2;', 'real hidden pi4;', 'real hidden sqrt2;'],
        "constants": ['sqrt2 =  sqrt(2);', 'pi = 3.14159265358979323846;', 'pi2 = pi/2;', 'pi4 = pi/4;'],
        "leading": None,
        "chain": [
            ('u <= 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u < 1', 'fu =( 2/pi ) * arctan (  sin(u*pi2 - pi4) / ( sqrt2 - cos(u*pi2 - pi4)  ) ) + 0.5;', 'dfu = ( sqrt2*cos(u*pi2 -pi4 ) -1 )/( 3 - 2*sqrt(2)*cos(u*pi2 - pi4 ));', 'd2fu = ( -pi2*sqrt2*sin(u*pi/2 - pi/4) ) / ( 9 - 12*sqrt2*cos(u*pi/2 - pi/4) + 8*(cos(u*pi/2 - pi/4)^2) ) ;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    4: {  # Sine
        "form": 'parts',
        "declarations": ['real hidden pi;'],
        "constants": ['pi = 3.14159265358979323846;'],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u == 1', 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
            (None, 'fu = 0.5 - cos (pi * u) / 2;', 'dfu = pi * sin (pi * u ) / 2;', 'd2fu = pi^2 * cos ( pi * u ) / 2;'),
        ],
    },
    5: {  # Cubic
        "form": 'parts',
        "declarations": [],
        "constants": [],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u <= 0.25', 'fu = 16*u^3/3;', 'dfu = 16*u^2;', 'd2fu = 32*u;'),
            ('u <= 0.75', 'fu = 1/6 -2*u + 8*u^2 - 16*u^3/3;', 'dfu = -2 + 16*u - 16*u^2;', 'd2fu = 16 - 32*u;'),
            ('u <= 1', 'fu = -13/3 +16*u - 16*u^2 + 16*u^3/3;', 'dfu = 16 - 32*u + 16*u^2;', 'd2fu = -32 + 32*u;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    6: {  # PartialCubic
        "form": 'parts',
        "declarations": ['real hidden CY;', 'real hidden a_max;', 'real hidden H,dH,d2H;'],
        "constants": ['CY = (0.25 - CA/2 - CV/4);', 'a_max = 8/(1+2*CA + 2*CA*CV-CV^2);'],
        "leading": ('fu  = H*a_max/CY;', 'dfu = dH*a_max/CY;', 'd2fu = d2H*a_max/CY;'),
        "chain": [
            ('u == 0', 'H = 0;', 'dH = 0;', 'd2H = 0;'),
            ('u <= CY', 'H = u^3/6;', 'dH = 0.5*u^2;', 'd2H = u;'),
            ('u <= CY + CA', 'H = CY^3/6 - u*CY^2/2 +u^2*CY/2;', 'dH = -CY^2/2 + u*CY;', 'd2H = CY;'),
            ('u <= 2*CY+CA', 'H =  (CY + CA)^3/6+CY^3/6 + (-CY*CA - CA^2/2 - CY^2)*u + (2*CY+CA)*u^2/2 - u^3/6;', 'dH = -CY*CA - CA^2/2 - CY^2 + (2*CY+CA)*u - u^2/2;', 'd2H = 2*CY+CA-u;'),
            ('u <= 2*CY+CA+CV', 'H =  -(2*CY+CA)^2*CY/2+ (2*CY+CA)*CY^2/2 + (CY*CA + CY^2)*u ;', 'dH = CY*CA+CY^2;', 'd2H = 0;'),
            ('u <= 3*CY+CA+CV', 'H = (2*CY+CA+CV)^3/6 - CY^3- 3*CY^2*CA/2 - CY*CA^2/2 + (CY*CA+ CY^2 - (CV+CA+2*CY)^2/2)*u + (CV+CA+2*CY)*u^2/2 - u^3/6;', 'dH = CY*CA+ CY^2 - (CV+CA+2*CY)^2/2 + (CV+CA+2*CY)*u - u^2/2;', 'd2H = CV+CA+2*CY-u;'),
            ('u <= 3*CY+2*CA+CV', 'H = 2*(3*CY+CA+CV)*CY^2 - (3*CY+CA+CV)^2*CY + (3*CY+CA+CV)*CY*CV - 7/6*CY^3 - CY*CV^2/2 - 3*CV*CY^2/2 + (CY^2/2 + (3*CY+2*CA+CV)*CY)*u - CY*u^2/2;', 'dH = CY^2/2 + (3*CY+2*CA+CV)*CY - CY*u;', 'd2H = -CY;'),
            ('u < 1', 'H = -CV/2 - CA - 15*CY/8 + 1/3+CY*CA/4 + CY*CA*CV/4 - CY*CV^2/8  +  (CV+2*CA+4*CY - 0.5)*u  - (CV+2*CA+4*CY)*u^2/2 + u^3/6;', 'dH = (CV+2*CA+4*CY - 0.5) - (CV+2*CA+4*CY)*u + u^2/2;', 'd2H = u - CV-2*CA-4*CY;'),
            (None, 'H = CY*(1+2*CA+2*CA*CV-CV^2)/8;', 'dH = 0;', 'd2H = 0;'),
        ],
    },
    7: {  # Cycloidal
        "form": 'chain',
        "declarations": ['real hidden two_pi;'],
        "constants": ['two_pi = 6.283185307179586;'],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u == 1', 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
            (None, 'fu = (u - ( sin ( two_pi * u ) ) / two_pi );', 'dfu = ( 1 - cos ( two_pi * u ) );', 'd2fu = two_pi * sin ( two_pi * u );'),
        ],
    },
    8: {  # ModSine
        "form": 'chain',
        "declarations": ['real hidden pi;', 'real hidden four_pi;', 'real hidden two_pi2;', 'real hidden A;'],
        "constants": ['pi = 3.14159265358979323846;', 'four_pi = 12.56637061435917;', 'two_pi2 = 2 * pi * pi;', 'A = 4 * pi * pi / ( 4 + pi );'],
        "leading": None,
        "chain": [
            ('(u < 0.125)', 'fu = A * ( 1 / four_pi ) * ( u - ( 1 / four_pi ) * sin ( four_pi * u ) );', 'dfu = A * ( (1-cos(4*pi*u))/(4*pi) );', 'd2fu = A * sin( 4*pi*u ) ;'),
            ('(u < 0.875)', 'fu = A * ( -9/(8*two_pi2) * cos ( (four_pi/3)*(u - 0.125 )) + u / four_pi + 1/two_pi2 );', 'dfu = A * ( (3*sin( 4*pi*(u-0.125)/3 ) + 1)/(4*pi) );', 'd2fu = A * cos( 4*pi*(u-0.125)/3 );'),
            ('(u < 1)', 'fu = A * ( 0.006332573978 * cos ( u * four_pi - 10.99557429 ) + u / four_pi + 0.101321183 );', 'dfu = A * ( (1 - sin( 4*pi*(u-0.875) ))/(4*pi) );', 'd2fu =  - A * cos( 4*pi*(u-0.875) );'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    9: {  # ModTrapezoidal
        "form": 'chain',
        "declarations": ['real hidden pi;', 'real hidden four_pi;', 'real hidden A;'],
        "constants": ['pi = 3.14159265358979323846;', 'four_pi = 12.56637061435917;', 'A = (8 * pi / (2 + pi));'],
        "leading": None,
        "chain": [
            ('(u < 0.125)', 'fu = A * ((u - sin(four_pi * u) / four_pi) / four_pi);', 'dfu = A * ((1 - cos(4 * pi * u)) / (4 * pi));', 'd2fu = A * sin(4 * pi * u);'),
            ('(u < 0.375)', 'fu = A * ((u * u) / 2 - 0.04542252 * u + 0.001479926023);', 'dfu = A * (u + (1 / pi - 1 / 2) / 4);', 'd2fu = A;'),
            ('(u < 0.625)', 'fu = A * (-0.006332573978 * cos(four_pi * u - 4.71238898) + 0.329577471 * u - 0.0625);', 'dfu = A * ((sin(4 * pi * (u - 0.375))) / (4 * pi) + (1 + 1 / pi) / 4);', 'd2fu = A * cos(4 * pi * (u - 0.375));'),
            ('(u < 0.875)', 'fu = A * (-u * u / 2 + 0.954577471 * u - 0.25147992);', 'dfu = A * (-u + (7 + 2 / pi) / 8);', 'd2fu = -A;'),
            ('(u < 1)', 'fu = A * (0.006332573978 * cos(four_pi * u - 10.99557429) + 0.079577471 * u + 0.125);', 'dfu = A * ((-sin(4 * pi * (u - 0.875)) + 1) / (4 * pi));', 'd2fu = -A * cos(4 * pi * (u - 0.875));'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    10: {  # ModSineConstVelocity
        "form": 'chain',
        "declarations": ['real hidden pi;', 'real hidden six_pi;', 'real hidden A;'],
        "constants": ['pi = 3.14159265358979323846;', 'six_pi = 18.849555921538759;', 'A = 18*pi/(3+pi);'],
        "leading": None,
        "chain": [
            ('(u < (1/12))', 'fu = (A/six_pi)*(u - sin(six_pi*u)/six_pi);', 'dfu = (A/six_pi)*(1-cos(six_pi*u));', 'd2fu = A*sin(six_pi*u);'),
            ('(u < 0.25)', 'fu = (A/2)*(u*u/2 - (1/(six_pi*six_pi))*cos(six_pi*u - pi/2) ) + A*u/six_pi - A*u/24 + A/576 - A/(pi*pi*72);', 'dfu = (A/2)*( u + (1/six_pi)*sin(six_pi*u - pi/2) ) + A/six_pi - A/24;', 'd2fu = A/2 + A/2*cos(six_pi*u - pi/2);'),
            ('(u < 0.75)', 'fu = A*u/six_pi + A*u/12 - A/72;', 'dfu = A/six_pi + A/12;', 'd2fu = 0;'),
            ('(u < (11/12))', 'fu = -(A/2)*( (1/(six_pi*six_pi))*cos(six_pi*u - pi*4.5) + u*u/2 ) + A*u/six_pi + A*u*11/24 + A/(pi*pi*72) - A*89/576;', 'dfu = (A/2)*( (1/six_pi)*sin(six_pi*u - pi*4.5) - u ) + A/six_pi + A*11/24;', 'd2fu = -A/2 + A/2*cos(six_pi*u - pi*4.5);'),
            (None, 'fu = (A/six_pi)*(u - (1/six_pi)*sin(six_pi*u) ) + A/18;', 'dfu = (A/six_pi)*(1-cos(six_pi*u));', 'd2fu = A*sin(six_pi*u);'),
        ],
    },
    11: {  # GenModSineConstVelocity
        "form": 'parts',
        "declarations": ['real hidden pi;', 'real hidden A,B;', 'real hidden new_n;'],
        "constants": ['pi = 3.14159265358979323846;', 'B = 2 * alpha / pi;', 'new_n = n / alpha;', 'A = pi*pi/(  2*alpha*(  4*alpha*new_n*(new_n-2) + pi*new_n*(1 - 2*alpha*(new_n-1))  )  );'],
        "leading": None,
        "chain": [
            ('(u < alpha )', 'fu = A*B*(u - B*sin(u/B) );', 'dfu = A*B*( 1 - cos(u/B));', 'd2fu = A*sin(u/B);'),
            ('(u < new_n*alpha)', 'fu = A*B*( u - ((new_n-1)^2)*B*cos( (u - alpha)/(B*(new_n-1)) ) + (B*new_n*(new_n-2)) );', 'dfu = A*B*( 1 + (new_n-1)*sin( (u - alpha)/(B*(new_n-1)) ) );', 'd2fu = A*cos((u - alpha)/(B*(new_n-1)));'),
            ('(u < (1-new_n*alpha))', 'fu = A*B*new_n*( u + alpha*( 1 + 2*(new_n-2)/pi - new_n ) );', 'dfu = A*B*new_n;', 'd2fu = 0;'),
            ('(u < (1-alpha))', 'fu = A*B*( u + ((new_n-1)^2)*B*cos( (u - (1-alpha))/(B*(new_n-1)) ) + (new_n-1+2*new_n*alpha*(1+(new_n-2)/pi - new_n)) );', 'dfu = A*B*( 1 - (new_n-1)*sin( (u - (1-alpha))/(B*(new_n-1)) ) );', 'd2fu = -A*cos((u - (1-alpha))/(B*(new_n-1)));'),
            (None, 'fu = A*B*(u - B*sin((u-1)/B) + 2*B*new_n*(new_n-2) + (new_n-1)*(1-2*new_n*alpha));', 'dfu = A*B*( 1 - cos((u-1)/B));', 'd2fu = A*sin((u-1)/B);'),
        ],
    },
    12: {  # 345Polynomial
        "form": 'parts',
        "declarations": [],
        "constants": [],
        "leading": None,
        "chain": [
            ('u == 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u < 1', 'fu = 10*u^3 - 15*u^4 + 6*u^5;', 'dfu = 30*u^2 - 60*u^3 + 30*u^4;', 'd2fu = 60*u - 180*u^2 + 120*u^3;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
    13: {  # 13579Polynomial
        "form": 'parts',
        "declarations": ['real hidden TT;', 'real hidden a1,a3,a5,a7,a9;'],
        "constants": ['a1 = (-BB - 8*BM + 1260)/768;', 'a3 = BM/6;', 'a5 = (BB - 8*BM - 252)/8;', 'a7 = (-2*BB + 8*BM + 360)/3;', 'a9 = (3*BB - 8*BM - 420)/3;', 'TT = u - 0.5;'],
        "leading": None,
        "chain": [
            ('u <= 0', 'fu = 0;', 'dfu = 0;', 'd2fu = 0;'),
            ('u < 1', 'fu =0.5 + a1*TT + a3*TT^3 + a5*TT^5 + a7*TT^7 + a9*TT^9;', 'dfu = a1 + 3*a3*TT^2 + 5*a5*TT^4 + 7*a7*TT^6 + 9*a9*TT^8;', 'd2fu = 6*a3*TT + 20*a5*TT^3 + 42*a7*TT^5 + 72*a9*TT^7;'),
            (None, 'fu = 1;', 'dfu = 0;', 'd2fu = 0;'),
        ],
    },
}

VALUES = {"stroke": 1.5, "start_time": 0.25, "stop_time": 1.75, "return_time": 2.5, "end_time": 3.125,
          "period": 4.5, "CV": 0.3, "CA": 0.15, "n": 0.35, "alpha": 0.1, "BB": 12.5, "BM": -7.0}
SHAPES = {2: ["CV"], 6: ["CV", "CA"], 11: ["n", "alpha"], 13: ["BB", "BM"]}
MOTION_TIMES = {0: ["start_time", "stop_time"],
                1: ["start_time", "stop_time", "return_time", "end_time"],
                2: ["start_time", "stop_time", "period"],
                3: ["start_time", "stop_time", "return_time", "end_time", "period"]}
T = "\t"


def flags_name(p, v, a):
    return ("p" if p else "-") + ("v" if v else "-") + ("a" if a else "-")


def chain(entries, columns):
    """The chain's lines; columns: indices 1 (position) 2 (velocity) 3 (acceleration)."""
    tests = entries[:-1]
    lines = []
    for depth, entry in enumerate(tests, start=1):
        lines.append(T * depth + "if " + entry[0] + " then")
        lines += [T * (depth + 1) + entry[c] for c in columns if entry[c] is not None]
        lines.append(T * depth + "else")
    lines += [T * (len(tests) + 1) + entries[-1][c] for c in columns if entries[-1][c] is not None]
    lines += [T * depth + "end;" for depth in range(len(tests), 0, -1)]
    return lines


def law_equations(code, p, v, a):
    law = LAWS[code]
    a = a and code != 0
    columns = [c for c, on in ((1, p), (2, v), (3, a)) if on]
    lines = []
    if law["form"] == "parts":
        if law["constants"]:
            lines += [T + c for c in law["constants"]] + [""]
        for column, comment in ((1, "// position part"), (2, "// velocity part"), (3, "// acceleration part")):
            if column in columns:
                lines.append(T + comment)
                if law["leading"] and law["leading"][column - 1]:
                    lines.append(T + law["leading"][column - 1])
                lines += chain(law["chain"], [column]) + [""]
    elif law["form"] == "chain":
        lines += [T + c for c in law["constants"]] + chain(law["chain"], columns)
    else:
        if p:
            lines.append(T + law["leading"][0])
        if v:
            lines += chain(law["chain"], [2])
    return lines


def ports(code, p, v, a):
    a = a and code != 0
    lines = ["type 'Wendrix'", " ports"]
    lines += ["  signal out %s;" % name for name, on in (("x", p), ("v", v), ("a", a)) if on]
    return lines + [" parameters"]


def parameter_lines(names):
    return [" real %s = %.13g;" % (name, VALUES[name]) for name in names]


def variables(motion, p, v, a, events):
    lines = [" variables", "  real hidden u;"]
    lines += ["  real hidden %s;" % name for name, on in (("fu", p), ("dfu", v), ("d2fu", a)) if on]
    lines.append("  real hidden rise_time;")
    if motion in (1, 3):
        lines.append("  real hidden fall_time;")
    if motion in (2, 3):
        lines.append("  real hidden modtime;")
    if motion == 2:
        lines.append("  real hidden modamp;")
    if events:
        lines.append("  boolean hidden evt1, evt2;")
        if motion in (1, 3):
            lines.append("  boolean hidden evt3, evt4;")
    return lines


def outputs(indent, p, v, a, position="fu", fall=False):
    lines = []
    if p:
        lines.append(indent + "x = stroke * " + ("(1 - fu)" if fall else position) + ";")
    if v:
        lines.append(indent + ("v = -dfu *  stroke / fall_time;" if fall else "v = dfu *  stroke / rise_time;"))
    if a:
        lines.append(indent + ("a = -d2fu *  stroke / fall_time^2;" if fall else "a = d2fu *  stroke / rise_time^2;"))
    return lines


def u_of_rise(time):
    return [T + "if %s < start_time then" % time, T * 2 + "u = 0;", T + "else",
            T * 2 + "if %s < stop_time then" % time, T * 3 + "u = ( %s - start_time ) / rise_time;" % time,
            T * 2 + "else", T * 3 + "u = 1;", T * 2 + "end;", T + "end;"]


def u_of_pulse(time):
    return [T + "if %s < start_time then" % time, T * 2 + "u = 0;", T + "else",
            T * 2 + "if %s < stop_time then" % time, T * 3 + "u = ( %s - start_time ) / rise_time;" % time,
            T * 2 + "else", T * 3 + "if %s < return_time then" % time, T * 4 + "u = 1;", T * 3 + "else",
            T * 4 + "if %s < end_time then" % time, T * 5 + "u = ( %s - return_time ) / fall_time;" % time,
            T * 4 + "else", T * 5 + "u = 1;", T * 4 + "end;", T * 3 + "end;", T * 2 + "end;", T + "end;"]


def pulse_outputs(time, p, v, a):
    return ([T + "if %s < return_time then" % time] + outputs(T * 2, p, v, a) + [T + "else"] +
            outputs(T * 2, p, v, a, fall=True) + [T + "end;"])


def time_handling(motion, p, v, a):
    rise = T + "rise_time = (stop_time - start_time);"
    fall = T + "fall_time = (end_time - return_time);"
    if motion == 0:
        return [rise] + outputs(T, p, v, a) + u_of_rise("time")
    if motion == 1:
        return [rise, fall] + pulse_outputs("time", p, v, a) + [""] + u_of_pulse("time")
    if motion == 2:
        return ([rise] + outputs(T, p, v, a, position="(modamp + fu)") +
                [T + "modamp = trunc(time/period);", T + "modtime = time mod period;"] + u_of_rise("modtime"))
    return [rise, fall, T + "modtime = time mod period;"] + pulse_outputs("modtime", p, v, a) + u_of_pulse("modtime")


def events(motion):
    times = MOTION_TIMES[motion][:4]
    if motion in (0, 1):
        return [T + "evt%d = timeevent(%s);" % (i + 1, t) for i, t in enumerate(times)]
    return [T + "evt%d = frequencyevent(period, %s);" % (i + 1, t) for i, t in enumerate(t for t in times if t != "period")]


BADGE = [T + "rectangle 0 0 30 30 color -1;",
         T + "line 20.621327066196 4.284598180332 22.592747861227 4.051245024411 color 16711680;",
         T + "line 21.791858163248 2.251101176637 23.763278958281 2.017727699187 color 16711680;",
         T + "line 24.117876465154 4.180455851675 26.08929726019 4.005425743587 color 16711680;",
         T + "line 23.735741590656 5.336985639074 26.50805197183 16.025129214939 color 5855577 width 2;"]
SKETCHES = {
    1: "line 5.25 22.25 8.5 22.25 13.5 9.25 18.0 9.25 23.25 22.25 27.25 22.0 color 16711680;",
    2: "line 4.75 22.25 8.25 22.0 10.0 17.75 13.25 17.5 15.5 13.25 19.25 13.25 21.0 8.75 25.25 9.0 color 16711680;",
    3: "line 4.5 22.25 8.75 9.75 12.25 9.75 14.25 22.25 18.5 22.0 20.75 9.75 24.5 9.75 27.5 22.0 color 16711680;",
}


def icon(motion, wizard):
    if motion == 0:
        lines = [" icon bg", "  figures", "   rectangle 0 0 30 30 fill 15132390;",
                 "   line 18 11.25 24.4 11.25 color 16711680;", "   line 2.7 22.5 27.3 22.5;",
                 "   line 5.3 21.556 9.62 21.56 18.12 10.88 color 16711680;", "   line 4.8 7.5 4.8 24.6;"]
    else:
        lines = [" icon bg", "  figures", T + "rectangle 0 0 30 30 fill 15132390;", T + "line 2.7 22.5 27.3 22.5;",
                 T + "line 4.8 7.5 4.8 24.6;", T + SKETCHES[motion]]
    return lines + (BADGE if wizard else []) + [" end;"]


def text(lines):
    return "".join(line + "\n" for line in lines)


def write(path, sections):
    with open(path, "w", newline="\n") as out:
        for name, lines in sections:
            out.write("@@ " + name + "\n" + text(lines))


def main():
    FLAGS = list(itertools.product((1, 0), repeat=3))
    os.makedirs("generated", exist_ok=True)
    for code in LAWS:
        sections = [("ports " + flags_name(*f), ports(code, *f)) for f in FLAGS]
        sections.append(("shape", parameter_lines(SHAPES.get(code, []))))
        sections.append(("declarations", ["  " + d for d in LAWS[code]["declarations"]]))
        sections += [("equations " + flags_name(*f), law_equations(code, *f)) for f in FLAGS]
        write("generated/law_%d.txt" % code, sections)
    for motion in MOTION_TIMES:
        sections = [("parameters", parameter_lines(["stroke"] + MOTION_TIMES[motion]))]
        sections += [("variables %s %d" % (flags_name(*f), e), variables(motion, *f, e)) for f in FLAGS for e in (1, 0)]
        sections += [("time " + flags_name(*f), time_handling(motion, *f)) for f in FLAGS]
        sections.append(("events", events(motion)))
        sections += [("icon %d" % w, icon(motion, w)) for w in (1, 0)]
        write("generated/motion_%d.txt" % motion, sections)

    # The default description: Step, Cycloidal, every output, the wizard, events.
    BLOCK = ["/*", "MotionType\tStep", "Stroke\t1", "StartTime\t1", "StopTime\t2", "ReturnTime\t3", "EndTime\t4",
             "Period\t5", "CV\t0.2", "CA\t0.2", "n\t3", "alpha\t0.1", "BB\t0", "BM\t0", "ProfileType\tCycloidal",
             "DoOutputPosition\t1", "DoOutputVelocity\t1", "DoOutputAcceleration\t1", "InputChoice\t0",
             "GenerateEvents\t1", "DescriptionEnd", "*/"]
    VALUES.update({"stroke": 1.0, "start_time": 1.0, "stop_time": 2.0})
    write("generated/default_texts.txt", [
        ("type", ports(7, 1, 1, 1) + parameter_lines(["stroke", "start_time", "stop_time"]) + ["end;"]),
        ("implementation", BLOCK + variables(0, 1, 1, 1, 1) + ["  real hidden two_pi;", " equations"] +
         time_handling(0, 1, 1, 1) + events(0) + law_equations(7, 1, 1, 1)),
        ("icon", icon(0, 1)),
    ])


if __name__ == "__main__":
    main()
