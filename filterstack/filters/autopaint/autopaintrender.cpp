/*
 * Replays a recorded pen stroke through the tool hooks of a ToolContext for one time T. Render
 * seeds the shared jitter generator, then either stamps one dab or lets Walk turn the pen and
 * position keys into stroke intervals. An interval goes through Spline, which cuts it at whole
 * frames, and DrawSpline, which halves the pieces until they are flat enough to draw as straight
 * lines. States come from GetParams, which with jitter on draws from the shared generator, so the
 * number and order of its calls decide where the stroke lands.
 */
#include "filterstack/filters/autopaint/autopaintrender.h"

#include "blend/toolcontext.h"
#include "core/limits.h"
#include "filterstack/rendercontext.h"
#include "keyframes/keylist.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/fillcontext.h"
#include "tools/newtool.h"
#include "tools/pointangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nFilterStack {

RNG::MLCG sgMlcg(0, 1);

namespace {

bool FinitePosition(cRenderAutoPaint::tParams const& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.drawX) && std::isfinite(p.drawY);
}

// The first seed of the jitter generator for a time: trunc(T * 73523 + 2862),
// wrapped to 32 bits; a time that is not finite seeds as time 0.
std::int32_t JitterSeed(double T)
{
    double const v = std::trunc(T * 73523.0 + 2862.0);
    // The bound lies below 2^63, about 9.22e18, so the cast to a 64-bit integer stays defined. A
    // finite time too large for it also seeds 2862, while T = 1 gives 76385.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18)
        return 2862;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(v)));
}

} // namespace

// Keeps a reference to the context and plain pointers to the tool and keys, so these must outlive
// the renderer. The jitter source is tied to the shared generator and starts with an empty range,
// which GetParams sets for each sample.
cRenderAutoPaint::cRenderAutoPaint(cRenderContext const& context, ToolContext* tool, tParamSource const& params,
                                   KeyList* keys, int penKeyID, int positionKeyID, cFSFAutoPaint::eRenderMode mode,
                                   int seed)
    : mContext(context), mTool(tool), mParams(params), mKeys(keys), mPenKeyID(penKeyID),
      mPositionKeyID(positionKeyID), mMode(mode), mJitter(&sgMlcg, 0.0, 0.0), mSeed(seed)
{
}

bool cRenderAutoPaint::Aborted() const
{
    return mContext.abort.load(std::memory_order_relaxed);
}

// Moves drawX and drawY by two separate draws from -jitter to jitter but leaves x and y alone, so
// the flatness and standstill tests in DrawSpan see the undisturbed path. Asking twice for the
// same time gives two different drawing positions when jitter is on.
cRenderAutoPaint::tParams cRenderAutoPaint::GetParams(double t)
{
    tParams p = mParams(t);
    double const j = p.jitter;
    if (j != 0.0 && std::isfinite(j)) {
        mJitter.SetRange(-j, j);
        double const u1 = mJitter();
        double const u2 = mJitter();
        p.drawY += u1;
        p.drawX += u2;
    }
    return p;
}

cPointDevice cRenderAutoPaint::Sample(tParams const& p)
{
    cPointDevice d;
    d.X = p.drawX;
    d.Y = p.drawY;
    d.Channels[cPointDevice::Pressure] = {p.pressureOn ? 1 : 0, p.pressure};
    d.Channels[cPointDevice::Tilt] = {p.tiltOn ? 1 : 0, p.tilt};
    d.Channels[cPointDevice::TiltDirection] = {p.tiltDirectionOn ? 1 : 0, p.tiltDirection};
    d.Channels[cPointDevice::Wheel] = {p.wheelOn ? 1 : 0, p.wheel};
    return d;
}

void cRenderAutoPaint::Down(tParams const& p)
{
    cPointDevice s = Sample(p);
    if (FinitePosition(p) && mTool->Tool && mTool->Tool->Down)
        mTool->Tool->Down(mTool, &s, 0);
}

void cRenderAutoPaint::Up(tParams const& p)
{
    cPointDevice s = Sample(p);
    if (FinitePosition(p) && mTool->Tool && mTool->Tool->Up)
        mTool->Tool->Up(mTool, &s, 0);
}

void cRenderAutoPaint::Refresh()
{
    if (mTool->RefreshCB)
        mTool->RefreshCB(mTool);
    else
        ContextRefreshCB(mTool);
}

void cRenderAutoPaint::DrawSpline(double t1, double t2, tParams const& p1, tParams const& p2, bool first)
{
    DrawSpan(t1, t2, p1, p2, first, 0);
}

