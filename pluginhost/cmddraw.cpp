#include "blend/toolcontext.h"
#include "core/mbstring.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "layerpanel/lpredraw.h"
#include "platform/textdrawing.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/clipdraw.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/drawmodes.h"
#include "tools/filltool.h"
#include "tools/imageclear.h"
#include "tools/newtool.h"
#include "tools/pens.h"
#include "tools/shapeactivate.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

ToolContext* Context()
{
    ToolContext* ctx = &HImage.ToolCtx;
    return ctx->Tool ? ctx : nullptr;
}

void Refresh(ToolContext* ctx)
{
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

double PixelRatio()
{
    cMultiProject* project = cMultiProject::Current();
    return project && project->mPixelRatio > 0 ? project->mPixelRatio : 1.0;
}

// A drawing command whose place or size is no number draws nothing and answers
// a failure.
int Refused(RexxMsg* msg)
{
    ReplyFail(msg);
    return 0;
}

// Coordinates kept where their sums cannot overflow.
int Bound(int v)
{
    constexpr int kLimit = 1 << 29;
    return std::clamp(v, -kLimit, kLimit);
}

cPointDevice Pressed(double x, double y, int button, double percent)
{
    cPointDevice s = ScriptSample(x, y, button);
    s.Channels[cPointDevice::Pressure] = {1, percent / 100.0};
    return s;
}

// The pressure commands tie the tool's power to the pen pressure around the
// stroke, then put the tool's connection back as it was.
class cPowerConnection {
public:
    cPowerConnection() : mRestore(4100, 0) { ScriptToolCommand("con_power P", mRestore.data(), int(mRestore.size())); }
    ~cPowerConnection()
    {
        if (mRestore[0]) {
            std::vector<char> ignored(256, 0);
            ScriptToolCommand(mRestore.data(), ignored.data(), int(ignored.size()));
        }
    }
    cPowerConnection(cPowerConnection const&) = delete;
    cPowerConnection& operator=(cPowerConnection const&) = delete;

private:
    std::vector<char> mRestore;
};

// The segment clipped to a box (Liang-Barsky); false when nothing lies inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

} // namespace

int CMDdot(RexxMsg* msg, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    ScriptRedo("vl_dot", p);
    SetDefaultCurrentTools();
    RexxReadNumbers(p, 3);
    if (!RexxFiniteNumbers(2))
        return Refused(msg);
    const double x = argf[0], y = argf[1];
    const int erase = args[2];
    if (erase) {
        ScriptCustomBrushStamp(1);
        ScriptFillStamp(1);
        ChangeCurrentDrawMode(6);
    }
    if (ToolContext* ctx = Context()) {
        cPointDevice s = ScriptSample(x, y, 0);
        ctx->Tool->Down(ctx, &s, 0);
        ctx->Tool->Dot(ctx, &s, 1);
        ctx->Tool->Up(ctx, &s, 0);
        Refresh(ctx);
    }
    if (erase && !toolmode)
        ChangeCurrentDrawMode(mode);
    return 0;
}

int CMDzdot(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_zdot", arguments);
    RexxReadNumbers(arguments, 5);
    if (!RexxFiniteNumbers(4))
        return Refused(msg);
    const double x = argf[0], y = argf[1], pressure = argf[3];
    const int button = args[2], more = args[4];
    SetDefaultCurrentTools();
    if (!more)
        ToolDry(0);
    ToolContext* ctx = Context();
    if (!ctx)
        return 0;
    cPowerConnection power;
    cPointDevice s = Pressed(x, y, button, pressure);
    ctx->Tool->Down(ctx, &s, 0);
    ctx->Tool->Dot(ctx, &s, more ? 0 : 1);
    ctx->Tool->Up(ctx, &s, 0);
    Refresh(ctx);
    return 0;
}

namespace {

void DrawLine(cPointDevice a, cPointDevice b, int more)
{
    SetDefaultCurrentTools();
    if (!more)
        ToolDry(0);
    ToolContext* ctx = Context();
    if (!ctx)
        return;
    ctx->Tool->Down(ctx, &a, 0);
    ctx->Tool->Line(ctx, &a, &b, more ? 0 : 1);
    ctx->Tool->Up(ctx, &b, 0);
    Refresh(ctx);
}

} // namespace

int CMDline(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_line", arguments);
    RexxReadNumbers(arguments, 6);
    if (!RexxFiniteNumbers(4))
        return Refused(msg);
    DrawLine(ScriptSample(argf[0], argf[1], args[4]), ScriptSample(argf[2], argf[3], args[4]), args[5]);
    return 0;
}

int CMDzline(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_zline", arguments);
    RexxReadNumbers(arguments, 8);
    if (!RexxFiniteNumbers(7))
        return Refused(msg);
    const cPointDevice a = Pressed(argf[0], argf[1], args[4], argf[5]);
    const cPointDevice b = Pressed(argf[2], argf[3], args[4], argf[6]);
    const int more = args[7];
    SetDefaultCurrentTools();
    cPowerConnection power;
    DrawLine(a, b, more);
    return 0;
}

