# make run      builds tq7conf and starts it as the desktop menu does, in the home folder
# make test     builds everything and runs every test (unit, screen, end to end,
#               package, sanitizers, a bounded fuzzing run)
# make deb      builds the Debian package in $(DEBBUILD)
# make install  installs into /usr/local (PREFIX=...)
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
DEBBUILD   ?= build-deb
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all setup-run setup-package setup-test build build-tests run test test-sanitize fuzz bench deb install clean

all: build

# The run set builds and runs the program; the package set adds what the package's
# build and check need; the test set adds the tools of the tests.
setup-run:
	@./scripts/setup-debian run

setup-package:
	@./scripts/setup-debian package

setup-test:
	@./scripts/setup-debian test

# The configurations are CMakePresets.json's. A fresh build directory leaves the
# tests out (GoogleTest is in the test set); one that has them keeps them.
build: setup-run
	cmake --preset run -B $(BUILD) $$(test -f $(BUILD)/CMakeCache.txt || echo -DTQ7_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS)

build-tests: setup-test
	cmake --preset developer -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd && exec $(abspath $(BUILD))/tq7conf

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitize fuzz

# The tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer: the plain
# ones with leak checks, those on a screen without (the toolkit keeps its allocations).
test-sanitize: setup-test
	cmake --preset sanitize -B $(SANBUILD)
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) -L unit
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) -L 'gui|e2e'

# The line reader under libFuzzer with both sanitizers, for FUZZ_SECONDS.
fuzz: setup-test
	cmake --preset fuzz -B $(FUZZBUILD)
	cmake --build $(FUZZBUILD) -j $(JOBS) --target settingsLineFuzzer
	mkdir -p $(FUZZBUILD)/corpus
	cp tests/fuzz/corpus/* $(FUZZBUILD)/corpus/
	./$(FUZZBUILD)/tests/settingsLineFuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=256 $(FUZZBUILD)/corpus

bench: build-tests
	./bench/startup $(BUILD)

# The package links the distribution's shared libraries; dpkg-shlibdeps (dpkg-dev)
# and file find its dependencies.
deb: setup-package
	cmake --preset package -B $(DEBBUILD)
	cmake --build $(DEBBUILD) -j $(JOBS)
	cd $(DEBBUILD) && cpack -G DEB

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD) $(DEBBUILD)
