# The two commands a new machine needs: `make play` and `make test`.
BUILD ?= build
# The clang build with AddressSanitizer and UBSan: its tests and its fuzz targets share one set
# of objects.
SAN_BUILD ?= build-san
# Seconds each fuzz target runs; `make fuzz-short` is the pass CI runs.
FUZZ_SECONDS ?= 60
FUZZ_SHORT_SECONDS ?= 10
ARGS ?=

.PHONY: play test test-asan fuzz fuzz-short san-build setup build bench format format-check clean

setup:
	@scripts/setup.sh

# Only the game and the server it embeds: the tests and benchmarks wait for `make test`.
play: setup
	@scripts/build.sh $(BUILD) game_app
	./$(BUILD)/game $(ARGS)

build: setup
	@scripts/build.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)

san-build: setup
	@scripts/build.sh $(SAN_BUILD) -- -DCMAKE_CXX_COMPILER=clang++ -DGAME_FUZZ=ON -DGAME_BUILD_BENCH=OFF \
	  -DCMAKE_BUILD_TYPE=Debug

# Every test again under clang with the sanitizers, so clang's warnings are seen as well.
test-asan: san-build
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SAN_BUILD) --output-on-failure -j $$(nproc)

# libFuzzer targets (fuzz/) from the sanitizer build; each runs FUZZ_SECONDS.
fuzz: san-build
	@scripts/fuzz.sh $(SAN_BUILD) $(FUZZ_SECONDS)

fuzz-short: san-build
	@scripts/fuzz.sh $(SAN_BUILD) $(FUZZ_SHORT_SECONDS)

# The house layout of every C++ file (.clang-format); CI refuses a tree that differs.
format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

bench: build
	@for b in $(BUILD)/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
