// A shown project with one display that logs its refreshes.
#pragma once

#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include "tests/project/packfixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> gRefreshes;

void Refresh(MultiDisplay*, int x, int y, int w, int h, unsigned long)
{
    gRefreshes.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                         "," + std::to_string(h));
}

using Strings = std::vector<std::string>;

class ProjectDisplayBase : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(40, 6, "shown", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mDisplay.mProject = mProject;
        mDisplay.mRefresh = Refresh;
        MultiProject_AddDisplay(&mDisplay);
        gRefreshes.clear();
    }
    void TearDown() override
    {
        MultiProject_SetDrawDisplay(nullptr);
        MultiProject_SetContactDisplay(nullptr);
        // Displays made in a test body are gone: the project must not close them.
        mProject->mDisplays = nullptr;
        delete mProject;
        PackTest::TearDown();
    }
    cMultiProject* mProject = nullptr;
    MultiDisplay mDisplay;
};

} // namespace
