# The statistics of the multiple-run export tests' fixture, made with
# Python's statistics module: python3 multirun_statistics.py > multirun_statistics.txt
import statistics

results = [3.0, 1.0, 1.0, 5.0, 2.5]
k_values = [10.0, 20.0, 30.0, 40.0, 55.0]
for name, values in (("results", results), ("k", k_values)):
    print(f"{name}_mean {statistics.mean(values)!r}")
    print(f"{name}_stdev {statistics.stdev(values)!r}")
