# make run   builds the program alone (in build-run/) and starts it on the demo bulletin
#            (in a scratch copy), installing only what building and running need
# make test  builds VELMO and its tests (in build/) and runs every test
# make screens  remakes the colour pictures of doc/screens/ from the real program
# make bench builds (Release, -O3) and runs the benchmark of the extraction runs against their
#            yardsticks (in its own build folder)
# make test-sanitize  runs every test again on a build with AddressSanitizer and UBSan
# make fuzz  builds the libFuzzer targets with clang++ and runs each for FUZZ_SECONDS
# make install  builds the program alone (Release, in build-install/) and installs it in
#            PREFIX, below DESTDIR when set; make uninstall removes what it installed
# make deb   builds the Debian package in build-deb/ (installing the packaging tools)
#
# The Makefile's own builds make every warning an error (VELMO_WERROR); the install and
# the package leave warnings as warnings, since they meet compilers we have not tried.
BUILD ?= build
BENCH_BUILD ?= build-bench
RUN_BUILD ?= build-run
INSTALL_BUILD ?= build-install
DEB_BUILD ?= build-deb
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all deps deps-run deps-deb build build-program run test bench fuzz install uninstall \
    configure-install deb screens clean

all: build

deps:
	@scripts/install-deps.sh --test

deps-run:
	@scripts/install-deps.sh --run

# A build folder made before a change of its settings here is configured again (cmake
# leaves an unchanged cache untouched, hence the touch).
$(BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_WERROR=ON
	@touch $@

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, in a build folder of its own without the test suite, so a first
# run needs neither GoogleTest nor the time to compile the tests.
$(RUN_BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TESTS=OFF -DVELMO_WERROR=ON
	@touch $@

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
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMO_BENCH=ON -DVELMO_TESTS=OFF \
	    -DVELMO_WERROR=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmo velmo_bench
	$(BENCH_BUILD)/velmo_bench

# make install builds the program alone, installing no package and building no test,
# and puts velmo in PREFIX/bin, its manual page in PREFIX/share/man/man1 and its bash
# completion in bash-completion's folder, below DESTDIR when it is set (for staging or
# packaging). The GNUInstallDirs folders may be given as well (CMAKE_INSTALL_BINDIR=...,
# CMAKE_INSTALL_MANDIR=...), and VELMO_BASH_COMPLETION_DIR; each install is configured
# afresh from what this command names, so make uninstall needs the same names.
INSTALL_SETTINGS = $(foreach name,$(filter CMAKE_INSTALL_% VELMO_BASH_COMPLETION_DIR,$(.VARIABLES)), \
    "-D$(name)=$($(name))")
configure-install:
	cmake -S . -B $(INSTALL_BUILD) -U 'CMAKE_INSTALL_*' -U VELMO_BASH_COMPLETION_DIR \
	    -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF "-DCMAKE_INSTALL_PREFIX=$(PREFIX)" \
	    $(INSTALL_SETTINGS)

install: configure-install
	cmake --build $(INSTALL_BUILD) -j $(JOBS) --target velmo
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD)

uninstall: configure-install
	DESTDIR="$(DESTDIR)" cmake --build $(INSTALL_BUILD) --target uninstall

# The Debian package, built from a copy of the sources in DEB_BUILD, where the .deb
# lands (see scripts/build-deb.sh).
deps-deb:
	@scripts/install-deps.sh --deb

deb: deps-deb
	JOBS=$(JOBS) scripts/build-deb.sh $(DEB_BUILD)

# The pictures of the README, from the program as make run builds it.
screens: build-program
	@scripts/install-deps.sh --screens
	scripts/capture-screens.sh $(RUN_BUILD)/velmo doc/screens

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(BENCH_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(INSTALL_BUILD) \
	    $(DEB_BUILD)

# The whole test suite on a build that stops at the first memory error or
# undefined behaviour.
SANITIZE_BUILD ?= build-sanitize
.PHONY: test-sanitize
$(SANITIZE_BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_SANITIZE=ON \
	    -DVELMO_WERROR=ON
	@touch $@

# The install and the package build make their own plain builds, so the sanitizers would
# add nothing to them; they run in make test.
test-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) \
	    -E '^e2e[.](install|package_build)_test$$'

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
	    -DCMAKE_CXX_COMPILER=clang++ -DVELMO_FUZZ=ON -DVELMO_TESTS=OFF -DVELMO_WERROR=ON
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
