// The program's text table for a scope: tests/core/shippedtexts.h.
#pragma once

#include "tests/core/shippedtexts.h"
