// A test program's whole configuration tree in a temporary folder: parts that
// read their preferences from the current configuration find a fresh one.
#pragma once

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

class ConfigTreeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mXdg.emplace("XDG_CONFIG_HOME", mFolder.Path().c_str()); }
    void TearDown() override { mXdg.reset(); }

private:
    TempFolder mFolder;
    std::optional<ScopedEnv> mXdg;
};
