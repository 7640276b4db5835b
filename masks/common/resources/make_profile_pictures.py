#!/usr/bin/python3
"""Pictures of the profile generators' wizards, drawn from the laws' formulas.

Run from this folder: /usr/bin/python3 make_profile_pictures.py
It writes bitmap_<number>.png beside itself (480 x 200 pixels; the finish
flag 212 x 153):

  133 ... 156  the fourteen motion laws: one rise, the position from 0 to 1
               over normalised time (-0.2 ... 1.2), velocity and acceleration
               on a second scale, the shape parameters marked
  130 132 134 139  the motion types Pulse, Continuous Pulse, Intermittent
               Step and Step: x over time 0 ... 10 with the times, the
               period and the stroke marked
  142          the finish flag of the summary page

and, for the cam wizard, cam_bitmap_<number>.png: the sine law with a
sketch of a scotch yoke (150), the Geneva law with a sketch of a Geneva
wheel (152), the crank and rod driving a slider (157), and the motion types
Intermittent Step (134) and Continuous Pulse (132) over the cam angle
0 ... 720 degrees.

Each law is given by its acceleration over the rise (or its position); the
velocity and the position are its integrals, scaled to a rise of 1.
"""
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT, DPI = 480, 200, 100
U = np.linspace(0.0, 1.0, 2001)

plt.rcParams.update({"font.size": 7, "font.family": "DejaVu Sans", "axes.linewidth": 0.6})


def from_acceleration(a):
    """Position, velocity and acceleration of a rise of 1 from its acceleration shape."""
    du = U[1] - U[0]
    v = np.concatenate(([0.0], np.cumsum((a[1:] + a[:-1]) * 0.5 * du)))
    s = np.concatenate(([0.0], np.cumsum((v[1:] + v[:-1]) * 0.5 * du)))
    scale = 1.0 / s[-1]
    return s * scale, v * scale, a * scale


def from_position(s):
    du = U[1] - U[0]
    v = np.gradient(s, du)
    return s, v, np.gradient(v, du)


def pieces(u, parts):
    """A piecewise function: parts is a list of (end, function of u)."""
    out = np.zeros_like(u)
    start = 0.0
    for end, f in parts:
        mask = (u >= start) & (u <= end)
        out[mask] = f(u[mask])
        start = end
    return out


def trapezoidal(cv):
    t = (1.0 - cv) / 2.0
    return from_acceleration(pieces(U, [(t, lambda u: np.ones_like(u)), (1.0 - t, lambda u: 0.0 * u),
                                         (1.0, lambda u: -np.ones_like(u))]))


def partial_cubic(ca, cv):
    # Jerk spans around a constant acceleration, then constant velocity.
    half = (1.0 - cv) / 2.0
    ramp = half * (1.0 - ca) / 2.0

    def rise(u):
        return np.clip(np.minimum(u / ramp, (half - u) / ramp), 0.0, 1.0) if ramp > 0 else np.ones_like(u)

    return from_acceleration(pieces(U, [(half, rise), (1.0 - half, lambda u: 0.0 * u),
                                         (1.0, lambda u: -rise(u - (1.0 - half)))]))


def modified_sine():
    return from_acceleration(pieces(U, [(0.125, lambda u: np.sin(4 * np.pi * u)),
                                         (0.875, lambda u: np.cos(4 * np.pi / 3 * (u - 0.125))),
                                         (1.0, lambda u: -np.sin(4 * np.pi * (1 - u)))]))


def modified_trapezoidal():
    return from_acceleration(pieces(U, [(0.125, lambda u: np.sin(4 * np.pi * u)), (0.375, lambda u: 1 + 0 * u),
                                         (0.625, lambda u: np.cos(4 * np.pi * (u - 0.375))),
                                         (0.875, lambda u: -1 + 0 * u),
                                         (1.0, lambda u: -np.sin(4 * np.pi * (1 - u)))]))


def modified_sine_constant_velocity(alpha, n):
    # A modified sine lobe of width n / 2 at each end, the velocity constant between.
    w = n / 2.0
    q = alpha / 2.0

    def lobe(u):
        return pieces(u, [(q, lambda x: np.sin(np.pi / 2 * x / q)),
                          (w, lambda x: np.cos(np.pi / 2 * (x - q) / (w - q)))])

    return from_acceleration(pieces(U, [(w, lobe), (1 - w, lambda u: 0 * u), (1.0, lambda u: -lobe(1 - u))]))