// Fetches the state at the middle time and either draws p1 to p2 or recurses into both halves. The
// middle state is shared by the halves, so their ends meet even with jitter, and the first flag
// goes to the earlier half alone.
void cRenderAutoPaint::DrawSpan(double t1, double t2, tParams const& p1, tParams const& p2, bool first, int depth)
{
    // A span of damaged times or past the depth bound is drawn as it is.
    bool draw = depth >= nLimits::kAutopaintHalvings || !std::isfinite(t1 - t2);
    double const tm = 0.5 * (t1 + t2);
    tParams m;
    if (!draw) {
        m = GetParams(tm);
        // Positions that are not finite never get flat and cannot be drawn.
        if (!FinitePosition(m))
            return;
        if (std::fabs(t1 - t2) <= 0.5) {
            double const dx = p2.x - p1.x, dy = p2.y - p1.y;
            // The cross product over the larger of |dx| and |dy| estimates how far the middle
            // strays from the chord, and up to 0.5 passes. With dx = 10 and dy = 0, a middle 0.4
            // off gives 10 >= 8 and is drawn; 0.6 off gives 10 >= 12, which fails, and the span is
            // split.
            double const cross = std::fabs((m.x - p1.x) * dy - (m.y - p1.y) * dx);
            draw = std::max(std::fabs(dx), std::fabs(dy)) >= 2.0 * cross;
        }
    }
    if (draw) {
        // A span without movement is dropped unless it opens the stroke, so a pen held still
        // leaves one line call and not a pile of them.
        if (!FinitePosition(p1) || !FinitePosition(p2) || (!first && p1.x == p2.x && p1.y == p2.y))
            return;
        if (mTool->Tool && mTool->Tool->Line) {
            cPointDevice a = Sample(p1), b = Sample(p2);
            mTool->Tool->Line(mTool, &a, &b, first ? 1 : 0);
        }
        return;
    }
    DrawSpan(t1, tm, p1, m, first, depth + 1);
    DrawSpan(tm, t2, m, p2, false, depth + 1);
}

void cRenderAutoPaint::Spline(double t1, double t2, tParams const& p1, tParams const& p2, bool first)
{
    if (!std::isfinite(t1) || !std::isfinite(t2)) {
        DrawSpline(t1, t2, p1, p2, first);
        return;
    }
    tParams prev = p1;
    double tp = t1;
    bool f = first;
    if (t1 <= t2) {
        // The last cut falls one frame before trunc(t2), so the closing piece can be longer than a
        // frame: 0.3 to 3.6 is cut at 1 and 2 and ends with 2 to 3.6. A range too short for a cut
        // goes to DrawSpline whole.
        double const k = std::trunc(t1) + 1.0, m = std::trunc(t2);
        if (k >= t2 || k >= m) {
            DrawSpline(t1, t2, p1, p2, first);
            return;
        }
        for (double j = k; j <= m - 1.0; j += 1.0) {
            if (Aborted())
                return;
            tParams const pj = GetParams(j);
            DrawSpline(tp, j, prev, pj, f);
            f = false;
            prev = pj;
            tp = j;
        }
    } else {
        // The mirror of the forward case: 3.6 down to 0.3 is cut at 2 and 1.
        double const k = std::trunc(t1) - 1.0, m = std::trunc(t2);
        if (t2 >= k || k <= m) {
            DrawSpline(t1, t2, p1, p2, first);
            return;
        }
        if (Aborted())
            return;
        for (double j = k; j >= m + 1.0; j -= 1.0) {
            tParams const pj = GetParams(j);
            DrawSpline(tp, j, prev, pj, f);
            f = false;
            prev = pj;
            tp = j;
            if (Aborted())
                return;
        }
    }
    // The loops above have drawn at least one piece by now, so this one never counts as the first.
    DrawSpline(tp, t2, prev, p2, false);
}

void cRenderAutoPaint::Dab(double T)
{
    tParams const c0 = GetParams(T);
    if (!c0.penDown || !FinitePosition(c0))
        return;
    cPointDevice c = Sample(c0);
    // The states just before and after T give the direction of travel, which one sample alone
    // cannot. The angles are read back from b into the sample being stamped; the pressure, tilt
    // and wheel stay those of T itself.
    tParams const before = GetParams(T - 0.0001);
    tParams const after = GetParams(T + 0.0001);
    cPointDevice b = Sample(before);
    cPointDevice a = Sample(after);
    if (FinitePosition(before) && FinitePosition(after))
        PointDevice_MakeAngleOriention(&a, &b, mTool->Aspect);
    c.Channels[cPointDevice::Direction] = {1, b.Channels[cPointDevice::Direction].Value};
    c.Channels[cPointDevice::Orientation] = {1, b.Channels[cPointDevice::Orientation].Value};
    NewTool* tool = mTool->Tool;
    if (tool && tool->Down)
        tool->Down(mTool, &c, 0);
    if (tool && tool->Dot)
        tool->Dot(mTool, &c, 1);
    Refresh();
    if (tool && tool->Up)
        tool->Up(mTool, &c, 0);
    Refresh();
}

