# make run   builds the program alone (in build-run/) and starts it on the demo bulletin
#            (in a scratch copy), installing only what building and running need
# make test  builds VELMO and its tests (in build/) and runs every test
# make screens  remakes the colour pictures of doc/screens/ from the real program
# make bench builds (Release, -O3) and runs the benchmark of the extraction runs against their
#            yardsticks (in its own build folder)
# make test-sanitize  runs every test again on a build with AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang++ and runs each for FUZZ_SECONDS
BUILD ?= build
BENCH_BUILD ?= build-bench
RUN_BUILD ?= build-run
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all deps deps-run build build-program run test bench fuzz install screens clean

all: build

deps:
	@scripts/install-deps.sh --test

deps-run:
	@scripts/install-deps.sh --run

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, in a build folder of its own without the test suite, so a first
# run needs neither GoogleTest nor the time to compile the tests.
$(RUN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TESTS=OFF

build-program: deps-run $(RUN_BUILD)/CMakeCache.txt
	cmake --build $(RUN_BUILD) -j $(JOBS) --target velmo

# The demo runs in a scratch directory, so saving defaults never touches tracked files.
run: build-program
	@mkdir -p $(RUN_BUILD)/demo-run
	@cp -f demo/* $(RUN_BUILD)/demo-run/
	cd $(RUN_BUILD)/demo-run && exec ../velmo

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

bench:
	@scripts/install-deps.sh --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMO_BENCH=ON -DVELMO_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmo_bench
	$(BENCH_BUILD)/velmo_bench

# make install puts velmo in PREFIX/bin and its manual page in PREFIX/share/man/man1,
# below DESTDIR when it is set (for staging or packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The pictures of the README, from the program as make run builds it.
screens: build-program
	@scripts/install-deps.sh --screens
	scripts/capture-screens.sh $(RUN_BUILD)/velmo doc/screens

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

# The whole test suite on a build that stops at the first memory error or
# undefined behaviour.
SANITIZE_BUILD ?= build-sanitize
.PHONY: test-sanitize
$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_SANITIZE=ON

test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Every target under fuzz/ for a bounded time, starting from its seeds in
# fuzz/corpus/<target>/. New inputs gather in the build folder, never in the seeds;
# a crash, hang or leak leaves its input in $(FUZZ_BUILD)/crashes/. A target's own
# libFuzzer options (a tighter memory limit) stand in fuzz/<target>.options.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp)))
fuzz:
	@scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DVELMO_FUZZ=ON -DVELMO_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/crashes
	@set -e; for target in $(FUZZ_TARGETS); do \
	    echo "== $$target for $(FUZZ_SECONDS) s"; \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$target; \
	    $(FUZZ_BUILD)/fuzz/$$target $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target \
	        -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        $$(cat fuzz/$$target.options 2>/dev/null) \
	        -artifact_prefix=$(FUZZ_BUILD)/crashes/$$target- -print_final_stats=1; \
	done
