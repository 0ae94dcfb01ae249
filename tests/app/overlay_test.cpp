// The project's overlay with the shell's hooks: the current shape function's
// guides and the stencil selection's outline.
#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/array.h"
#include "core/clock.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "tools/newfoncdraw.h"
#include "tools/stencil.h"

#include "tests/project/fakehud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The overlay each call of the shape function's guides saw.
std::vector<cHudContext*> gGuides;

void Guides(NewFoncDraw* mode)
{
    gGuides.push_back(mode->Context->Hud);
}

TEST(Overlay, TheShapeFunctionDrawsItsGuidesOnTheRedrawnOverlay)
{
    Strings log;
    FakeHud hud("hud", &log), before("before", &log);
    cMultiProject project(8, 8, "p", 25.0, 1.0, 0, 0);
    cMultiProject* const current = cMultiProject::Current();
    ToolContext context;
    context.Hud = &before;
    NewFoncDraw mode;
    mode.Context = &context;
    mode.FoncRefreshHud = Guides;
    NewFoncDraw* const shape = HImage.CurrentShape;
    HImage.CurrentShape = &mode;
    gGuides.clear();

    project.RefreshHud(&hud); // not current: no guides
    MultiProject_SetCurrentDirect(&project);
    project.RefreshHud(&hud);
    EXPECT_EQ(gGuides, (std::vector<cHudContext*>{&hud}));
    EXPECT_EQ(context.Hud, &before);
    EXPECT_EQ(log, (Strings{"hud: clear", "hud: clear"}));

    // A shape function that paints draws only over an image that may be painted.
    mode.DrawsOnImage = 1;
    project.mCurrentLayer->mFlags = kLayerLocked;
    project.RefreshHud(&hud);
    project.mCurrentLayer->mFlags = 0;
    project.RefreshHud(&hud);
    EXPECT_EQ(gGuides.size(), 2u);

    HImage.CurrentShape = shape;
    MultiProject_SetCurrentDirect(current);
}

TEST(Overlay, SelectionOutlineAdvancesItsPhaseOnlyWhenShown)
{
    cMultiProject project(8, 8, "p", 25.0, 1.0, 0, 0);
    cMultiProject* const current = cMultiProject::Current();
    MultiProject_SetCurrentDirect(&project);
    SelectionMask selection;
    project.mSelection = &selection;

    // Hidden stencil or empty selection: nothing moves.
    ChangeStencilFlag(0);
    selection.empty = 0;
    project.TicksCB();
    ChangeStencilFlag(1);
    selection.empty = 1;
    project.TicksCB();
    EXPECT_EQ(project.mAntsPhase, 0);

    // Shown: a tick draws the eight rows of a pass within its budget.
    selection.empty = 0;
    project.TicksCB();
    EXPECT_EQ(project.mAntsPhase, 1);
    EXPECT_EQ(project.mAntsRow, 0);
    EXPECT_GE(project.mAntsNextTime, nOS::CurrentTime() - 1.0);
    // Before the next time nothing happens.
    project.mAntsNextTime = nOS::CurrentTime() + 100.0;
    project.TicksCB();
    EXPECT_EQ(project.mAntsPhase, 1);
    // Not current: nothing.
    project.mAntsNextTime = 0.0;
    MultiProject_SetCurrentDirect(current);
    project.TicksCB();
    EXPECT_EQ(project.mAntsPhase, 1);

    ChangeStencilFlag(0);
    project.mSelection = nullptr;
}

} // namespace
