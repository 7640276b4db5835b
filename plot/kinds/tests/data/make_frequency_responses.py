#!/usr/bin/python3
"""Writes the frequency responses and stability figures that the Bode,
Nyquist and Nichols plot tests draw (frequency_responses.txt).

Made with Debian's python3-scipy and python3-numpy:
  - the responses of the open loop L(s) = 1 / (s (s + 1) (s + 2)) and of the
    second-order system H(s) = 1 / (s^2 + 2 zeta s + 1), zeta = 0.3, at 121
    logarithmically spaced frequencies from 0.01 to 100 rad/s, with
    scipy.signal.freqresp; the phase unwrapped with numpy.unwrap;
  - the gain margin (as a factor) at the phase crossover and the phase
    margin at the gain crossover of L, found with scipy.optimize.brentq on
    the exact response; the stability (modulus) margin min |1 + L(jw)| with
    scipy.optimize.minimize_scalar;
  - the resonance peak of H (largest |H|, its phase and frequency).

Rows: a name and its numbers.
  loop w gain_db phase_deg real imag
  second w gain phase_deg
  loop_margins gm w_pc gain_db_at_pc pm w_gc phase_deg_at_gc real_at_gc imag_at_gc
  loop_stability mm w_mm phase_deg_at_mm gain_db_at_mm real imag
  second_peak peak phase_deg w
Run it again with /usr/bin/python3 make_frequency_responses.py.
"""
import numpy as np
from scipy import optimize, signal

loop = signal.lti([1], [1, 3, 2, 0])
zeta = 0.3
second = signal.lti([1], [1, 2 * zeta, 1])
w = np.logspace(-2, 2, 121)


def response(system, w):
    _, h = signal.freqresp(system, w)
    return h


def L(x):
    return response(loop, [x])[0]


lines = []
h = response(loop, w)
phase = np.degrees(np.unwrap(np.angle(h)))
for wi, hi, pi in zip(w, h, phase):
    lines.append("loop %.17g %.17g %.17g %.17g %.17g" % (wi, 20 * np.log10(abs(hi)), pi, hi.real, hi.imag))
h2 = response(second, w)
phase2 = np.degrees(np.unwrap(np.angle(h2)))
for wi, hi, pi in zip(w, h2, phase2):
    lines.append("second %.17g %.17g %.17g" % (wi, abs(hi), pi))

# Phase crossover: the imaginary part of L changes sign where the phase is -180.
w_pc = optimize.brentq(lambda x: L(x).imag, 0.5, 5.0, xtol=1e-15)
gm = 1 / abs(L(w_pc))
w_gc = optimize.brentq(lambda x: abs(L(x)) - 1, 0.1, 5.0, xtol=1e-15)
lgc = L(w_gc)
phase_gc = np.degrees(np.angle(lgc))
if phase_gc > 0:
    phase_gc -= 360
pm = 180 + phase_gc
lines.append("loop_margins %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g"
             % (gm, w_pc, 20 * np.log10(abs(L(w_pc))), pm, w_gc, phase_gc, lgc.real, lgc.imag))

res = optimize.minimize_scalar(lambda lx: abs(1 + L(10 ** lx)), bounds=(-1, 1), method="bounded",
                               options={"xatol": 1e-12})
w_mm = 10 ** res.x
lmm = L(w_mm)
phase_mm = np.degrees(np.angle(lmm))
if phase_mm > 0:
    phase_mm -= 360
lines.append("loop_stability %.17g %.17g %.17g %.17g %.17g %.17g"
             % (abs(1 + lmm), w_mm, phase_mm, 20 * np.log10(abs(lmm)), lmm.real, lmm.imag))

k = int(np.argmax(abs(h2)))
lines.append("second_peak %.17g %.17g %.17g" % (abs(h2[k]), phase2[k], w[k]))

with open("frequency_responses.txt", "w") as out:
    out.write("\n".join(lines) + "\n")
