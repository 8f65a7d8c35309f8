# zq2eval — the two commands: `make run` and `make test`.
RELEASE_DIR := build/release
TEST_DIR    := build/test
NINJA_JOBS  ?= $(shell nproc)
# Reuses object files across build folders and checkouts when ccache is there.
LAUNCHER    := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)


.PHONY: run test deps build build-test bench screenshots sim format clean

deps:
	@tools/install-deps.sh

$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ2_BUILD_TESTS=OFF $(LAUNCHER)

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(NINJA_JOBS)

run: build
	cd $(RELEASE_DIR) && ./zq2eval

sim: build
	$(RELEASE_DIR)/zq2sim --link build

$(TEST_DIR)/build.ninja:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZQ2_SANITIZE=ON $(LAUNCHER)

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(NINJA_JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  ctest --output-on-failure -j $(NINJA_JOBS) --timeout 300

bench: build
	@for b in $(RELEASE_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Renders every page offscreen to build/screenshots/*.png.
screenshots: build
	@if [ -x $(RELEASE_DIR)/zq2screenshots ]; then QT_QPA_PLATFORM=offscreen \
	  $(RELEASE_DIR)/zq2screenshots build/screenshots; else echo "no pages to render yet"; fi

format:
	find $(wildcard base app link protocol console linktests airmonitor samples utils sim \
	  tests bench fuzz) -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
