# zq2eval — the two commands: `make run` and `make test`.
RELEASE_DIR := build/release
TEST_DIR    := build/test
NINJA_JOBS  ?= $(shell nproc)
# Reuses object files across build folders and checkouts when ccache is there.
LAUNCHER    := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)


.PHONY: run test deps build build-test bench screenshots sim two-stations format clean fuzz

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
	@for pdf in build/screenshots/*.pdf; do [ -e "$$pdf" ] || continue; \
	  if command -v pdftoppm >/dev/null; then pdftoppm -png -r 60 -singlefile "$$pdf" "$${pdf%.pdf}"; \
	  else echo "pdftoppm (poppler-utils) renders $$pdf to PNG"; fi; done

# Two copies of zq2eval on zq2sim's modules A and B, driven on a private X display; see
# the README. Pictures in build/two-stations/shots (tools/two-stations.sh --docs: docs/).
two-stations: build
	tools/two-stations.sh

# libFuzzer harnesses in fuzz/ (clang only; not part of make test), each run for
# FUZZ_SECONDS; new inputs collect in build/fuzz/corpus, a crash leaves build/fuzz/crash-*.
FUZZ_DIR     := build/fuzz
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)
	cmake --build $(FUZZ_DIR) -j $(NINJA_JOBS)
	@set -e; for f in receive settings module cp932 metafile; do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$f; \
	  echo "== fuzz_$$f, $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus/$$f fuzz/corpus/$$f \
	    > $(FUZZ_DIR)/fuzz_$$f.log 2>&1 || { tail -40 $(FUZZ_DIR)/fuzz_$$f.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" $(FUZZ_DIR)/fuzz_$$f.log; \
	done

format:
	find $(wildcard base app link protocol console linktests airmonitor samples utils sim \
	  tests bench fuzz) -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
