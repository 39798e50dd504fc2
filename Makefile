# make run   builds tq7conf and starts it in this directory
# make test  builds everything and runs every test (unit, screen, end to end,
#            sanitizers, a bounded fuzzing run)
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test test-sanitize fuzz bench install clean

all: build

setup:
	@./scripts/setup-debian

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tq7conf

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitize fuzz

# The tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer: the plain
# ones with leak checks, those on a screen without (the toolkit keeps its allocations).
test-sanitize: setup
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTQ7_SANITIZE=ON
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) -L unit
	ASAN_OPTIONS=detect_leaks=0 ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) -L 'gui|e2e'

# The line reader under libFuzzer with both sanitizers, for FUZZ_SECONDS.
fuzz: setup
	cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTQ7_SANITIZE=ON -DTQ7_FUZZ=ON
	cmake --build $(FUZZBUILD) -j $(JOBS) --target settingsLineFuzzer
	mkdir -p $(FUZZBUILD)/corpus
	cp tests/fuzz/corpus/* $(FUZZBUILD)/corpus/
	./$(FUZZBUILD)/tests/settingsLineFuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=256 $(FUZZBUILD)/corpus

bench: build
	./bench/startup $(BUILD)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
