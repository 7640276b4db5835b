# The two commands of the README, `make demo` and `make test`, do the whole
# set-up on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
REPLAY_BUILD ?= build-replay
TSAN_BUILD ?= build-tsan
# make fuzz: seconds per target, targets run at once, targets (empty: all)
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 2
FUZZ_TARGETS ?=
# make tsan: the CTest labels run (a regular expression of the labels whose
# tests run code on several threads) and the test programs built (empty: every
# program with tests in those labels and every program their script tests
# run, read from the configured build)
TSAN_LABELS  ?= ^(foundation|engine|model|host|scene|plot|xmlrpc|platform|display|tools|support|scripting|cosimulation|multirun|linear|animation|scene_dialogs|legacy_animation|views|dialogs|properties|faskel|app|runtime|collision|matlab|multibody|veltra-host)$$
TSAN_TARGETS ?=
# Tests left out of it (a regular expression of test names; empty: none):
# the installed copy's test installs every deliverable, which this build,
# made of the listed labels' programs only, does not hold.
TSAN_EXCLUDE ?= ^veltra_host\.installed$$
JOBS       ?= $(shell nproc)
# make test: tests run at once. Many tests spend seconds idle, waiting for a
# lock's or a dialog's time-out that they test; twice as many tests as build
# jobs keep the cores busy meanwhile.
TEST_JOBS  ?= $(shell expr 2 \* $(JOBS))
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-display demo asan fuzz fuzz-build replay-build tsan clean

all: build

deps:
	@scripts/install-deps $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The suite (after a check that no source leans on the precompiled standard
# headers, which the clang builds lack, and the structure check of the tree's
# rules and every area's alone link), then the replay build: the fuzz targets
# built with clang, libFuzzer and the sanitizers as `make fuzz` builds them,
# unoptimised (replay-build), and each run once over its kept corpus.
# Each phase ends with one line of its time (scripts/phase).
test:
	@scripts/phase test set-up scripts/install-deps $(BUILD)
	@scripts/phase test build $(MAKE) --no-print-directory build
	@scripts/phase test header-check scripts/check-std-headers $(BUILD) $(JOBS)
	@scripts/phase test structure-check scripts/check-structure $(BUILD)
	@cd $(BUILD) && $(CURDIR)/scripts/phase test tests ctest -j $(TEST_JOBS) --output-on-failure --timeout 600
	@scripts/phase test replay-build $(MAKE) --no-print-directory replay-build
	@scripts/phase test replays fuzz/run-fuzz $(REPLAY_BUILD) 0 $(JOBS)

# The suite with DISPLAY naming an X server (a private Xvfb through
# xvfb-run): it passes headless, as every test program's main chooses
# headless unless VELTRA_DISPLAY says otherwise.
test-display: build
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
	  ctest -j $(TEST_JOBS) --output-on-failure --timeout 600

# The demo fits on one screen: the build's output goes to a log, each example
# prints a short table and writes its full CSV under $(BUILD)/demo.
demo: deps
	@mkdir -p $(BUILD)
	@echo "Building into $(BUILD) (log: $(BUILD)/build.log) ..."
	@{ $(MAKE) --no-print-directory build; } > $(BUILD)/build.log 2>&1 || { tail -n 40 $(BUILD)/build.log; exit 1; }
	@echo
	@$(BUILD)/bin/veltra-oscillator
	@echo
	@$(BUILD)/bin/veltra-oscillator-model
	@echo
	@$(BUILD)/bin/veltra-bouncing-ball
	@echo
	@$(BUILD)/bin/veltra-methods
	@echo
	@python3 examples/scripting/oscillator_story.py --host $(BUILD)/bin/veltra-host --output $(BUILD)/demo/scripting
	@echo
	@rm -rf $(BUILD)/demo/multibody && mkdir -p $(BUILD)/demo/multibody
	@cp examples/multibody/double_pendulum.gyx $(BUILD)/demo/multibody/
	@echo "Gyrant /Generate double_pendulum.gyx wrote:"
	@$(BUILD)/bin/Gyrant /Generate $(BUILD)/demo/multibody/double_pendulum.gyx | sed 's/^/  /'
	@$(BUILD)/bin/veltra-multibody-demo-check $(BUILD)/demo/multibody/double_pendulum.vmx \
	  multibody/shell/tests/data/e2e/reference.csv

# The leak check treats the dynamic linker's blocks, thread-local blocks of
# loaded libraries among them, as reachable and scans them. The runtime's own
# tracking of those blocks (intercept_tls_get_addr) is off: it guesses a
# block's bounds from the 16 bytes before it when the block starts 16 bytes
# into a page, which for a block of its own heap reads an allocator header
# and gives a range the leak check then faults in ("Tracer caught signal 11"
# at exit, as with the software rasteriser's LLVM in the GL tests).
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	scripts/check-test-run $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --no-tests=error --timeout 900

# Builds the fuzz targets with clang and libFuzzer and runs each for
# FUZZ_SECONDS; fails on any finding (see fuzz/README.md).
fuzz: deps
	$(MAKE) fuzz-build
	fuzz/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# The fuzz targets of `make test`'s replays: as fuzz-build, unoptimised.
replay-build:
	cmake -S . -B $(REPLAY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_FUZZ=ON -DVELTRA_FUZZ_REPLAY=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(REPLAY_BUILD) -j $(JOBS) --target fuzz_targets

# ThreadSanitizer run of the tests of threaded code, built with clang so that
# the OpenMP loops run on LLVM's OpenMP run time, whose Archer tool tells the
# sanitizer about the run time's barriers and locks. It fails when a program
# of its labels did not build or a label has no test (scripts/check-test-run).
# Its shadow memory needs the narrower address randomisation of older kernels:
# where the kernel randomises more than 28 bits, the tests run with
# randomisation off.
TSAN_RUN = $(shell test "$$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 && \
             command -v setarch >/dev/null && echo "setarch $$(uname -m) -R")
# Archer lives beside LLVM's OpenMP run time, in the folder of clang's own libraries.
TSAN_ARCHER = $(shell realpath -m "$$(dirname "$$(readlink -f "$$(command -v clang++)")")/../lib/libarcher.so")
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_TSAN=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target \
	  $(or $(TSAN_TARGETS),$$(scripts/check-test-run --programs $(TSAN_BUILD) '$(TSAN_LABELS)'))
	scripts/check-test-run $(TSAN_BUILD) '$(TSAN_LABELS)'
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
	  OMP_TOOL_LIBRARIES=$(TSAN_ARCHER) \
	  $(TSAN_RUN) ctest -j $(JOBS) --output-on-failure --no-tests=error --timeout 900 -L '$(TSAN_LABELS)' $(if $(TSAN_EXCLUDE),-E '$(TSAN_EXCLUDE)')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(REPLAY_BUILD) $(TSAN_BUILD)
