#!/usr/bin/python3
"""Computes the reference sequences of the uniform and normal generators.

Writes sequences.txt beside this script: for each case one line
"<kind> <srand seed> <count>" followed by <count> values, one a line, printed
with 17 significant digits. The generators are seeded with 0, so the start
value is the first platform::Rand() after SRand(<srand seed>).
"""
import math
import os

M = 2147483647
A = 16807
Q = 127773
R = 2836
NTAB = 32
NDIV = 1 + (M - 1) // NTAB
AM = 4.656612875245797e-10
RNMX = 0.99999988


def crt_rand(seed):
    """The rand()/srand() sequence: state*214013+2531011 mod 2^32, bits 16-30."""
    state = seed & 0xFFFFFFFF
    while True:
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        yield (state >> 16) & 0x7FFF


def step(s):
    k = int(s / Q)  # truncating division, as in C
    s = A * (s - k * Q) - R * k
    if s < 0:
        s += M
    return s


class Random:
    def __init__(self):
        self.iy = 0
        self.iv = [0] * NTAB
        self.state = 0

    def fill(self, s):
        self.state = max(s, 1)
        for j in range(NTAB + 7, -1, -1):
            self.state = step(self.state)
            if j < NTAB:
                self.iv[j] = self.state
        self.iy = self.iv[0]

    def shuffle(self):
        self.state = step(self.state)
        j = self.iy // NDIV
        self.iy = self.iv[j]
        self.iv[j] = self.state

    def uniform(self):
        if self.state <= 0 or self.iy == 0:
            self.fill(-self.state)
        self.shuffle()
        return min(self.iy * AM, RNMX)

    def seed(self, rand):
        self.iy = 0
        self.fill(next(rand))
        self.shuffle()

    def next(self):
        return self.uniform()


class Gauss(Random):
    def __init__(self):
        super().__init__()
        self.has_spare = 0
        self.spare = 0.0

    def pair(self):
        while True:
            p = 2.0 * self.uniform() - 1.0
            q = 2.0 * self.uniform() - 1.0
            r = p * p + q * q
            if r < 1.0 and r != 0.0:
                break
        fac = math.sqrt(-2.0 * math.log(r) / r)
        self.spare = p * fac
        self.has_spare = 1
        return q * fac

    def seed(self, rand):
        self.has_spare = 0
        self.spare = 0.0
        self.state = -next(rand)
        self.pair()

    def next(self):
        if self.has_spare:
            self.has_spare = 0
            return self.spare
        return self.pair()


CASES = [("Random", 1, 40), ("Random", 12345, 40), ("Gauss", 1, 40), ("Gauss", 777, 40)]


def main():
    lines = []
    for kind, srand_seed, count in CASES:
        generator = Random() if kind == "Random" else Gauss()
        generator.seed(crt_rand(srand_seed))
        lines.append(f"{kind} {srand_seed} {count}")
        lines.extend(f"{generator.next():.17g}" for _ in range(count))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sequences.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
