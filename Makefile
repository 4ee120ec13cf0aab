# Thin wrapper around CMake: each target installs what is missing, configures,
# builds, then does its one thing.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
CTEST_ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-asan bench fuzz lint format package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@$(BUILD_DIR)/src/ui/gridora

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure $(CTEST_ARGS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@cd build/asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure $(CTEST_ARGS)

bench: build
	@bench/run $(BUILD_DIR)

# Each libFuzzer target for FUZZ_SECONDS, from the seed corpus in fuzz/corpus.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@fuzz/run build/fuzz $(FUZZ_SECONDS)

lint: build
	@scripts/lint $(BUILD_DIR)

format:
	@git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i

package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/gridora_*.deb

clean:
	rm -rf build