int CMDzspline(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_zspline", arguments);
    RexxReadNumbers(arguments, 11);
    if (!RexxFiniteNumbers(10))
        return Refused(msg);
    cPointDevice a = Pressed(argf[0], argf[1], args[6], argf[7]);
    cPointDevice control = Pressed(argf[2], argf[3], args[6], argf[8]);
    control.Buttons = 0;
    cPointDevice b = Pressed(argf[4], argf[5], args[6], argf[9]);
    const int more = args[10];
    SetDefaultCurrentTools();
    if (!more)
        ToolDry(0);
    ToolContext* ctx = Context();
    if (!ctx)
        return 0;
    cPowerConnection power;
    ctx->Tool->Down(ctx, &a, 0);
    ctx->Tool->Spline(ctx, &a, &control, &b, more ? 0 : 1);
    ctx->Tool->Up(ctx, &b, 0);
    Refresh(ctx);
    return 0;
}

int CMDrect(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_rect", arguments);
    RexxReadNumbers(arguments, 5);
    if (!RexxFiniteNumbers(4))
        return Refused(msg);
    const double x1 = argf[0] + 0.5, y1 = argf[1] + 0.5, x2 = argf[2] + 0.5, y2 = argf[3] + 0.5;
    const int button = args[4];
    SetDefaultCurrentTools();
    ToolContext* ctx = Context();
    if (!ctx)
        return 0;
    cPointDevice start = ScriptSample(0, 0, button);
    ctx->Tool->Down(ctx, &start, 0);
    cPointDevice corners[5] = {ScriptSample(x1, y1, button), ScriptSample(x2, y1, button), ScriptSample(x2, y2, button),
                               ScriptSample(x1, y2, button), ScriptSample(x1, y1, button)};
    for (int i = 0; i < 4; ++i)
        ctx->Tool->Line(ctx, &corners[i], &corners[i + 1], i == 0 ? 1 : 0);
    ctx->Tool->Up(ctx, &corners[4], 0);
    Refresh(ctx);
    return 0;
}

namespace {

void DrawEllipse(double cx, double cy, double rx, double ry, double angle, int button)
{
    SetDefaultCurrentTools();
    ToolContext* ctx = Context();
    if (!ctx)
        return;
    cPointDevice s = ScriptSample(0, 0, button);
    ctx->Tool->Down(ctx, &s, 0);
    ctx->Tool->Ellipse(ctx, cx, cy, rx, ry, angle, &s, 0);
    Refresh(ctx);
    ctx->Tool->Up(ctx, &s, 0);
}

} // namespace

int CMDcircle(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_circle", arguments);
    RexxReadNumbers(arguments, 4);
    if (!RexxFiniteNumbers(3))
        return Refused(msg);
    const double r = std::fabs(argf[2]);
    DrawEllipse(argf[0], argf[1], r, r / PixelRatio(), 0, args[3]);
    return 0;
}

int CMDellipse(RexxMsg* msg, char* arguments)
{
    ScriptRedo("vl_ellipse", arguments);
    RexxReadNumbers(arguments, 6);
    if (!RexxFiniteNumbers(6))
        return Refused(msg);
    DrawEllipse(argf[0], argf[1], argf[2], argf[3], argf[5] * M_PI / 180.0, args[4]);
    return 0;
}

int CMDfill(RexxMsg* msg, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    ScriptRedo("vl_fill", p);
    RexxReadNumbers(p, 5);
    if (!RexxFiniteNumbers(4))
        return Refused(msg);
    const double x = argf[0], y = argf[1], vx = argf[2], vy = argf[3];
    const int button = args[4];
    ScriptFillTools();
    ScriptCarryMode(mode, toolmode);
    if (vx != 0 || vy != 0) {
        cPointDevice a = ScriptSample(vx, vy, 0);
        cPointDevice b = ScriptSample(vx + HImage.width / 2.0, vy + HImage.height / 2.0, 0);
        SetDefaultVector(&a, &b);
    }
    ToolContext* ctx = Context();
    if (!ctx)
        return 0;
    cPointDevice s = ScriptSample(x, y, button);
    ctx->Tool->Down(ctx, &s, 0);
    ctx->Tool->Dot(ctx, &s, 2);
    Refresh(ctx);
    ctx->Tool->Up(ctx, &s, 0);
    return 0;
}

int CMDwritepixel(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 6);
    const int x = args[0], y = args[1];
    if (x < 0 || y < 0 || x >= HImage.width || y >= HImage.height)
        return 0;
    const unsigned a = unsigned(Clamp255(args[5]));
    unsigned c[3] = {unsigned(Clamp255(args[2])), unsigned(Clamp255(args[3])), unsigned(Clamp255(args[4]))};
    for (unsigned& v : c)
        v = a == 0 ? 0 : a == 255 ? v : div255(v * a);
    nHost::FaitSizeUndo(x, y, x, y);
    RGBABlock* page = HImage.page;
    if (page && page->rows && x < page->width && y < page->height)
        page->rows[y][x] = nPixel::Make(a, c[0], c[1], c[2]);
    MultiProject_RefreshPixel(x, y, 0);
    return 0;
}

