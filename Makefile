# Thin wrapper around CMake: each target installs what is missing, configures,
# builds, then does its one thing.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
CTEST_ARGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@cd $(CURDIR) && $(BUILD_DIR)/src/ui/gridora

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure $(CTEST_ARGS)

bench: build
	@bench/run $(BUILD_DIR)

clean:
	rm -rf build
