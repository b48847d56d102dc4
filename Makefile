# The two commands a new machine needs: `make play` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs; `make fuzz-short` is the pass CI runs.
FUZZ_SECONDS ?= 60
FUZZ_SHORT_SECONDS ?= 10
ARGS ?=

.PHONY: play test test-asan test-clang fuzz fuzz-short fuzz-build setup build bench clean

setup:
	@scripts/setup.sh

build: setup
	@scripts/build.sh $(BUILD)

play: build
	./$(BUILD)/game $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)

test-asan: setup
	@scripts/build.sh $(ASAN_BUILD) -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $$(nproc)

# The whole project and its tests built with clang as well, so both compilers stay warning-clean.
test-clang: setup
	@scripts/build.sh $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $$(nproc)

# libFuzzer targets (fuzz/) under AddressSanitizer and UBSan; each runs FUZZ_SECONDS.
fuzz-build: setup
	@scripts/build.sh $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF

fuzz: fuzz-build
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-short: fuzz-build
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SHORT_SECONDS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD)
