# SPDX-License-Identifier: MIT
# Thin wrapper around CMake: each target installs what its purpose needs,
# configures, builds, then does its one thing.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
CTEST_ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-asan test-windows bench fuzz lint format package package-windows screenshots clean

all: build

deps:
	@scripts/install-deps test

configure: deps
	@cmake --preset $(PRESET)

build: configure
	@cmake --build --preset $(PRESET)

# The window alone: only what it needs is installed and built.
run:
	$(if $(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM),,$(error make run: the window needs a graphical session, and none of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set; without one, use gridora-matrix WIDTH LENGTH TILES (make build, then $(BUILD_DIR)/src/cli/gridora-matrix)))
	@scripts/install-deps window
	@cmake --preset $(PRESET)
	@cmake --build --preset $(PRESET) --target gridora
	@$(BUILD_DIR)/src/ui/gridora

# Under CI (CI=true) a skipped test fails the run (scripts/run-tests).
test: build
	@scripts/run-tests --preset $(PRESET) --no-tests=error $(CTEST_ARGS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# the test preset holds their options and suppressions.
test-asan: deps
	@cmake --preset asan
	@cmake --build --preset asan
	@scripts/run-tests --preset asan --no-tests=error $(CTEST_ARGS)

# Both Windows programs cross-built with MinGW-w64, with their installer and
# zip, and their tests run under Wine in a prefix of their own: the window
# end to end, the installer's round trip, and gridora-matrix.exe compared
# with the Linux gridora-matrix, which is built first.
test-windows:
	@scripts/install-deps windows
	@cmake --preset $(PRESET)
	@cmake --build --preset $(PRESET) --target gridora-matrix
	@cmake --preset mingw -DGRIDORA_HOST_MATRIX=$(CURDIR)/$(BUILD_DIR)/src/cli/gridora-matrix
	@cmake --build --preset mingw --target all package-windows
	@scripts/with-wine-prefix scripts/run-tests --preset mingw --no-tests=error $(CTEST_ARGS)

# build/mingw/gridora-VERSION-win64-setup.exe and build/mingw/gridora-VERSION-win64.zip.
package-windows:
	@scripts/install-deps windows
	@cmake --preset mingw
	@cmake --build --preset mingw --target package-windows
	@ls build/mingw/gridora-*-win64-setup.exe build/mingw/gridora-*-win64.zip

bench: build
	@bench/run $(BUILD_DIR)

# Each libFuzzer target for FUZZ_SECONDS, from the seed corpus in fuzz/corpus.
fuzz:
	@scripts/install-deps fuzz
	@cmake --preset fuzz
	@cmake --build --preset fuzz
	@fuzz/run build/fuzz $(FUZZ_SECONDS)

# The Windows sources are checked against the MinGW-w64 build's compile
# commands, so that build is configured too.
lint:
	@scripts/install-deps lint windows
	@cmake --preset $(PRESET)
	@cmake --build --preset $(PRESET)
	@cmake --preset mingw
	@scripts/lint $(BUILD_DIR)

format:
	@git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i

package: build
	@cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/gridora_*.deb $(BUILD_DIR)/libgridora0_*.deb $(BUILD_DIR)/libgridora-dev_*.deb

# docs/screenshot*.png from the real window under Xvfb, and the pictures of
# shaped maps from gridora-matrix and Tiled.
screenshots:
	@scripts/install-deps screenshots
	@cmake --preset $(PRESET)
	@cmake --build --preset $(PRESET) --target gridora gridora-matrix
	@scripts/take-screenshots $(BUILD_DIR)/src/ui/gridora
	@scripts/make-map-pictures $(BUILD_DIR)/src/cli/gridora-matrix

clean:
	rm -rf build
