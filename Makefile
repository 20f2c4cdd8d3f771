# The two commands of the README: `make run` and `make test`. `make bench` runs the benchmarks.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
BUILD_FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
HEADLESS    := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
SAN_ENV     := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all setup build run test test-plain test-asan test-fuzz bench clean

all: build

setup:
	@tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/app && ./marnovex $(ARGS)

test: test-plain test-asan test-fuzz

test-plain: build
	$(HEADLESS) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARNOVEX_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	$(HEADLESS) $(SAN_ENV) ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

test-fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARNOVEX_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	tools/run-fuzzers.sh $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS)

bench: build
	tools/run-benchmarks.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
