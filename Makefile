# The two commands every user needs: `make run` and `make test`.
# Each installs what is missing, configures and builds as needed.
JOBS ?= $(shell nproc)
OUT  ?= out

.PHONY: run test tsan bench build release deps format clean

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
