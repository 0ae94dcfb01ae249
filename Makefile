# The whole set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run clean

all: build

deps:
	bash scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/bin/velmora

clean:
	rm -rf $(BUILD)

# Every test under AddressSanitizer + UndefinedBehaviorSanitizer, built with clang
# in a build folder of its own. By hand, not in CI.
ASAN_BUILD ?= build-asan
SANITIZER_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"

.PHONY: check-asan fuzz fuzz-smoke fuzz-seeds

check-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_SANITIZE=address,undefined
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:allocator_may_return_null=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer harnesses of fuzz/ (clang, ASan + UBSan), only the libraries they need.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 10
# Harnesses run at once: one a core, at most 4.
FUZZ_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each harness for FUZZ_SECONDS on its seeds in tests/data/fuzz/ (CI: 10 s each).
fuzz-smoke: fuzz
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Rewrites the seeds from the program's own writers.
fuzz-seeds: fuzz
	$(FUZZ_BUILD)/bin/fuzz_seeds tests/data/fuzz
