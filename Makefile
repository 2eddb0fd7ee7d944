# The two commands of the README, and the developer targets around them.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_RUN  := build/release
BUILD_TEST := build/test
BUILD_BENCH := build/bench
BUILD_FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
SAMPLE := samples/family.fam

PROCESS_BENCH ?= yes

.PHONY: run test deps build bench bench-build bench-process fuzz clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_RUN) -j $(JOBS)

run: build
	$(BUILD_RUN)/app/kinfolio $(wildcard $(SAMPLE))

test: deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DKINFOLIO_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench-build: deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DKINFOLIO_BENCH=ON -DKINFOLIO_BUILD_APP=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target kinfolio_bench kinfolio_gedcom_floor \
		kinfolio_process_bench kinfolio-cli

# The in-process benchmarks, then (unless PROCESS_BENCH=no) the whole-process figures.
bench: bench-build
	$(BUILD_BENCH)/bench/kinfolio_bench $(BENCH_ARGS)
ifneq ($(PROCESS_BENCH),no)
	bench/run-process-bench.sh $(BUILD_BENCH)
endif

bench-process: bench-build
	bench/run-process-bench.sh $(BUILD_BENCH)

fuzz:
	@scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINFOLIO_FUZZ=ON -DKINFOLIO_BUILD_APP=OFF -DKINFOLIO_BUILD_TESTS=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target kinfolio_fuzzers
	scripts/run-fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
