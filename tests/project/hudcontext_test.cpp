/*
 * Checks how a project passes overlay work on to its displays. Drawing calls go to the overlay of
 * each listed display that has one, while conversions ask the contact display alone and fall back
 * to plain coordinates without one. Logging overlays are attached through the displays' callbacks,
 * and the order of the log is part of what is checked. The contact display is global, so tests set
 * it back to null.
 */
#include "project/hudcontext.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/array.h"
#include "core/clock.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerrules.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include "tests/project/fakehud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Display records whose overlay callback answers the window's overlay (or none).
std::vector<std::pair<MultiDisplay*, cHudContext*>> gOverlays;

// Installed as the displays' overlay callback. A display not in the table gets null, which stands
// for a window without an overlay.
cHudContext* FindOverlay(MultiDisplay* d)
{
    for (auto& [display, hud] : gOverlays)
        if (display == d)
            return hud;
    return nullptr;
}

TEST(Overlay, ProjectWithoutDisplaysAnswersPlainCoordinates)
{
    cMultiProject project(64, 48, "p", 25.0, 1.0, 0, 0);
    // The contact display does not belong to the project, so one left by earlier code would
    // otherwise answer the conversions.
    MultiProject_SetContactDisplay(nullptr);
    const cPoint2D p(3.5, -2.0);
    EXPECT_EQ(project.ToHud(p).x, 3.5);
    EXPECT_EQ(project.ToProject(p).y, -2.0);
    EXPECT_EQ(project.HudRotation(p).x, 3.5);
    EXPECT_EQ(project.HudInverseRotation(p).y, -2.0);
    // Without an overlay the answer is the plain difference: (4 - 1, 8 - 2) = (3, 6).
    const cPoint2D v = project.Pick({1, 2}, {4, 8});
    EXPECT_EQ(v.x, 3.0);
    EXPECT_EQ(v.y, 6.0);
    project.DrawLine({0, 0}, {1, 1}, 0); // reaches nobody, must not fail
    project.RefreshHud();
    project.HudCB();
    EXPECT_EQ(project.mOverlayDirty, 0);
}

TEST(Overlay, DrawingReachesEveryDisplayAndConversionsUseTheContactDisplay)
{
    Strings log;
    FakeHud first("first", &log), second("second", &log);
    MultiDisplay a, b, none; // made first: they outlive the project that lists them
    cMultiProject project(64, 48, "p", 25.0, 1.0, 0, 0);
    a.mProject = b.mProject = none.mProject = &project;
    a.mOverlay = b.mOverlay = none.mOverlay = FindOverlay;
    gOverlays = {{&a, &first}, {&b, &second}};
    MultiProject_AddDisplay(&none); // its overlay callback answers no overlay
    MultiProject_AddDisplay(&b);
    MultiProject_AddDisplay(&a); // newest first: a, b, none

    cArray<cPoint2D> points;
    // Three copies of one point, logged as "poly 3".
    points.Append(cPoint2D(1, 1), 3);
    project.DrawLine({5, 0}, {0, 7}, 0);
    project.DrawPolyLine(points, true, 0);
    project.DrawReticule({1, 1}, 0);
    EXPECT_EQ(log, (Strings{"first: line 5,7", "second: line 5,7", "first: poly 3", "second: poly 3",
                            "first: handle 8 open", "second: handle 8 open"}));

    // Conversions go through the contact display only.
    MultiProject_SetContactDisplay(&b);
    const cPoint2D h = project.ToHud({1, 2});
    EXPECT_EQ(h.x, 12.0);
    EXPECT_EQ(h.y, 24.0);
    const cPoint2D q = project.ToProject(h);
    EXPECT_EQ(q.x, 1.0);
    EXPECT_EQ(q.y, 2.0);
    EXPECT_EQ(project.HudRotation({1, 0}).y, 1.0);
    EXPECT_EQ(project.HudInverseRotation({0, 1}).x, 1.0);
    EXPECT_EQ(project.Pick({1, 1}, {2, 3}).y, 4.0);
    MultiProject_SetContactDisplay(nullptr);

    // Two marks before one post-event pass redraw once.
    log.clear();
    // RefreshHud only marks the overlays; the first HudCB redraws them and clears the mark, so the
    // second adds nothing to the log.
    project.RefreshHud();
    project.RefreshHud();
    project.HudCB();
    project.HudCB();
    EXPECT_EQ(log, (Strings{"first: clear", "second: clear"}));
    // The table is global and its entries point at locals of this test.
    gOverlays.clear();
}

TEST(Overlay, ContactChangeTellsOldAndNewDisplay)
{
    // Static so that the lambda below can use it without a capture, which a plain function pointer
    // needs; hence the clear before use.
    static Strings commands;
    commands.clear();
    cMultiProject project(8, 8, "p", 25.0, 1.0, 0, 0);
    MultiDisplay a, b;
    a.mProject = b.mProject = &project;
    a.mName = "a";
    b.mName = "b";
    // The flags choose which commands a display hears: 0x40 is command 64, becoming the contact,
    // and 0x80 is command 128, ceasing to be it.
    a.mFlags = 0x40 | 0x80;
    b.mFlags = 0x40; // hears only that it became the contact
    a.mCommand = b.mCommand = [](MultiDisplay* d, void*, int command) {
        commands.push_back(std::string(d->mName) + " " + std::to_string(command));
    };
    MultiProject_SetContactDisplay(&a);
    // Setting the same display again must send nothing. The next call sends a 128 and then b 64,
    // and the last one is silent because b lacks 0x80.
    MultiProject_SetContactDisplay(&a);
    MultiProject_SetContactDisplay(&b);
    MultiProject_SetContactDisplay(nullptr);
    EXPECT_EQ(commands, (Strings{"a 64", "a 128", "b 64"}));
    EXPECT_EQ(MultiProject_ContactDisplay(), nullptr);
}

} // namespace
