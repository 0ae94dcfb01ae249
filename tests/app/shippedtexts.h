// The program's text table read from the shipped velmora.loc for the length of
// a scope.
#pragma once

#include "tests/tools/shippedtexts.h"
