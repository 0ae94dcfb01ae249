// The project as an overlay: every drawing call reaches the overlays of all its
// displays; conversions are those of the contact display.
#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "core/clock.h"
#include "platform/waketime.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"

#include <algorithm>

namespace {

// Walks the list through mNext and asks each display for its overlay through its callback. A
// display without the callback, or whose callback returns null, is skipped, so a project without
// displays draws nothing. mNext is read after draw has run, so draw must not remove the display it
// is drawing on.
template <class F>
void ForEachOverlay(MultiDisplay* displays, F&& draw)
{
    for (MultiDisplay* d = displays; d; d = d->mNext)
        if (d->mOverlay)
            if (cHudContext* hud = d->mOverlay(d))
                draw(hud);
}

// The contact display is one for the whole program, not one per project, so the conversions below
// do not depend on the project they are called on. The result is null while there is no contact
// display, as after MultiProject_Change resets it, and each caller needs its own fallback.
cHudContext* ContactOverlay()
{
    MultiDisplay* d = MultiProject_ContactDisplay();
    return d && d->mOverlay ? d->mOverlay(d) : nullptr;
}

} // namespace

// Wiping an overlay also removes the grid and the stencil outline, so both are put back at once,
// the outline over all rows in the current phase. The shape function's guides are not;
// RefreshHud(hud) adds those.
void cMultiProject::Clear()
{
    ForEachOverlay(mDisplays, [this](cHudContext* hud) {
        hud->Clear();
        nProjectHooks::RefreshGridHud(this, hud);
        nProjectHooks::RefreshStencilHud(hud, 0, mHeight, mAntsPhase);
    });
}

void cMultiProject::DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawGrid(a, b, colour); });
}

void cMultiProject::DrawDrawingDisk(Pixel colour)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawDrawingDisk(colour); });
}

void cMultiProject::DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawLine(a, b, colour); });
}

void cMultiProject::DrawSpline(cPoint2D const& a, cPoint2D const& b, cPoint2D const& c,
                               Pixel colour)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawSpline(a, b, c, colour); });
}

void cMultiProject::DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawPolyLine(points, closed, colour); });
}

void cMultiProject::DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool filled)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) { hud->DrawHandle(at, kind, colour, filled); });
}

void cMultiProject::DrawHandle(cPoint2D const& at, cPoint2D const& direction, eHandle kind,
                               Pixel colour, bool filled)
{
    ForEachOverlay(mDisplays, [&](cHudContext* hud) {
        hud->DrawHandle(at, direction, kind, colour, filled);
    });
}

void cMultiProject::DrawText(cPoint2D const& at, cWString const& text, int size, Pixel colour,
                             bool centred)
{
    ForEachOverlay(mDisplays,
                   [&](cHudContext* hud) { hud->DrawText(at, text, size, colour, centred); });
}

void cMultiProject::DrawEllipse(cPoint2D const& centre, double a, double b, double c, Pixel colour,
                                bool filled)
{
    ForEachOverlay(mDisplays,
                   [&](cHudContext* hud) { hud->DrawEllipse(centre, a, b, c, colour, filled); });
}

void cMultiProject::DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from,
                                       cPoint2D const& to, Pixel colour)
{
    ForEachOverlay(mDisplays,
                   [&](cHudContext* hud) { hud->DrawDisplaySegment(at, from, to, colour); });
}

void cMultiProject::DrawImage(RGBABlock const* image, cPoint2D const& p1, cPoint2D const& p2,
                              cPoint2D const& p3, cPoint2D const& p4, double opacity)
{
    ForEachOverlay(mDisplays,
                   [&](cHudContext* hud) { hud->DrawImage(image, p1, p2, p3, p4, opacity); });
}

// Without a contact overlay the point comes back unchanged, as if both coordinate systems were the
// same.
cPoint2D cMultiProject::ToHud(cPoint2D const& p)
{
    cHudContext* hud = ContactOverlay();
    return hud ? hud->ToHud(p) : p;
}

cPoint2D cMultiProject::ToProject(cPoint2D const& p)
{
    cHudContext* hud = ContactOverlay();
    return hud ? hud->ToProject(p) : p;
}

cPoint2D cMultiProject::HudRotation(cPoint2D const& v)
{
    cHudContext* hud = ContactOverlay();
    return hud ? hud->HudRotation(v) : v;
}

cPoint2D cMultiProject::HudInverseRotation(cPoint2D const& v)
{
    cHudContext* hud = ContactOverlay();
    return hud ? hud->HudInverseRotation(v) : v;
}

// The fallback is the plain difference from a to b: (10, 20) and (13, 24) give (3, 4).
cPoint2D cMultiProject::Pick(cPoint2D const& a, cPoint2D const& b)
{
    cHudContext* hud = ContactOverlay();
    return hud ? hud->Pick(a, b) : cPoint2D(b.x - a.x, b.y - a.y);
}

// Only marks the overlay; HudCB draws it later, so several requests before that cost one redraw.
void cMultiProject::RefreshHud()
{
    mOverlayDirty = 1;
}

// The wipe has to come first, since it would erase whatever was drawn before it. hud may be the
// project itself, as HudCB passes it, and then each drawing call reaches all its displays.
void cMultiProject::RefreshHud(cHudContext* hud)
{
    hud->Clear();
    nProjectHooks::RefreshGridHud(this, hud);
    nProjectHooks::RefreshStencilHud(hud, 0, mHeight, mAntsPhase);
    nProjectHooks::PluginsRedrawHud();
    // The running shape function's guides.
    nProjectHooks::ShapeRefreshHud(this, hud);
}

void cMultiProject::HudCB()
{
    if (!mOverlayDirty)
        return;
    // The flag falls only after the redraw, so a request raised while drawing is absorbed and
    // starts no second pass.
    RefreshHud(this);
    mOverlayDirty = 0;
}

// Moves the selection outline one phase per pass, a pass being spread over as many ticks as it
// needs; mAntsRow holds the next row to draw. When the project is not current, or there is no
// shown stencil or no selection, it returns without asking for another wake.
void cMultiProject::TicksCB()
{
    if (this != Current() || !nProjectHooks::IsStencilShown() || !mSelection || mSelection->empty)
        return;
    const double now = nOS::CurrentTime();
    if (now < mAntsNextTime) {
        WakeAt(mAntsNextTime);
        return;
    }
    // The phase changes only at the start of a pass, so rows drawn in later ticks match those
    // already on screen.
    if (mAntsRow == 0)
        ++mAntsPhase;
    // A slice of the outline per tick, so that a large selection never stalls.
    const double deadline = now + 0.02;
    // The time is checked before each single row, and mAntsRow keeps the place for the next tick.
    while (mAntsRow < mHeight && nOS::CurrentTime() < deadline) {
        nProjectHooks::RefreshStencilHud(this, mAntsRow, mAntsRow + 1, mAntsPhase);
        ++mAntsRow;
    }
    if (mAntsRow >= mHeight) {
        // Counting from the time the step was due keeps the pace even: due at 10.0 and finished at
        // 10.05, the next is due at 10.2. Finished at 10.5, it is due at 10.5, so missed steps are
        // not made up.
        mAntsNextTime = std::max(nOS::CurrentTime(), mAntsNextTime + 0.2);
        mAntsRow = 0;
    }
    // The rest of the outline at once, the next step of the ants when it is due.
    WakeAt(mAntsRow > 0 ? nOS::CurrentTime() : mAntsNextTime);
}
