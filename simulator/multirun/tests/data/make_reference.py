#!/usr/bin/python3
"""Reference values of the multiple-run tests, computed with numpy.

Run from this folder: ./make_reference.py > reference.txt
Each line is a name followed by numbers.

The fake test model computes y(t) = k (1 - exp(-t/T)) + y0 exp(-t/T) at the
output points t = 0, 0.1, ..., 1; the criteria fold e = y - compare value
over those points (the Euler integrals weight each point with the time since
the previous one, the first with t - 0).

The draws, optimisations and curve fits are checked against scipy: the
moments of the uniform and the cut normal distribution (scipy.stats), and
the optima of the fake model's criteria (scipy.optimize).
"""
import numpy as np
from scipy import optimize, stats


def row(name, values):
    print(name, " ".join("%.17g" % v for v in np.atleast_1d(values)))


row("linspace_0_1_5", np.linspace(0.0, 1.0, 5))
row("linspace_1_3_4", np.linspace(1.0, 3.0, 4))
row("logspace_1_100_3", np.logspace(0.0, 2.0, 3))
row("logspace_0.5_40_6", np.logspace(np.log10(0.5), np.log10(40.0), 6))

t = np.linspace(0.0, 1.0, 11)


def output(k, T, y0):
    d = np.exp(-t / T)
    return k * (1.0 - d) + y0 * d


def criteria(k, T, y0, compare):
    e = output(k, T, y0) - compare
    dt = np.diff(np.concatenate(([0.0], t)))
    return [e[-1], np.sum(np.abs(e)), np.sum(e * e), np.sum(np.abs(e) * dt), np.sum(e * e * dt)]


# Criteria 0 to 4 of one run with k 2, T 0.5, y0 1 against 1.5.
row("criteria_k2_T0.5_y01_c1.5", criteria(2.0, 0.5, 1.0, 1.5))
# End values of a joined sweep of k over linspace(1, 3, 4), T 0.5, y0 1.
row("sweep_end_k", [output(k, 0.5, 1.0)[-1] for k in np.linspace(1.0, 3.0, 4)])
# Sum-square criteria of a full-grid sweep of k over linspace(1, 3, 3) and
# T over logspace(0.1, 1, 3) (k changing fastest) against 1.5.
ks = np.linspace(1.0, 3.0, 3)
Ts = np.logspace(-1.0, 0.0, 3)
row("grid_sumsquare", [criteria(k, T, 1.0, 1.5)[2] for T in Ts for k in ks])

# Results 3, 1, 1, 5 with the varied values 10, 20, 30, 40: mean and sample
# deviation of each list.
results = np.array([3.0, 1.0, 1.0, 5.0])
values = np.array([10.0, 20.0, 30.0, 40.0])
row("queries_results", [results.mean(), results.std(ddof=1)])
row("queries_values", [values.mean(), values.std(ddof=1)])

# The engine's decay model x' = -a x, x(0) = 1, run to 1: a sweep of the
# parameter "minus a" over linspace(-1, -0.5, 8), its end values alone and
# chained (each run starting from the end of the one before), and the
# numpy histograms (20 bins) of the end values and the parameter values.
minus_a = np.linspace(-1.0, -0.5, 8)
ends = np.exp(minus_a)
row("decay_minus_a", minus_a)
row("decay_ends", ends)
row("decay_chained", np.cumprod(ends))
row("decay_ends_mean_deviation", [ends.mean(), ends.std(ddof=1)])
row("decay_ends_histogram", np.histogram(ends, bins=20)[0])
row("decay_minus_a_histogram", np.histogram(minus_a, bins=20)[0])


# Moments of 10 000 draws: the mean, the deviation, and the standard errors
# of the sample mean and the sample deviation (from the kurtosis).
def moments(distribution, n=10000):
    mean, var, _, kurtosis = distribution.stats(moments="mvsk")
    sd = np.sqrt(var)
    return [mean, sd, sd / np.sqrt(n), sd * np.sqrt((kurtosis + 2.0) / n) / 2.0]


# Uniform on [1, 3]; normal with mean 2 and deviation 0.8 cut to [1.2, 3.5].
row("draw_uniform_1_3", moments(stats.uniform(loc=1.0, scale=2.0)))
mu, sigma, low, high = 2.0, 0.8, 1.2, 3.5
row("draw_cutnormal_2_0.8_1.2_3.5",
    moments(stats.truncnorm((low - mu) / sigma, (high - mu) / sigma, loc=mu, scale=sigma)))


def sum_square(p, compare):
    k, T = p
    return criteria(k, T, 1.0, compare)[2]


# The optimum of the sum-square criterion against 1.5 over k in [0.5, 3]
# and T in [0.05, 1] (T ends on its lower bound), from k 2, T 0.5.
fit = optimize.minimize(sum_square, [2.0, 0.5], args=(1.5,), method="L-BFGS-B",
                        bounds=[(0.5, 3.0), (0.05, 1.0)], options={"ftol": 1e-15, "gtol": 1e-12})
row("optimum_sumsquare_1.5", [fit.x[0], fit.x[1], fit.fun])
# The largest end value over the same bounds.
best = optimize.minimize(lambda p: -output(p[0], p[1], 1.0)[-1], [2.0, 0.5], method="L-BFGS-B",
                         bounds=[(0.5, 3.0), (0.05, 1.0)])
row("maximum_end_value", [best.x[0], best.x[1], -best.fun])
# A curve fit of k and T to the target curve of k 2.5 and T 0.3.
target = output(2.5, 0.3, 1.0)
curve = optimize.least_squares(lambda p: output(p[0], p[1], 1.0) - target, [2.0, 0.5],
                               bounds=([0.5, 0.05], [4.0, 1.0]), xtol=1e-15, ftol=1e-15)
row("curve_fit_k_T", curve.x)

# Sensitivity runs of k (nominal 2.5, saved 2, 1 %) and T (nominal and saved
# 0.5, 2 %) around the nominal run's values: the sum-square criteria against
# 1.5 of the low and high runs of k, then of T, and the nominal criterion.
runs = [(2.48, 0.5), (2.52, 0.5), (2.5, 0.49), (2.5, 0.51)]
row("sensitivity_sumsquare", [sum_square(p, 1.5) for p in runs] + [sum_square((2.5, 0.5), 1.5)])
