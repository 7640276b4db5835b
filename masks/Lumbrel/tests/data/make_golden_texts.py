#!/usr/bin/python3
"""Golden submodel texts of the motion profiles in profiles.txt.

Run from this folder: python3 make_golden_texts.py

For every profile it writes golden/<name>.type (the type text with the
element's ports) and golden/<name>.impl (the implementation text). The
implementation text is made here on its own: the model template
(../../src/ProfileTemplate.txt, CR LF turned into LF) has its conditional
blocks resolved and its placeholders replaced by this script's own resolver,
and the region selection chain, the region cases, the run-time inputs and the
time events are written by this script's own writers. Numbers are written
with "%.15g", region numbers and counts with "%d". The files are written with
LF line ends, as the library hands the texts out."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "..", "src", "ProfileTemplate.txt")

# The run-time input of the laws with parameters: name and array size.
PARAMETER_INPUTS = {
    "ProfilePartialTrapezoidal": ("dllInputPartialTrapezoidal", 1),
    "ProfilePartialCubic": ("dllInputPartialCubic", 2),
    "ProfileGeneralModifiedSineWithConstantVelocity": ("dllInputGeneralModifiedSineWithConstantVelocity", 2),
    "ProfilePolynomial13579": ("dllInputPolynomial13579", 2),
}

DEFAULTS = {
    "useExternalInput": 0, "externalInputName": "", "useOnOff": 0, "useReset": 0,
    "useProfileCounter": 0, "useReadySignal": 0, "usePosition": 1, "positionName": "position",
    "useVelocity": 1, "velocityName": "velocity", "useAcceleration": 1,
    "accelerationName": "acceleration", "repetition": 0, "repeatCount": 1,
    "generateTimeEvents": 0, "writeHeading": 1,
}
NAMES = {"externalInputName", "positionName", "velocityName", "accelerationName"}


def g(x):
    return "%.15g" % x


def read_profiles(path):
    profiles = []
    current = None
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "profile":
            current = {"name": words[1], "settings": dict(DEFAULTS), "regions": []}
        elif words[0] == "end":
            profiles.append(current)
            current = None
        elif words[0] == "region":
            t0, t1, y0, y1 = (float(w) for w in words[2:6])
            params = [float(w) for w in words[6:]]
            current["regions"].append({"law": words[1], "t0": t0, "t1": t1, "y0": y0, "y1": y1,
                                       "params": params})
        else:
            value = words[1] if words[0] in NAMES else int(words[1])
            current["settings"][words[0]] = value
    return profiles


def input_of(region):
    """Name, array size and expression of a region's run-time input."""
    if region["law"] in PARAMETER_INPUTS:
        name, count = PARAMETER_INPUTS[region["law"]]
        expression = "[normalizedRegionTime" + "".join("; " + g(v) for v in region["params"]) + "]"
        return name, "[%d]" % (count + 1), expression
    return "dllInput", "", "normalizedRegionTime"


def type_text(s):
    out = "type 'Wendrix'\n ports\n"
    if s["useOnOff"]:
        out += "\tsignal real in OnOff;\n"
    if s["useReset"]:
        out += "\tsignal real in Reset;\n"
    if s["useExternalInput"]:
        out += "\tsignal real in " + s["externalInputName"] + ";\n"
    if s["useProfileCounter"]:
        out += "\tsignal integer out ProfileCounter;\n"
    if s["useReadySignal"]:
        out += "\tsignal real out Ready;\n"
    for flag, name in (("usePosition", "positionName"), ("useVelocity", "velocityName"),
                       ("useAcceleration", "accelerationName")):
        if s[flag]:
            out += "\tsignal real out " + s[name] + ";\n"
    return out + "end;\n"


def selection_code(regions):
    n = len(regions)
    out = ""
    level = 3
    # modTime runs from 0 over one period: times from the profile's start.
    start = regions[0]["t0"] if regions else 0.0
    for k, r in enumerate(regions, 1):
        t0, t1 = r["t0"] - start, r["t1"] - start
        d = r["t1"] - r["t0"]
        if k < n:
            out += "\t" * level + "if modTime < " + g(t1) + " then\n"
            level += 1
        out += "\t" * level + "region = %d;\n" % k
        if t0 != 0 and d != 1:
            expression = "( modTime - " + g(t0) + ") / " + g(d)
        elif t0 != 0:
            expression = "modTime - " + g(t0)
        elif d != 1:
            expression = "modTime / " + g(d)
        else:
            expression = "modTime"
        out += "\t" * level + "normalizedRegionTime = " + expression + ";\n"
        if k < n:
            out += "\t" * (level - 1) + "else\n"
    # The if lines stand at 3 ... n + 1 tabs; their ends close innermost first.
    for tabs in range(n + 1, 2, -1):
        out += "\t" * tabs + "end;\n"
    return out


def case_code(regions):
    cases = []
    for k, r in enumerate(regions, 1):
        name, _, expression = input_of(r)
        cases.append("\t\t\t\tcase %d do\n" % k
                     + "\t\t\t\t\t" + name + " = " + expression + ";\n"
                     + "\t\t\t\t\tdllOutput = dll('Caddel.dll', '" + r["law"] + "', " + name + ");\n"
                     + "\n"
                     + "\t\t\t\t\tlocalStrokeOffset = " + g(r["y0"]) + ";\n"
                     + "\t\t\t\t\tstroke = " + g(r["y1"] - r["y0"]) + ";\n"
                     + "\t\t\t\t\tduration = " + g(r["t1"] - r["t0"]) + ";\n")
    return "\n".join(cases)