def geneva(slots=4):
    half = np.pi / 2 - np.pi / slots
    phi = -half + 2 * half * U
    r = np.sin(np.pi / slots)
    theta = np.arctan2(r * np.sin(phi), 1 - r * np.cos(phi))
    return from_position((theta - theta[0]) / (theta[-1] - theta[0]))


LAWS = {
    138: ("Ramp", lambda: (U.copy(), np.ones_like(U), None), {}),
    140: ("Trapezoidal", lambda: trapezoidal(0.0), {}),
    155: ("Partial Trapezoidal", lambda: trapezoidal(0.3), {"CV": (0.35, 0.65)}),
    152: ("Geneva Mechanism", geneva, {}),
    150: ("Sine", lambda: from_position((1 - np.cos(np.pi * U)) / 2), {}),
    156: ("Cubic", lambda: partial_cubic(0.0, 0.0), {}),
    154: ("Partial Cubic", lambda: partial_cubic(0.4, 0.3), {"CA": (0.14, 0.21), "CV": (0.35, 0.65)}),
    133: ("Cycloidal", lambda: from_position(U - np.sin(2 * np.pi * U) / (2 * np.pi)), {}),
    135: ("Standard Modified Sine", modified_sine, {}),
    137: ("Modified Trapezoidal", modified_trapezoidal, {}),
    136: ("Modified Sine with Constant Velocity (MSC50)", lambda: modified_sine_constant_velocity(0.125, 0.5), {}),
    151: ("General Modified Sine with Constant Velocity (MSC%)",
          lambda: modified_sine_constant_velocity(0.1, 0.3), {"alpha": (0.0, 0.05), "n": (0.0, 0.15)}),
    149: ("3-4-5 Polynomial", lambda: from_position(10 * U**3 - 15 * U**4 + 6 * U**5), {}),
    147: ("1-3-5-7-9 Polynomial",
          lambda: from_position(126 * U**5 - 420 * U**6 + 540 * U**7 - 315 * U**8 + 70 * U**9), {"BB": 0.1, "BM": 0.5}),
}


def save(figure, number, prefix="bitmap"):
    path = os.path.join(HERE, "%s_%d.png" % (prefix, number))
    figure.savefig(path, dpi=DPI, metadata={"Software": None})
    plt.close(figure)


def law_picture(number, title, shape, marks, sketch=None, prefix="bitmap"):
    s, v, a = shape()
    figure = plt.figure(figsize=(WIDTH / DPI, HEIGHT / DPI))
    axes = figure.add_axes([0.08, 0.17, 0.80, 0.70])
    axes.set_title(title, fontsize=8)
    x = np.concatenate(([-0.2, 0.0], U, [1.0, 1.2]))
    axes.plot(x, np.concatenate(([0, 0], s, [1, 1])), color="tab:blue", label="position")
    axes.set_xlim(-0.2, 1.2)
    axes.set_ylim(-0.1, 1.15)
    axes.set_xlabel("u = (t - start_time) / rise time", labelpad=1)
    axes.set_ylabel("position", labelpad=1)
    second = axes.twinx()
    second.plot(x, np.concatenate(([0, 0], v, [0, 0])), color="tab:green", label="velocity")
    if a is not None:
        second.plot(x, np.concatenate(([0, 0], a, [0, 0])), color="tab:red", label="acceleration", linewidth=0.8)
    top = max(np.max(np.abs(v)), np.max(np.abs(a)) if a is not None else 0) * 1.1
    second.set_ylim(-top, top)
    second.set_ylabel("velocity, acceleration", labelpad=1)
    for name, where in marks.items():
        if isinstance(where, tuple):
            axes.annotate("", xy=(where[0], 1.05), xytext=(where[1], 1.05),
                          arrowprops={"arrowstyle": "<->", "linewidth": 0.6})
            axes.text((where[0] + where[1]) / 2, 1.08, name, ha="center", fontsize=7)
        else:
            i = int(where * (len(U) - 1))
            second.annotate(name, xy=(U[i], a[i]), xytext=(U[i] + 0.08, a[i] + top * 0.25), fontsize=7,
                            arrowprops={"arrowstyle": "->", "linewidth": 0.6})
    lines = axes.get_lines() + second.get_lines()
    axes.legend(lines, [line.get_label() for line in lines], loc="upper left", fontsize=6, frameon=False)
    if sketch:
        sketch(figure.add_axes([0.66, 0.22, 0.2, 0.34]))
    save(figure, number, prefix)


