# make run   builds VELMO and starts it on the demo bulletin (in a scratch copy)
# make test  builds VELMO and runs every test
# make bench builds and runs the benchmark of the extraction runs (in its own build folder)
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
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_BENCH=ON -DVELMO_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmo_bench
	$(BENCH_BUILD)/velmo_bench

# make install puts velmo in PREFIX/bin and its manual page in PREFIX/share/man/man1,
# below DESTDIR when it is set (for staging or packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
