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
	@if [ -x $(BUILD)/bin/velmora ]; then \
	  $(BUILD)/bin/velmora; \
	else \
	  echo "Built the libraries; the velmora program itself does not exist yet."; \
	fi

clean:
	rm -rf $(BUILD)