int CMDfastline(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 8);
    int x1 = Bound(args[0]), y1 = Bound(args[1]), x2 = Bound(args[2]), y2 = Bound(args[3]);
    const int a = std::min(args[7], 255);
    Pixel colour = 0;
    if (a >= 0) {
        const double f = a * (1 / 255.0);
        colour = nPixel::Make(unsigned(a), unsigned(Clamp255(args[4]) * f), unsigned(Clamp255(args[5]) * f),
                              unsigned(Clamp255(args[6]) * f));
    }
    RGBABlock* page = HImage.page;
    if (page && page->pixels) {
        // A long line is cut to the page first so that its walk stays short.
        constexpr int kNear = 1 << 16;
        int a1 = x1, b1 = y1, a2 = x2, b2 = y2;
        bool draw = true;
        if (std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > kNear) {
            double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
            draw = ClipSegment(fx1, fy1, fx2, fy2, -1, -1, page->width, page->height);
            a1 = int(std::lround(fx1)), b1 = int(std::lround(fy1));
            a2 = int(std::lround(fx2)), b2 = int(std::lround(fy2));
        }
        if (draw)
            ClipDrawBlock(page, a1, b1, a2, b2, colour);
    }
    nHost::FaitSizeUndo(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    return 0;
}

int CMDtext(RexxMsg*, char* arguments)
{
    char* p = RexxReadNumbers(arguments, 3);
    const int x = Bound(args[0]), y = Bound(args[1]);
    const Pixel colour = args[2] ? BPen : APen;
    p = RexxSkipBlanks(p);
    const cWString text(p, cWString::eUTF8);
    const int width = StringLength(text);
    if (width <= 0 || !HImage.page)
        return 0;
    ToolDry(0);
    HTextTrans(HImage.page, x, y + 4, text, colour);
    nHost::FaitSizeUndo(x, y, x + width, y + 16);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshArea(x, y, width, 16, 0);
    ToolDry(0);
    return 0;
}

int CMDclear(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    ApplySeqClear(args[0] ? BPen : Pixel(0));
    return 0;
}

int CMDbackground(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = cMultiProject::Current();
    const int flags = project ? project->mBackgroundFlags : 0;
    const Pixel one = project ? project->mBackground1 : 0;
    const Pixel two = project ? project->mBackground2 : 0;

    char* p = RexxSkipBlanks(arguments);
    auto opaque = [](int r, int g, int b) { return nPixel::Make(255, unsigned(r) & 255, unsigned(g) & 255, unsigned(b) & 255); };
    if (RexxKeyword(p, "color", 5)) {
        p += 5;
        if (*p) {
            RexxReadNumbers(p, 3);
            PUChangeBGColor(1, opaque(args[0], args[1], args[2]), 0, 0);
            LPRedrawBGColorChanged();
        }
        PUChangeBGMode(1);
    } else if (RexxKeyword(p, "check", 5)) {
        p += 5;
        if (*p) {
            RexxReadNumbers(p, 6);
            PUChangeBGColor(1, opaque(args[0], args[1], args[2]), 1, opaque(args[3], args[4], args[5]));
            LPRedrawBGColorChanged();
        }
        PUChangeBGMode(2);
    } else if (RexxKeyword(p, "black", 5) || RexxKeyword(p, "none", 4)) {
        PUChangeBGMode(0);
    }

    char text[96];
    using namespace nPixel;
    if (flags & cMultiProject::kBackgroundColour)
        ScriptFormat(text, sizeof text, "color %u %u %u", Red(one), Green(one), Blue(one));
    else if (flags & cMultiProject::kBackgroundChecker)
        ScriptFormat(text, sizeof text, "check %u %u %u %u %u %u", Red(one), Green(one), Blue(one), Red(two),
                     Green(two), Blue(two));
    else
        ScriptFormat(text, sizeof text, "none");
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDstrokepoint(RexxMsg* msg, char* arguments)
{
    KeyFrame* path = kfGetCurrentPath();
    if (!path || !path->list) {
        replyRexxCmd(msg, 0, "0 0 0 0");
        return 0;
    }
    RexxReadNumbers(arguments, 1);
    const double time = argf[0] + kl_getkeypos(path->list, kPathPosition, 0);
    ValKeyFrame v{};
    kf_getval(path, &v, time);
    char text[128];
    ScriptFormat(text, sizeof text, "%f %f %f %d", v.position[0], v.position[1], 255.0 * v.values[5], v.pen);
    replyRexxCmd(msg, 0, text);
    return 0;
}
