# The two commands of the README: `make run` and `make test`.
# Both first install any missing Debian packages with scripts/install-deps.sh.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test fuzz bench deps test-deps

deps:
	./scripts/install-deps.sh

# The suite also builds the fuzz targets with clang.
test-deps:
	./scripts/install-deps.sh --fuzz

run: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=OFF
	cmake --build build/release -j $(JOBS)
	./build/release/quillmere

# One CTest entry per test program, which prints only its failing cases; on
# success only the summary is shown, and the full log stays in
# build/test/ctest.log.
test: test-deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZERS=ON -DQUILLMERE_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	tmp=$$(mktemp -d) && trap 'rm -rf "$$tmp"' EXIT && \
	  HOME="$$tmp" XDG_RUNTIME_DIR="$$tmp" XDG_CONFIG_HOME="$$tmp/.config" QT_QPA_PLATFORM=offscreen \
	  ctest --test-dir build/test --output-on-failure -j $(JOBS) >build/test/ctest.log 2>&1; \
	  status=$$?; grep -vE '^ *Start +[0-9]+:|Test +#[0-9]+: .* (Passed|Not Run|Skipped)' build/test/ctest.log; \
	  exit $$status

# Not part of `make test`: builds the libFuzzer targets with clang and runs each
# for FUZZ_SECONDS seconds.
fuzz:
	./scripts/install-deps.sh --fuzz
	CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	for target in build/fuzz/fuzz/fuzz_*; do \
	  echo "== $$target"; \
	  "$$target" -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 build/fuzz/corpus-$$(basename $$target) fuzz/corpus || exit 1; \
	done

bench: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=ON
	cmake --build build/release -j $(JOBS)
	for b in build/release/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b"; done
