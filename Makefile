# The two commands of the README: each installs what is missing, configures, builds, then runs.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?= ON

.PHONY: run test build deps bench clean

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=$(SANITIZE)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(BUILD)/orvanta

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Benchmarks need an optimised build without sanitizers.
bench: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-release
