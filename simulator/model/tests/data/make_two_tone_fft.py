#!/usr/bin/python3
"""Writes two_tone_fft.txt, the reference peaks of the FFT analysis command's
test, with Debian's python3-numpy.

The signal "a" is logged at k dt, k = 0 .. 255, dt = 0.01:
  a = 0.3 + 1.2 sin(2 pi 8 k / 256) + 0.4 sin(2 pi 20 k / 256 + 0.5).
The FFT plot's Bode form is |rfft(a - mean(a))| dt at the bins 1 .. 128,
over the frequencies bin / ((N - 1) dt). Its two largest strict local maxima
are written as rows "peak frequency value", the larger first.

Run it again with /usr/bin/python3 make_two_tone_fft.py.
"""
import os

import numpy as np

N, DT = 256, 0.01
k = np.arange(N)
a = 0.3 + 1.2 * np.sin(2 * np.pi * 8 * k / N) + 0.4 * np.sin(2 * np.pi * 20 * k / N + 0.5)
gain = np.abs(np.fft.rfft(a - a.mean()))[1 : N // 2 + 1] * DT
frequency = np.arange(1, N // 2 + 1) / ((N - 1) * DT)
peaks = [i for i in range(1, len(gain) - 1) if gain[i] > gain[i - 1] and gain[i] > gain[i + 1]]
peaks.sort(key=lambda i: -gain[i])
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "two_tone_fft.txt"), "w") as out:
    for i in peaks[:2]:
        out.write("peak %.17g %.17g\n" % (frequency[i], gain[i]))
