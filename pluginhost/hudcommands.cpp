/*
 * Draws on the current project's HUD for plug-ins, lets them pick a colour with live reports, and
 * asks the mounted ones to redraw. Requests arrive as blocks of words: coordinates are floats
 * carried by their bits, colours are 32-bit values, and images and texts are pointers.
 */
#include "pluginhost/hudcommands.h"

#include "core/wstring.h"
#include "pluginhost/hudredraw.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/plugins.h"
#include "pluginhost/plugreq.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "requester/pickcolor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kHudMsgPicking = 310;

// Reinterprets the low 32 bits as a float, so 0x3f800000 gives 1.0. The memcpy avoids the
// undefined behaviour of reading through a cast pointer.
float HudFloat(intptr_t word)
{
    auto const bits = std::uint32_t(std::uintptr_t(word));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

cPoint2D HudPoint(intptr_t const* block, int at)
{
    return cPoint2D{HudFloat(block[at]), HudFloat(block[at + 1])};
}

Pixel HudColour(intptr_t word)
{
    return Pixel(std::uint32_t(std::uintptr_t(word)));
}

// A 16.16 value, held within the 32-bit range.
intptr_t Fixed16(double v)
{
    // 1.5 gives 98304, and 40000 is held at 2147483647. NaN and infinities give 0, since
    // converting a NaN to an integer is undefined.
    return std::isfinite(v) ? intptr_t(std::int32_t(std::clamp(v * 65536.0, -2147483648.0, 2147483647.0))) : 0;
}

// Lives on the stack of GereCB_PickColor, so it is valid only until that function returns.
struct cHudPick {
    PIFilterInfo* info;
    Pixel* target;
};

int FPickColor(void* data, Pixel colour, int)
{
    auto* pick = static_cast<cHudPick*>(data);
    cPointDevice const& p = HImage.device;
    PIMsgBlock block{};
    block[0] = Fixed16(p.X);
    block[1] = Fixed16(p.Y);
    block[2] = intptr_t(p.Buttons & 7);
    cPointDeviceChannel const& pressure = p.Channels[cPointDevice::Pressure];
    // Pressure 0.5 gives 127, the fraction being dropped; an absent or non-finite pressure gives
    // 0.
    block[3] = pressure.Present && std::isfinite(pressure.Value) ? intptr_t(std::clamp(pressure.Value, 0.0, 1.0) * 255) : 0;
    block[4] = intptr_t(HImage.deviceFlag);
    block[5] = intptr_t(colour);
    // Sent before the target is written: during the message the plug-in finds the new colour in
    // word 5 and the former one in its target.
    Call_PIMsg(pick->info, kHudMsgPicking, nullptr, &block);
    *pick->target = colour;
    return 1;
}

} // namespace

intptr_t GereCB_HudCMD(PIFilter*, intptr_t* block)
{
    cMultiProject* project = cMultiProject::Current();
    cHudContext* hud = project ? project->HudContext() : nullptr;
    // Word 0 selects the command and a point takes two words. Without a HUD, a valid drawing
    // command still answers 1 and draws nothing.
    switch (block[0]) {
    case 0:
        if (project)
            project->RefreshHud();
        return 1;
    case 1:
        if (hud)
            hud->DrawLine(HudPoint(block, 1), HudPoint(block, 3), HudColour(block[5]));
        return 1;
    case 2:
        if (hud)
            hud->DrawSpline(HudPoint(block, 1), HudPoint(block, 3), HudPoint(block, 5), HudColour(block[7]));
        return 1;
    case 3: {
        auto const* text = reinterpret_cast<char const*>(block[3]);
        // Tested before the HUD, so a null text answers 0 even when nothing could be drawn.
        if (!text)
            return 0;
        if (hud)
            hud->DrawText(HudPoint(block, 1), cWString(text, cWString::eDefault), int(block[4]), HudColour(block[5]),
                          block[6] != 0);
        return 1;
    }
    case 4:
        if (hud)
            hud->DrawHandle(HudPoint(block, 1), cHudContext::eHandle(int(block[3])), HudColour(block[4]), block[5] != 0);
        return 1;
    case 5: {
        auto const* image = reinterpret_cast<RGBABlock const*>(block[11]);
        if (!image)
            return 0;
        if (hud) {
            cPoint2D const anchor = HudPoint(block, 1);
            // The corners are offsets from the anchor. Subtracting the mapped origin removes the
            // shift of ToProject and keeps its scale: if it doubles and adds 10, an offset of 5
            // becomes 20 - 10 = 10, and an anchor at 100 puts the corner at 110.
            cPoint2D const zero = hud->ToProject(cPoint2D{0, 0});
            cPoint2D corners[4];
            for (int i = 0; i < 4; ++i) {
                // The four corners fill words 3 to 10, just before the image pointer in word 11.
                cPoint2D const c = hud->ToProject(HudPoint(block, 3 + 2 * i));
                corners[i] = cPoint2D{anchor.x + c.x - zero.x, anchor.y + c.y - zero.y};
            }
            hud->DrawImage(image, corners[0], corners[1], corners[2], corners[3], 1.0);
        }
        return 1;
    }
    default:
        return 0;
    }
}

intptr_t GereCB_PickColor(PIFilter* filter, intptr_t* block)
{
    auto* target = reinterpret_cast<Pixel*>(block[0]);
    if (!target)
        return 0;
    cHudPick pick{InfoOf(filter), target};
    return AIPickColor(FPickColor, &pick);
}

void PluginsRedrawHud()
{
    // A copy: a plug-in may mount another while it draws.
    std::vector<PIFilterInfo*> const mounted = MountedPlugIns();
    for (PIFilterInfo* info : mounted) {
        // A new zeroed block for each plug-in, so nothing one writes into it reaches the next.
        PIMsgBlock block{};
        Call_PIMsg(info, kPIMsgRedrawHud, nullptr, &block);
    }
}
