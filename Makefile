# The two commands a new machine needs: `make play` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
ARGS ?=

.PHONY: play test test-asan setup build bench clean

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

bench: build
	@for b in $(BUILD)/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