def dll_inputs(regions):
    kept = []
    for r in regions:
        name, size, _ = input_of(r)
        if name not in [k[0] for k in kept]:
            kept.append((name, size))
    declarations = "".join("\treal hidden " + name + size + ";\n" for name, size in kept)
    initializations = "".join("\t" + name + " = 0.0;\n" for name, _ in kept)
    return declarations, initializations


def time_events(s, regions):
    declarations = "".join("\tboolean change%d;\n" % k for k in range(1, len(regions) + 1))
    initializations = "".join("\t\t\tchange%d = false;\n" % k for k in range(1, len(regions) + 1))
    code = ""
    start = regions[0]["t0"] if regions else 0.0
    for k, r in enumerate(regions, 1):
        if s["useOnOff"] or s["useReset"]:
            code += "\t\t\tchange%d = frequencyevent(period, offsetTime + %s);\n" % (k, g(r["t0"] - start))
        else:
            code += "\t\t\tchange%d = frequencyevent(period, %s);\n" % (k, g(r["t0"] - start))
    return declarations, initializations, code


def keywords(profile):
    s, regions = profile["settings"], profile["regions"]
    period = regions[-1]["t1"] - regions[0]["t0"] if regions else 0.0
    stroke = regions[-1]["y1"] - regions[0]["y0"] if regions else 0.0
    start = regions[0]["y0"] if regions else 0.0
    declarations, initializations = dll_inputs(regions)
    kw = {
        "TOTAL_PERIOD": g(period), "TOTAL_STROKE": g(stroke), "START_LEVEL": g(start),
        "PROFILE_NAME": s["positionName"], "FIRST_DER_NAME": s["velocityName"],
        "SECOND_DER_NAME": s["accelerationName"],
        "REFERENCE_NAME": s["externalInputName"] if s["useExternalInput"] else "time",
        "DLL_INPUTVAR_DECLARATIONS": declarations, "DLL_INPUTVAR_INITIALIZATIONS": initializations,
        "DETERMINE_REGION_CODE": selection_code(regions), "REGION_CASE_CODE": case_code(regions),
    }
    if s["generateTimeEvents"]:
        d, i, c = time_events(s, regions)
        kw.update({"USE_TIME_EVENTS": "TRUE", "EVENT_VAR_DECLARATIONS": d,
                   "EVENT_VAR_INITIALIZATIONS": i, "TIME_EVENT_CODE": c})
    for name, flag in (("RESET", "useReset"), ("STARTSTOP", "useOnOff"),
                       ("PROFILECOUNTER", "useProfileCounter"), ("READYSIGNAL", "useReadySignal"),
                       ("FU", "usePosition"), ("DFU", "useVelocity"), ("D2FU", "useAcceleration")):
        if s[flag]:
            kw[name] = "TRUE"
    if s["repetition"] == 1:
        kw["CONTINUOUS"] = "TRUE"
    else:
        kw["REPEAT_NUMBER"] = "%d" % s["repeatCount"] if s["repetition"] == 2 else "1"
    return kw


def split_arguments(text):
    """The two arguments of OR(a,b), split at the comma outside parentheses."""
    depth = 0
    for i, c in enumerate(text):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == "," and depth == 0:
            return text[:i], text[i + 1:]
    raise ValueError("no second argument in " + text)


def holds(condition, kw):
    condition = condition.strip()
    if condition.startswith("NOT(") and condition.endswith(")"):
        return not holds(condition[4:-1], kw)
    if condition.startswith("OR(") and condition.endswith(")"):
        a, b = split_arguments(condition[3:-1])
        return holds(a, kw) or holds(b, kw)
    return condition in kw and kw[condition].lower() not in ("false", "0")


def line_end(text, position):
    """The position after the line break that ends the line holding position."""
    end = text.find("\n", position)
    return len(text) if end < 0 else end + 1


def resolve_blocks(text, kw):
    """Resolves the first outermost block, again and again, until none is left."""
    marker = re.compile(r"%IF%|%ELSE%|%ENDIF%")
    while True:
        start = text.find("%IF%")
        if start < 0:
            return text
        condition = text[start + 5:text.index("%", start + 5)]
        depth = 0
        else_at = None
        for m in marker.finditer(text, start):
            if m.group() == "%IF%":
                depth += 1
            elif m.group() == "%ELSE%" and depth == 1:
                else_at = m.start()
            elif m.group() == "%ENDIF%":
                depth -= 1
                if depth == 0:
                    end_at = m.start()
                    break
        body_start = line_end(text, start)
        if holds(condition, kw):
            kept = text[body_start:else_at if else_at is not None else end_at]
        else:
            kept = text[line_end(text, else_at):end_at] if else_at is not None else ""
        text = text[:start] + kept + text[line_end(text, end_at):]


def implementation_text(profile):
    with open(TEMPLATE, "rb") as f:
        template = f.read().decode("ascii").replace("\r\n", "\n").replace("\r", "\n")
    kw = keywords(profile)
    text = resolve_blocks(template, kw)
    for name, value in kw.items():
        text = text.replace("%" + name + "%", value)
    if profile["settings"]["writeHeading"]:
        text = "// Veltra User Editor\n// Lumbrel.dll\n" + text
    return text


def main():
    out = os.path.join(HERE, "golden")
    os.makedirs(out, exist_ok=True)
    for profile in read_profiles(os.path.join(HERE, "profiles.txt")):
        for ext, text in (("type", type_text(profile["settings"])), ("impl", implementation_text(profile))):
            with open(os.path.join(out, profile["name"] + "." + ext), "w", encoding="utf-8", newline="\n") as f:
                f.write(text)


if __name__ == "__main__":
    main()
