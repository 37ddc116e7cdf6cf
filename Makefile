# make run: build (Release) and play; make test: sanitizer build and every test; make bench: benchmarks.
JOBS ?= $(shell nproc)
# ccache, where installed, keeps rebuilds of several checkouts cheap.
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
BUILD_TYPE_RELEASE = -DCMAKE_BUILD_TYPE=Release -DVF_TESTS=OFF $(LAUNCHER)
SAN = -DCMAKE_BUILD_TYPE=Debug -DVF_SANITIZE=ON -DVF_WERROR=ON $(LAUNCHER)

.PHONY: run test bench deps release

deps:
	@scripts/install-deps.sh

release: deps
	@cmake -S . -B build/release $(BUILD_TYPE_RELEASE) >/dev/null
	@cmake --build build/release -j$(JOBS) --target vellumbra-fizz

run: release
	./build/release/src/app/vellumbra-fizz

# The shipped build and the debug build (console, inspector) are both built and tested.
test: deps
	scripts/check-format.sh
	scripts/check-layers.sh
	cmake -S . -B build/asan $(SAN) >/dev/null
	cmake --build build/asan -j$(JOBS)
	cmake -S . -B build/asan-debug $(SAN) -DVF_DEBUG_BUILD=ON >/dev/null
	cmake --build build/asan-debug -j$(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j$(JOBS)
	cd build/asan-debug && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j$(JOBS) -LE shipped-only

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVF_TESTS=OFF -DVF_BENCH=ON $(LAUNCHER) >/dev/null
	@cmake --build build/bench -j$(JOBS) --target vf_bench
	./build/bench/bench/vf_bench