def rise(t, start, stop, height):
    u = np.clip((t - start) / (stop - start), 0, 1)
    return height * (u - np.sin(2 * np.pi * u) / (2 * np.pi))


MOTIONS = {
    139: ("Step", lambda t: rise(t, 1, 2, 1), False, False),
    130: ("Pulse", lambda t: rise(t, 1, 2, 1) - rise(t, 3, 4, 1), True, False),
    134: ("Intermittent Step", lambda t: rise(t, 1, 2, 1) + rise(t, 6, 7, 1), False, True),
    132: ("Continuous Pulse", lambda t: rise(t, 1, 2, 1) - rise(t, 3, 4, 1) + rise(t, 6, 7, 1) - rise(t, 8, 9, 1),
          True, True),
}


def motion_picture(number, title, x, pulse, periodic, unit="time", times=None, span=10.0, scale=1.0,
                   prefix="bitmap"):
    t = np.linspace(0, 10, 2001)
    figure = plt.figure(figsize=(WIDTH / DPI, HEIGHT / DPI))
    axes = figure.add_axes([0.07, 0.17, 0.90, 0.70])
    axes.set_title(title, fontsize=8)
    axes.plot(t * scale, x(t), color="tab:blue")
    axes.set_xlim(0, span)
    axes.set_ylim(-0.1, 2.4 if periodic and not pulse else 1.5)
    axes.set_xlabel(unit, labelpad=1)
    axes.set_ylabel("x", labelpad=1)
    names = times or ["start_time", "stop_time", "return_time", "end_time"]
    marks = [(1, names[0]), (2, names[1])] + ([(3, names[2]), (4, names[3])] if pulse else [])
    for when, name in marks:
        axes.axvline(when * scale, color="grey", linewidth=0.5, linestyle=":")
        axes.annotate(name, xy=(when * scale, 0),
                      xytext=((when + 0.1) * scale, -0.05 + 0.12 * (marks.index((when, name)) % 2)), fontsize=6)
    if periodic:
        level = 1.3 if pulse else 2.25
        axes.annotate("", xy=(0, level), xytext=(5 * scale, level), arrowprops={"arrowstyle": "<->", "linewidth": 0.6})
        axes.text(2.5 * scale, level + 0.04, "period" if scale == 1.0 else "360 deg", ha="center", fontsize=6)
    axes.annotate("", xy=(2.5 * scale, 0), xytext=(2.5 * scale, 1), arrowprops={"arrowstyle": "<->", "linewidth": 0.6})
    axes.text(2.6 * scale, 0.5, "stroke", fontsize=6)
    save(figure, number, prefix)


def flag_picture(number):
    figure = plt.figure(figsize=(2.12, 1.53))
    axes = figure.add_axes([0, 0, 1, 1])
    axes.set_xlim(0, 212)
    axes.set_ylim(0, 153)
    axes.axis("off")
    axes.add_patch(plt.Rectangle((30, 10), 5, 135, color="saddlebrown"))
    for row in range(5):
        for column in range(8):
            colour = "black" if (row + column) % 2 == 0 else "white"
            wave = 4 * np.sin(column / 2.0)
            axes.add_patch(plt.Rectangle((35 + 18 * column, 140 - 14 * (row + 1) + wave), 18, 14, facecolor=colour,
                                         edgecolor="black", linewidth=0.3))
    save(figure, number)


def scotch_yoke(axes):
    axes.set_xlim(-1.6, 1.6)
    axes.set_ylim(-1.3, 1.3)
    axes.set_aspect("equal")
    axes.axis("off")
    angle = np.pi / 4
    axes.add_patch(plt.Circle((0, 0), 1, fill=False, linewidth=0.6))
    pin = (np.cos(angle), np.sin(angle))
    axes.plot([0, pin[0]], [0, pin[1]], color="black", linewidth=0.8)
    axes.add_patch(plt.Rectangle((pin[0] - 0.08, -1.2), 0.16, 2.4, fill=False, linewidth=0.8))
    axes.plot([pin[0], 1.55], [0, 0], color="black", linewidth=1.2)
    axes.add_patch(plt.Circle(pin, 0.07, color="black"))


