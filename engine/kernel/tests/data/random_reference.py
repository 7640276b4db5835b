#!/usr/bin/python3
"""Reference numbers for the random-number instruction tests.

Run with Debian's python3; the numbers it prints are stored in
RandomInstructions_test.cpp. Integer arithmetic is exact here, so the
generator's recurrences are computed directly (no Schrage splitting).

  - the minimal standard recurrence x' = 16807 x mod (2^31 - 1) after
    10 000 steps from 1 (its published check value is 1043618065);
  - the shuffled uniform deviates of a generator seeded with 1 and with 12345
    (32-entry shuffle table filled after 8 warm-up steps);
  - the polar normal deviates drawn from the seed-1 uniform sequence;
  - the C run time's rand() sequence (multiplier 214013, increment 2531011,
    bits 16-30) from seed 5, as amplitude 1 outputs 2 (r / 32767 - 0.5).
"""
import math

M = 2147483647
A = 16807


def minimal_standard(state):
    return (A * state) % M


def uniforms(seed, count):
    state = max(abs(seed), 1)
    table = [0] * 32
    for j in range(39, -1, -1):
        state = minimal_standard(state)
        if j < 32:
            table[j] = state
    out = table[0]
    values = []
    for _ in range(count):
        state = minimal_standard(state)
        j = out // 67108864
        out = table[j]
        table[j] = state
        u = out * 4.656612875245797e-10
        values.append(min(u, 0.99999988))
    return values


def normals(seed, count):
    source = iter(uniforms(seed, 1000))
    values = []
    while len(values) < count:
        while True:
            a = 2.0 * next(source) - 1.0
            b = 2.0 * next(source) - 1.0
            r = a * a + b * b
            if 0.0 < r < 1.0:
                break
        f = math.sqrt(-2.0 * math.log(r) / r)
        values += [b * f, a * f]
    return values[:count]


def crt_rand(seed, count):
    state = seed & 0xFFFFFFFF
    values = []
    for _ in range(count):
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        values.append((state >> 16) & 0x7FFF)
    return values


x = 1
for _ in range(10000):
    x = minimal_standard(x)
print("minimal standard after 10000 steps:", x)
print("uniform seed 1:", ", ".join("%.17g" % v for v in uniforms(1, 6)))
print("uniform seed 12345:", ", ".join("%.17g" % v for v in uniforms(12345, 6)))
print("normal seed 1:", ", ".join("%.17g" % v for v in normals(1, 4)))
print("rand seed 5 as outputs:", ", ".join("%.17g" % (2 * (r / 32767.0 - 0.5)) for r in crt_rand(5, 4)))
