# The two commands of the README, `make demo` and `make test`, do the whole
# set-up on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
# make fuzz: seconds per target, targets run at once, targets (empty: all)
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 2
FUZZ_TARGETS ?=
# make tsan: the test programs built and the CTest labels run (a regular expression)
TSAN_TARGETS ?= foundation_tests engine_tests engine_kernel_tests engine_solvers_tests model_tests host_tests \
  shared_gui_tests scene_tests plot_tests scene_plot_tests scene_plot_host_tests xmlrpc_tests \
  platform_base_tests platform_kits_tests platform_drawing_tests platform_windows_tests platform_gl_tests \
  hollin_tests zandor_tool_tests support_tests multirun_tests scripting_tests cosimulation_tests linear_tests \
  animation_tests legacy_animation_tests
TSAN_LABELS  ?= ^(foundation|engine|model|host|scene|plot|xmlrpc|platform|tools|support|scripting|cosimulation|multirun|linear|animation|legacy_animation)$$
# Tests left out of it (a regular expression of test names; empty: none).
TSAN_EXCLUDE ?=
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test demo asan fuzz fuzz-build tsan clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The suite, then the fuzz configuration: its targets built as `make fuzz`
# builds them and each run once over its kept corpus.
test: deps
	$(MAKE) build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 600
	$(MAKE) fuzz-build
	fuzz/run-fuzz $(FUZZ_BUILD) 0 $(JOBS)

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

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 900

# Builds the fuzz targets with clang and libFuzzer and runs each for
# FUZZ_SECONDS; fails on any finding (see fuzz/README.md).
fuzz: deps
	$(MAKE) fuzz-build
	fuzz/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# ThreadSanitizer run of the tests of threaded code, built with clang so that
# the OpenMP loops run on LLVM's OpenMP run time, whose Archer tool tells the
# sanitizer about the run time's barriers and locks. Its shadow memory needs
# the narrower address randomisation of older kernels: where the kernel
# randomises more than 28 bits, the tests run with randomisation off.
TSAN_RUN = $(shell test "$$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 && \
             command -v setarch >/dev/null && echo "setarch $$(uname -m) -R")
# Archer lives beside LLVM's OpenMP run time, in the folder of clang's own libraries.
TSAN_ARCHER = $(shell realpath -m "$$(dirname "$$(readlink -f "$$(command -v clang++)")")/../lib/libarcher.so")
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRA_TSAN=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
	  OMP_TOOL_LIBRARIES=$(TSAN_ARCHER) \
	  $(TSAN_RUN) ctest -j $(JOBS) --output-on-failure --timeout 900 -L '$(TSAN_LABELS)' $(if $(TSAN_EXCLUDE),-E '$(TSAN_EXCLUDE)')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)
