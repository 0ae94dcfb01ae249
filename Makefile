# The whole set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

# Each step's own tools run in parallel; the steps run one after another.
.NOTPARALLEL:

.PHONY: all deps configure build test run clean

all: build

deps:
	bash scripts/deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Every test under AddressSanitizer + UndefinedBehaviorSanitizer (and each test
# program once more as one process, shuffled with a seed taken from the commit),
# then every fuzz harness briefly on its seeds: one clang build ($(ASAN_BUILD)/)
# of the tests, the program they start and the harnesses. `make run` is the plain optimised build.
test: check-asan fuzz-smoke

run: build
	$(BUILD)/bin/velmora

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)

# Sanitizer builds: clang, each in a build folder of its own.
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The tests' own code at -O0 compiles in a third of the time, for about 7 % more
# time running them; the code under test keeps -O1.
SANITIZER_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
	-DVELMORA_TEST_OPTIMIZE=-O0
# intercept_tls_get_addr=0: clang 14's leak checker guesses the bounds of a thread
# block that a library opened at run time (FFmpeg's) took from malloc, and when
# the block starts 16 bytes into a page it reads the guess from the bytes before
# it and scans wherever they point, ending the process after a passing test.
# Without the interception such blocks are not scanned as roots: that can only
# report more leaks, never hide one.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:allocator_may_return_null=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: asan check-asan check-tsan cross-commands fuzz fuzz-smoke fuzz-seeds

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_FUZZ=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Every test under ASan + UBSan; a report fails its test. The desktop tests run
# as their one shuffled process (each alone: -L desktop_single).
check-asan: asan
	$(ASAN_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE desktop_single

# Every command of the script command table crossed with far and false
# arguments (tests/app/commandcross_test.cpp); check-asan runs the share of the
# commands that the commit chooses. COMMANDS="vl_line,vl_rect" takes those alone.
cross-commands: asan
	$(ASAN_ENV) VELMORA_COMMAND_CROSS=$(or $(COMMANDS),all) \
	bash scripts/test-tmpdir.sh $(ASAN_BUILD)/bin/test_app --gtest_filter='CommandCross.*'

# Every save mode crossed with every picture of known colours, read back by
# Pillow, ffmpeg and ImageMagick (make test runs a seeded share of the cases). By hand.
.PHONY: save-cross
save-cross: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_FUZZ=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_projectfile
	$(ASAN_ENV) VELMORA_SAVE_CROSS=all bash scripts/test-tmpdir.sh $(ASAN_BUILD)/bin/test_projectfile --gtest_filter='SaveCross.*'

# The tests of the folders that run threads, under ThreadSanitizer. By hand.
# Failed allocations answer null as in the program; a forked child may start its
# own workers (the tests of the thread pool after fork).
TSAN_TESTS = test_core test_raster test_blend test_project test_playback
check-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:allocator_may_return_null=1:die_after_fork=0 \
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L '^($(subst $() ,|,$(TSAN_TESTS)))$$'

# The libFuzzer harnesses of fuzz/, built in the sanitizer build of the tests.
FUZZ_BUILD ?= $(ASAN_BUILD)
FUZZ_SECONDS ?= 5
# Harnesses run at once: one a core, at most 4.
FUZZ_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja $(SANITIZER_FLAGS) -DVELMORA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Each harness for FUZZ_SECONDS on its seeds in tests/data/fuzz/ (CI: 5 s each, which keeps a 2-core run within its 40 minutes).
fuzz-smoke: fuzz
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Rewrites the seeds from the program's own writers.
fuzz-seeds: fuzz
	$(FUZZ_BUILD)/bin/fuzz_seeds tests/data/fuzz
