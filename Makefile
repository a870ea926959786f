# The two commands of the README: each installs what is missing, configures, builds, then runs.
# `make run` uses an optimised build without sanitizers; `make test` the sanitizer build.
BUILD ?= build
RUN_BUILD ?= build-run
# `make run` keeps the program's files (settings, shared folder, charts) in a home of its own
# inside the run build, made on the first run and kept for the next ones.
RUN_HOME ?= $(abspath $(RUN_BUILD))/home
BENCH_BUILD ?= build-release
JOBS ?= $(shell nproc)
SANITIZE ?= ON

.PHONY: run test build deps bench clean

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=$(SANITIZE)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(RUN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF

run: deps $(RUN_BUILD)/CMakeCache.txt
	cmake --build $(RUN_BUILD) -j $(JOBS) --target orvanta stage_textos
	mkdir -p "$(RUN_HOME)"
	ORVANTA_HOME="$(RUN_HOME)" $(RUN_BUILD)/orvanta

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Benchmarks need an optimised build without sanitizers; only the benchmarks are built.
$(BENCH_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF

bench: deps $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target orvanta_benchmarks
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(BENCH_BUILD)
