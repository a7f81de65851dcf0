# make run   builds VELMO and starts it on the demo bulletin (in a scratch copy)
# make test  builds VELMO and runs every test
# make bench builds (Release, -O3) and runs the benchmark of the extraction runs against their
#            yardsticks (in its own build folder)
# make test-sanitize  runs every test again on a build with AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang++ and runs each for FUZZ_SECONDS
BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all deps build run test bench fuzz install clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The demo runs in a scratch directory, so saving defaults never touches tracked files.
run: build
	@mkdir -p $(BUILD)/demo-run
	@cp -f demo/* $(BUILD)/demo-run/
	cd $(BUILD)/demo-run && exec ../velmo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps.sh --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMO_BENCH=ON -DVELMO_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmo_bench
	$(BENCH_BUILD)/velmo_bench

# make install puts velmo in PREFIX/bin and its manual page in PREFIX/share/man/man1,
# below DESTDIR when it is set (for staging or packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

# The whole test suite on a build that stops at the first memory error or
# undefined behaviour.
SANITIZE_BUILD ?= build-sanitize
.PHONY: test-sanitize
$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_SANITIZE=ON

test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every target under fuzz/ for a bounded time, starting from its seeds in
# fuzz/corpus/<target>/. New inputs gather in the build folder, never in the seeds;
# a crash, hang or leak leaves its input in $(FUZZ_BUILD)/crashes/.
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
	        -artifact_prefix=$(FUZZ_BUILD)/crashes/$$target- -print_final_stats=1; \
	done
