// After the tests, the program's shut-down of what they made: the preset curves
// of the curve editor.
#include "colour/profilelist.h"

#include <gtest/gtest.h>

namespace {

class ColourShutDown : public ::testing::Environment {
public:
    void TearDown() override { CloseProfileList(); }
};

[[maybe_unused]] ::testing::Environment* const gColourShutDown =
    ::testing::AddGlobalTestEnvironment(new ColourShutDown);

} // namespace
