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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An overlay that scales by 2 and shifts by (10, 20), and logs what it draws.
class FakeHud : public cHudContext {
public:
    explicit FakeHud(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}

    void Clear() override { Log("clear"); }
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override { Log("grid"); }
    void DrawDrawingDisk(Pixel) override { Log("disk"); }
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel) override
    {
        Log("line " + std::to_string(int(a.x)) + "," + std::to_string(int(b.y)));
    }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override { Log("spline"); }
    void DrawPolyLine(cArray<cPoint2D> const& p, bool, Pixel) override { Log("poly " + std::to_string(p.Count())); }
    void DrawHandle(cPoint2D const&, eHandle kind, Pixel, bool filled) override
    {
        Log("handle " + std::to_string(int(kind)) + (filled ? " filled" : " open"));
    }
    void DrawHandle(cPoint2D const&, cPoint2D const&, eHandle, Pixel, bool) override { Log("handle2"); }
    void DrawText(cPoint2D const&, cWString const&, int, Pixel, bool) override { Log("text"); }
    void DrawEllipse(cPoint2D const&, double, double, double, Pixel, bool) override { Log("ellipse"); }
    void DrawDisplaySegment(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override { Log("segment"); }
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
        Log("image");
    }
    cPoint2D ToHud(cPoint2D const& p) override { return {p.x * 2 + 10, p.y * 2 + 20}; }
    cPoint2D ToProject(cPoint2D const& p) override { return {(p.x - 10) / 2, (p.y - 20) / 2}; }
    cPoint2D HudRotation(cPoint2D const& v) override { return {-v.y, v.x}; }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return {v.y, -v.x}; }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override { return {2 * (b.x - a.x), 2 * (b.y - a.y)}; }

private:
    void Log(std::string const& what) { mLog->push_back(mName + ": " + what); }
    std::string mName;
    std::vector<std::string>* mLog;
};

using Strings = std::vector<std::string>;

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
