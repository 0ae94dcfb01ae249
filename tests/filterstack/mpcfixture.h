// A current project of a given size for the multiplane camera's tests, with
// automatic keys off.
#pragma once

#include "keyframes/autokey.h"
#include "project/multiproject.h"

#include <gtest/gtest.h>

class cMPCProject : public ::testing::Test {
protected:
    void TearDown() override
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    void Project(int w, int h)
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        mProject = new cMultiProject(w, h, "mpc", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
    }

    cNoAutoKey mNoAutoKey;
    cMultiProject* mProject = nullptr;
};
