"""The numpy side of the data-file benchmark.

Usage: numpy_files.py <folder> <points> <rounds>
       numpy_files.py <folder> <points> serve

Makes the benchmark's two columns (time t = i / 1000 and y = sin(t) exp(-t / 500), the same
numbers the C++ side computes) and times writing them with numpy.savetxt (tab-separated, 17
significant digits, CR LF line ends: the form closest to the data export's text records) and
with ndarray.tofile (the raw doubles), each round to a new file; and tofile as the data export
replaces a file (a temporary beside the target flushed to the disk, renamed, the folder flushed).
Each of the three writes one untimed file first, then its timed rounds.
Prints one line per round: "savetxt <seconds>", "tofile <seconds>" and "tofile_flushed <seconds>".
With "serve" it prints "ready" once the table is made, then times one tofile to a new file for
each line "tofile" it reads (printing "tofile <seconds>"), so that the caller can take its own
rounds in turn with numpy's, until its input ends.
"""

import os
import sys
import time

import numpy as np


def timed(label, rounds, write, path):
    """Writes one untimed file, then times `rounds` more, each to a new file."""
    write(path)
    os.remove(path)
    for _ in range(rounds):
        start = time.perf_counter()
        write(path)
        print(label, time.perf_counter() - start, flush=True)
        os.remove(path)


def main():
    folder, points = sys.argv[1], int(sys.argv[2])
    t = np.arange(points, dtype=np.float64) / 1000.0
    table = np.column_stack((t, np.sin(t) * np.exp(-t / 500.0)))
    if sys.argv[3] == "serve":
        print("ready", flush=True)
        path = os.path.join(folder, "numpy.bin")
        for line in sys.stdin:
            if line.strip() != "tofile":
                continue
            start = time.perf_counter()
            table.tofile(path)
            print("tofile", time.perf_counter() - start, flush=True)
            os.remove(path)
        return
    rounds = int(sys.argv[3])

    def flushed(path):
        temporary = path + ".tmp"
        with open(temporary, "wb") as out:
            table.tofile(out)
            out.flush()
            os.fsync(out.fileno())
        os.rename(temporary, path)
        directory = os.open(folder, os.O_RDONLY)
        os.fsync(directory)
        os.close(directory)

    # Each form in rounds of its own after one untimed file, as the C++ side
    # does: after the seconds of savetxt, the next 16 MB write can take five
    # times as long as one after a write of its own kind.
    timed("savetxt", rounds, lambda path: np.savetxt(path, table, fmt="%.17g", delimiter="\t", newline="\r\n"),
          os.path.join(folder, "numpy.txt"))
    timed("tofile", rounds, table.tofile, os.path.join(folder, "numpy.bin"))
    timed("tofile_flushed", rounds, flushed, os.path.join(folder, "numpy.bin"))


if __name__ == "__main__":
    main()
