// After the tests, the program's shut-down of what they made: the preset curves
// that the first curve editor loads.
#include "colour/curves/profileeditor.h"

#include <gtest/gtest.h>

namespace {

class FilterStackShutDown : public ::testing::Environment {
public:
    void TearDown() override { CloseProfileList(); }
};

[[maybe_unused]] ::testing::Environment* const gFilterStackShutDown =
    ::testing::AddGlobalTestEnvironment(new FilterStackShutDown);

} // namespace
