/*
 * Finds a display window's parts in a screen shot by colour alone. FindControls looks for the
 * frame bar, and the other places are reckoned from that bar by fixed pixel distances, so a caller
 * checks `found` before using them.
 */
#include "displaycontrols.h"

#include "desktopfixture.h"

#include <algorithm>

double WhiteShare(cShot const& shot)
{
    std::size_t const white = std::size_t(std::count(shot.rgb.begin(), shot.rgb.end(), 0xffffffu));
    // An empty shot has a share of 0, which avoids dividing by zero.
    return shot.rgb.empty() ? 0 : double(white) / double(shot.rgb.size());
}

namespace {

// The frame bar: the current frame's span pale yellow, the other frames' grey.
constexpr std::uint32_t kFrameBar = 0xfae696, kOtherFrames = 0x969ca6;

} // namespace

cControls FindControls(cShot const& shot)
{
    auto inBar = [&](int x, int y) { return shot.At(x, y) == kFrameBar || shot.At(x, y) == kOtherFrames; };
    cControls c;
    for (int y = shot.area.y; y < shot.area.y + shot.area.h && !c.found; ++y)
        for (int x = shot.area.x, run = 0, current = 0; x < shot.area.x + shot.area.w; ++x) {
            run = inBar(x, y) ? run + 1 : 0;
            // Counts the yellow pixels of the present run only; a long run of grey without any
            // current frame is not taken for the bar.
            current = run == 0 ? 0 : current + (shot.At(x, y) == kFrameBar ? 1 : 0);
            bool const ends = run > 0 && (x + 1 == shot.area.x + shot.area.w || !inBar(x + 1, y));
            if (ends && run >= 200 && current > 0) {
                c.found = true;
                c.bar = cRect{x - run + 1, y, run, 1};
                break;
            }
        }
    if (c.found) {
        c.left = cRect{c.bar.x - 79, c.bar.y - 20, 150, 36};
        c.right = cRect{c.bar.x + c.bar.w - 70, c.bar.y - 20, 148, 36};
        c.rows = cRect{c.bar.x - 80, c.bar.y - 40, c.bar.w + 160, 57};
    }
    return c;
}

void PlayButton(cControls const& c, int* x, int* y)
{
    int const left = c.bar.x - 79, width = c.bar.w + 157;
    // A width of 1000 gives min(285, 490) = 285, the centred place; at 580 it is min(75, 70) = 70,
    // and the right-hand limit takes over.
    int const transport = std::min((width - 429) / 2, width - 78 - 432);
    *x = left + transport + 168 + 17;
    *y = c.bar.y - 20 + 8;
}

int CursorFrame(cShot const& shot, cControls const& c, int frames)
{
    int first = -1, last = -1;
    for (int x = c.bar.x; x < c.bar.x + c.bar.w; ++x)
        if (shot.At(x, c.bar.y) == kFrameBar) {
            first = first < 0 ? x : first;
            last = x;
        }
    if (first < 0 || c.bar.w <= 0)
        return -1;
    // The span's middle decides: with a bar at 100, 500 wide, for 5 frames, a span from 200 to 299
    // has its middle at 249, and 149 * 5 / 500 gives frame 1.
    return std::min(frames - 1, ((first + last) / 2 - c.bar.x) * frames / c.bar.w);
}

cRect FindPage(cShot const& shot)
{
    cControls const c = FindControls(shot);
    auto white = [&](int x, int y) {
        return x >= shot.area.x && y >= shot.area.y && x < shot.area.x + shot.area.w &&
               y < shot.area.y + shot.area.h && shot.At(x, y) == 0xffffffu;
    };
    int const cx = c.bar.x + c.bar.w / 2, cy = c.rows.y - 30;
    if (!c.found || !white(cx, cy))
        return cRect{};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (white(x0 - 1, cy))
        --x0;
    while (white(x1 + 1, cy))
        ++x1;
    // The height is measured along the middle of the width just found. Each walk stops at the
    // first pixel that is not pure white, so ink on these lines cuts the page short.
    int const mx = (x0 + x1) / 2;
    while (white(mx, y0 - 1))
        --y0;
    while (white(mx, y1 + 1))
        ++y1;
    return cRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool PageShown(cShot const& shot, cControls const& c)
{
    if (!c.found)
        return false;
    // A page of any zoom: white somewhere in the drawing area's middle, above the controls.
    for (int y = c.rows.y - 14; y >= std::max(shot.area.y, c.rows.y - 300); y -= 6) {
        // Steps of 6 with boxes 12 high overlap, so a narrow white strip is not missed between two
        // boxes.
        cRect const middle{c.bar.x + c.bar.w / 2 - 40, y, 60, 12};
        if (middle.x < shot.area.x)
            return false;
        if (WhiteShare(PartOf(shot, middle)) > 0.95)
            return true;
    }
    return false;
}
