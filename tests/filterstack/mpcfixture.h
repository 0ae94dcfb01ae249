// A current project of a given size for the multiplane camera's tests, with
// automatic keys off; and a multiplane camera over an 80 x 60 project.
#pragma once

#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "keyframes/autokey.h"
#include "project/multiproject.h"

#include <gtest/gtest.h>

class cMPCProject : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The project stops being the current one before it is deleted, so that nothing finds a
        // deleted project through the current pointer.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    // May be called again within a test; the new project then replaces the old one.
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

class cMPCFilter : public cMPCProject {
protected:
    void SetUp() override
    {
        Project(80, 60);
        // The filter is built with the fixture, before this project exists, so its field of view
        // is reset once the 80 x 60 project is current.
        mpc.ResetParameter(mpc.fieldOfView);
    }
    nFilterStack::cParameterGroup* AddPlane()
    {
        mpc.planes->NewParameter(0);
        // Relies on the new plane being the last in the array.
        return static_cast<nFilterStack::cParameterGroup*>(mpc.planes->Parameter(mpc.planes->ParameterCount() - 1));
    }
    template <class T>
    static T* Child(nFilterStack::cParameterGroup* plane, int i)
    {
        // Null when the parameter at this index is of another type.
        return dynamic_cast<T*>(plane->Parameter(i));
    }

    nFilterStack::cFSFMultiPlaneCamera mpc{nullptr};
};
