# Entry points. `make test` from a fresh clone installs what is missing, builds
# everything and runs every test; `make demo` runs the main job.
BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=
CONFIGURE  = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
             -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake $(CMAKE_ARGS)

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
# libFuzzer keeps what it finds in the build folder; the project's seeds stay as they are.
FUZZ_TARGETS = $(notdir $(wildcard tests/fuzz/corpus/*))

.PHONY: all setup configure build test demo bench fuzz clean

all: build

setup:
	@tools/setup

$(BUILD)/build.ninja: CMakeLists.txt
	$(CONFIGURE)

configure: setup
	$(CONFIGURE)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The main job: the flight with the MCP panel, MCPR19 and a display client beside
# it (tests/demo/run_demo.sh, which ctest runs too, as demo.main_job).
demo: build
	@tests/demo/run_demo.sh $(BUILD) $(BUILD)/demo

# Every benchmark to its end; a benchmark that fails fails the target. CI passes
# BENCH_ARGS=--benchmark_min_time=0.01 to run each once, briefly.
BENCH_ARGS ?=
bench: build
	@for b in $(BUILD)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  "$$b" $(BENCH_ARGS) || { echo "bench: $$b failed" >&2; exit 1; }; \
	done

fuzz:
	@tools/setup fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i386.cmake -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DFUZZ=ON $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/fuzz-corpus/$$t $(FUZZ_BUILD)/fuzz-crashes; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/fuzz-crashes/$$t- \
	    $(FUZZ_BUILD)/fuzz-corpus/$$t tests/fuzz/corpus/$$t; \
	done

clean:
	rm -rf $(BUILD)