// Picks the time range for the mode, then goes through the pen keys and draws the intervals that
// start with the pen down. p and tPrev hold the state and time where the current interval starts,
// c and tm those where it ends, and open tells whether the tool is down.
void cRenderAutoPaint::Walk(double T, double trail)
{
    bool const backward = mMode == cFSFAutoPaint::kTrail || mMode == cFSFAutoPaint::kWhole ||
                          mMode == cFSFAutoPaint::kGrowBackward;
    int const n = kl_getnumkeys(mKeys, mPenKeyID);
    double tStart = kl_getkeypos(mKeys, mPositionKeyID, 0);
    double tEnd = T;
    // With the first position key at 10, T = 50 and a trail of 15, the stroke starts at 35; a
    // trail of 60 would reach back to -10, so the start stays at 10.
    if (mMode == cFSFAutoPaint::kTrail && tStart <= T - trail)
        tStart = T - trail;
    if (mMode == cFSFAutoPaint::kWhole && kl_getnumkeys(mKeys, mPositionKeyID) > 0) {
        double const last = kl_getkeypos(mKeys, mPositionKeyID, kl_getnumkeys(mKeys, mPositionKeyID) - 1);
        if (last > T)
            tEnd = last;
    }
    // Written as a negation so that a time that is not a number also ends here, as does a T before
    // the first position key when the end has not been moved.
    if (!(tStart <= tEnd))
        return;

    // Without a second pen key there are no intervals to tell apart, so the whole range is one
    // stroke and the pen state is not consulted.
    if (n <= 1) {
        tParams const s = GetParams(tStart);
        tParams const e = GetParams(tEnd);
        Down(s);
        if (backward)
            Spline(tEnd, tStart, e, s, true);
        else
            Spline(tStart, tEnd, s, e, true);
        Up(s);
        return;
    }

    double const t0 = kl_getkeypos(mKeys, mPositionKeyID, 0);
    tParams p = GetParams(t0);
    double tPrev = t0;
    if (p.penDown || (mMode == cFSFAutoPaint::kTrail && tStart > t0)) {
        p = GetParams(tStart);
        tPrev = tStart;
    }
    tParams c = p;
    bool open = false;
    double lastKey = 0.0;
    for (int i = 1; i < n; ++i) {
        if (Aborted())
            break;
        double tk = kl_getkeypos(mKeys, mPenKeyID, i);
        if (tk < tStart)
            continue;
        double tm = std::min(tEnd, tk);
        c = GetParams(tm);
        // A run of pen-down keys is one interval.
        while (i < n - 1 && p.penDown && c.penDown) {
            ++i;
            tk = kl_getkeypos(mKeys, mPenKeyID, i);
            tm = std::min(tEnd, tk);
            c = GetParams(tm);
        }
        lastKey = tk;
        if (p.penDown) {
            if (!open) {
                Down(backward ? c : p);
                if (backward)
                    Spline(tm, tPrev, c, p, true);
                else
                    Spline(tPrev, tm, p, c, true);
                open = true;
            } else if (mMode == cFSFAutoPaint::kGrowBackward) {
                Spline(tm, tPrev, c, p, false);
            } else {
                Spline(tPrev, tm, p, c, false);
            }
        } else if (open) {
            Up(c);
            Refresh();
            open = false;
        }
        p = c;
        tPrev = tm;
        if (lastKey >= tEnd)
            break;
    }
    // The stroke goes on past the last pen key.
    if (!Aborted() && lastKey < tEnd && p.penDown) {
        c = GetParams(tEnd);
        if (!open) {
            Down(p);
            open = true;
        }
        if (backward)
            Spline(tEnd, tPrev, c, p, true);
        else
            Spline(tPrev, tEnd, p, c, true);
    }
    // Also reached after an abort, so a tool put down above is lifted again.
    if (open) {
        Up(c);
        Refresh();
    }
}

void cRenderAutoPaint::Render(double T, double trail)
{
    if (!mTool)
        return;
    if (mMode != cFSFAutoPaint::kDab)
        std::srand(static_cast<unsigned>(mSeed));
    // Raised for the whole replay and lowered at the end; no return may come between the two.
    ++mTool->MergeAlways;
    AnimBrushStrokeStart(mTool);
    // Seeding from T makes a repeated render of the same time start the same jitter sequence. It
    // has to happen before Dab or Walk asks for the first state.
    sgMlcg.mSeed1 = JitterSeed(T);
    sgMlcg.Reset();
    if (mMode == cFSFAutoPaint::kDab)
        Dab(T);
    else
        Walk(T, trail);
    Refresh();
    if (mTool->Tool && mTool->Tool->Dry)
        mTool->Tool->Dry(mTool, 0);
    --mTool->MergeAlways;
}

} // namespace nFilterStack