def geneva_wheel(axes):
    axes.set_xlim(-1.3, 2.3)
    axes.set_ylim(-1.3, 1.3)
    axes.set_aspect("equal")
    axes.axis("off")
    axes.add_patch(plt.Circle((0, 0), 1, fill=False, linewidth=0.6))
    for k in range(4):
        phi = k * np.pi / 2 + np.pi / 4
        axes.plot([0.45 * np.cos(phi), np.cos(phi)], [0.45 * np.sin(phi), np.sin(phi)], color="black", linewidth=1.4)
    axes.add_patch(plt.Circle((1.41, 0), 0.75, fill=False, linewidth=0.6, linestyle=":"))
    axes.plot([1.41, 0.9], [0, 0.5], color="black", linewidth=0.8)
    axes.add_patch(plt.Circle((0.9, 0.5), 0.07, color="black"))


def crank_rod_picture(number, prefix):
    crank, rod = 0.5, 1.0
    figure = plt.figure(figsize=(WIDTH / DPI, HEIGHT / DPI))
    axes = figure.add_axes([0.02, 0.02, 0.96, 0.84])
    axes.set_title("Crank-Rod (crank length lc < rod length lr)", fontsize=8)
    axes.set_xlim(-0.8, 2.4)
    axes.set_ylim(-0.65, 0.65)
    axes.set_aspect("equal")
    axes.axis("off")
    angle = np.pi / 3
    pin = np.array([crank * np.cos(angle), crank * np.sin(angle)])
    slider = pin[0] + np.sqrt(rod**2 - pin[1] ** 2)
    axes.add_patch(plt.Circle((0, 0), crank, fill=False, linewidth=0.5, linestyle=":"))
    axes.plot([0, pin[0]], [0, pin[1]], color="tab:blue", linewidth=2)
    axes.plot([pin[0], slider], [pin[1], 0], color="tab:green", linewidth=2)
    axes.add_patch(plt.Rectangle((slider - 0.12, -0.08), 0.24, 0.16, facecolor="lightgrey", edgecolor="black"))
    axes.plot([-0.7, 2.3], [-0.1, -0.1], color="black", linewidth=0.6)
    axes.add_patch(plt.Circle((0, 0), 0.04, color="black"))
    axes.add_patch(plt.Circle(pin, 0.04, color="black"))
    axes.text(pin[0] / 2 - 0.15, pin[1] / 2 + 0.05, "lc", fontsize=8)
    axes.text((pin[0] + slider) / 2, pin[1] / 2 + 0.08, "lr", fontsize=8)
    axes.annotate("x", xy=(slider + 0.35, 0), xytext=(slider + 0.15, 0), fontsize=8,
                  arrowprops={"arrowstyle": "->", "linewidth": 0.8})
    axes.text(0.1, -0.3, "psi", fontsize=8)
    save(figure, number, prefix)


CAM_TIMES = ["start_angle", "stop_angle", "return_angle", "end_angle"]


def main():
    for number, (title, shape, marks) in LAWS.items():
        law_picture(number, title, shape, marks)
    for number, (title, x, pulse, periodic) in MOTIONS.items():
        motion_picture(number, title, x, pulse, periodic)
    flag_picture(142)
    title, shape, marks = LAWS[150]
    law_picture(150, title, shape, marks, sketch=scotch_yoke, prefix="cam_bitmap")
    title, shape, marks = LAWS[152]
    law_picture(152, title, shape, marks, sketch=geneva_wheel, prefix="cam_bitmap")
    crank_rod_picture(157, "cam_bitmap")
    cam = {"unit": "phi {deg}", "times": CAM_TIMES, "span": 720.0, "scale": 72.0, "prefix": "cam_bitmap"}
    motion_picture(134, "Intermittent Step", MOTIONS[134][1], False, True, **cam)
    motion_picture(132, "Continuous Pulse", MOTIONS[132][1], True, True, **cam)


if __name__ == "__main__":
    main()
