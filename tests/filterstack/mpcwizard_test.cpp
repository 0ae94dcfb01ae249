/*
 * Runs the wizard that fills the multiplane camera's plane array, checking the planes it builds,
 * what cancelling leaves behind, and how its first requester handles depth input. The fixture
 * replaces the base project with three open ones, so the wizard has a known list to work from.
 * Keys go into a queue before action 2 is pressed, because the requesters are modal and have
 * finished by the time the press returns. The depth test bypasses that queue and hands messages
 * straight to the handler.
 */
#include "mpcviewfixture.h"

#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "tests/requester/queuedinput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nMPCWizardTest {

using namespace nFilterStack;
using nMPCViewTest::Narrow;

class MPCWizardTest : public nMPCViewTest::MPCViewTest {
protected:
    // The current project is cleared before the base's project is deleted, so it never points at
    // freed memory.
    void SetUp() override
    {
        MPCViewTest::SetUp();
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        mProject = nullptr;
        // Three open projects, listed newest first (one, two, three); the second
        // current. Only the first was saved: "three" has no file yet.
        std::string const folder = ::testing::TempDir();
        // The two dots matter: the plane is later expected to be called "one.x", so just the last
        // extension is dropped.
        mFile = folder + "one.x.vlm";
        std::fclose(std::fopen(mFile.c_str(), "w"));
        mOthers[0] = new cMultiProject(40, 30, (folder + "three.vlm").c_str(), 25.0, 1.0, 0, 0);
        mOthers[1] = new cMultiProject(40, 30, "two", 25.0, 1.0, 0, 0);
        mOthers[2] = new cMultiProject(40, 30, mFile.c_str(), 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mOthers[1]);
    }
    // Mirrors SetUp: current cleared first, then the projects deleted. mProject is still null when
    // the base tears down.
    void TearDown() override
    {
        MultiProject_SetCurrentDirect(nullptr);
        for (cMultiProject* p : mOthers)
            delete p;
        std::remove(mFile.c_str());
        MPCViewTest::TearDown();
    }
    cParameterGroup* PlaneGroup(int i) { return static_cast<cParameterGroup*>(mpc.planes->Parameter(i)); }

    cMultiProject* mOthers[3] = {};
    std::string mFile;
};

TEST_F(MPCWizardTest, ReturnTwiceBuildsOnePlanePerTickedProject)
{
    // The list runs backwards through mOthers: row 0 is mOthers[2], row 1 is mOthers[1], row 2 is
    // mOthers[0].
    ASSERT_EQ(PUEnumProjects(1), mOthers[1]);
    // One Return for each of the two requesters, accepting what they offer.
    nQueued::Key(13, 13);
    nQueued::Key(13, 13);
    mpc.action->ValueGUI(2);
    EXPECT_EQ(mpc.action->Value(), 0);
    // The current project (row 1) is left out.
    ASSERT_EQ(mpc.planes->ParameterCount(), 2);
    struct cCase {
        char const* name;
        double z;
        Pixel colour;
    };
    cCase const want[] = {{"one.x", 0, nPixel::Make(255, 255, 0, 0)}, {"three", -200, nPixel::Make(255, 0, 0, 255)}};
    for (int i = 0; i < 2; ++i) {
        cParameterGroup* plane = PlaneGroup(i);
        EXPECT_EQ(Narrow(plane->Name()), want[i].name);
        EXPECT_EQ(Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value().z, want[i].z);
        EXPECT_EQ(Child<cParameterColor>(plane, cFSFMultiPlaneCamera::kPlaneColour)->Value(), want[i].colour);
        cImageSource const* source = Child<cParameterImageSource>(plane, cFSFMultiPlaneCamera::kPlaneImage)->ValuePtr();
        // Plane 0 maps to mOthers[2] and plane 1 to mOthers[0], stepping over the current project
        // in the middle.
        EXPECT_EQ(source->GetProject(), mOthers[2 - 2 * i]) << "saved or not, the plane shows its project";
        EXPECT_EQ(source->PostBehavior(), 2);
    }
    EXPECT_EQ(mpc.tabs->Value(), cFSFMultiPlaneCamera::kPlanesTab);
}

TEST_F(MPCWizardTest, EscapeInEitherRequesterBuildsNothing)
{
    // On the first pass Escape answers the first requester. On the second a Return gets past it
    // and Escape meets the next one.
    for (bool second : {false, true}) {
        if (second)
            nQueued::Key(13, 13);
        nQueued::Key(27, 27);
        mpc.action->ValueGUI(2);
        EXPECT_EQ(mpc.planes->ParameterCount(), 0) << second;
        EXPECT_EQ(mpc.tabs->Value(), cFSFMultiPlaneCamera::kCameraTab) << second;
    }
    // Without input the modal requesters are cancelled.
    mpc.action->ValueGUI(2);
    EXPECT_EQ(mpc.planes->ParameterCount(), 0);
}

// The handler needs just a requester holding text gadget 133, so a bare one is opened instead of
// running the wizard.
TEST_F(MPCWizardTest, TheDepthSliderAddsItsStepAndWritesNoDecimals)
{
    HReq* req = AIOpenReq(272, 100, 0, 0, 0x14, "test", nullptr);
    ASSERT_NE(req, nullptr);
    AIAddTextButton(req, 133, 195, 13, 50, "Z:");
    struct cCase {
        wchar_t const* before;
        int step;
        char const* after;
    };
    // 12.4 + 3 is 15.4 and is written as 15; text that is no number counts as 0, so "abc" + 2
    // gives 2.
    for (cCase const& c : {cCase{L"12.4", 3, "15"}, cCase{L"-100", -5, "-105"}, cCase{L"abc", 2, "2"}}) {
        AISetTextButton(req, 133, cWString(c.before));
        AIGadgetMsg m{};
        m.id = 134;
        m.step = c.step;
        EXPECT_EQ(mpc.WizardMessage1(req, kAIMsgMiniSlider, &m), 1);
        EXPECT_EQ(Narrow(AIGetTextButton(req, 133)), c.after);
    }
    // A typed depth keeps only a real number's characters.
    AITextMsg t{};
    t.id = 133;
    t.text = cWString(L"1e5-2.x");
    mpc.WizardMessage1(req, kAIMsgValidateText, &t);
    // Filtering goes by character, not by position: "e" and "x" go, while the minus stays in the
    // middle.
    EXPECT_EQ(Narrow(t.text), "15-2.");
    AICloseReq(req);
}

} // namespace nMPCWizardTest
