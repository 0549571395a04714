# The two commands every user needs: `make run` and `make test`.
# Each installs what is missing, configures and builds as needed.
JOBS ?= $(shell nproc)
OUT  ?= out

.PHONY: run test tsan bench build release deps format clean fuzz

deps:
	@scripts/install-deps

build/%/build.ninja: CMakeLists.txt CMakePresets.json | deps
	@cmake --preset $* >/dev/null

# The game alone (its assets are read from assets/ as they are): what `make run` needs.
release: deps build/release/build.ninja
	@cmake --build --preset release --target lanerunner -j $(JOBS)

run: release
	@scripts/run-game build/release/app/lanerunner $(OUT)

test: deps build/debug-asan/build.ninja
	@cmake --build --preset debug-asan -j $(JOBS)
	@ctest --preset debug-asan -j $(JOBS)

tsan: deps build/tsan/build.ninja
	@cmake --build --preset tsan -j $(JOBS)
	@ctest --preset tsan -j $(JOBS)

bench: deps build/release/build.ninja
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer over every parser of outside input (tests/fuzz), FUZZ_SECONDS per harness; built
# with clang in build/fuzz, apart from the test build. `make test` only replays the corpora.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	@scripts/install-deps fuzz
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLR_FUZZ=ON -DLR_SANITIZE="address;undefined" \
		-DLR_WERROR=OFF -DLR_BUILD_BENCH=OFF >/dev/null
	@cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	@tests/fuzz/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
