// After the tests, the program's shut-down of the tool types and their tools.
#pragma once

#include "tools/tooltype.h"

#include <gtest/gtest.h>

class ToolsShutDown : public ::testing::Environment {
public:
    void TearDown() override { FreeAllToolType(); }
};
