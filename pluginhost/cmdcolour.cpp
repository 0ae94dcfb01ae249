#include "colour/palette.h"
#include "core/wstring.h"
#include "filterstack/colorfactory.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/effectepilogue.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "tools/brushes/apen.h"
#include "tools/newtool.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <cstring>
#include <string>

namespace {

int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

Pixel OpaqueFromArgs()
{
    return nPixel::Make(255, unsigned(Clamp255(args[0])), unsigned(Clamp255(args[1])), unsigned(Clamp255(args[2])));
}

// Colour channels divided by alpha (truncated); all 0 for alpha 0.
void Unpremultiply(Pixel c, unsigned out[4])
{
    const unsigned a = nPixel::Alpha(c);
    out[0] = nPixel::Red(c);
    out[1] = nPixel::Green(c);
    out[2] = nPixel::Blue(c);
    out[3] = a;
    if (a == 0)
        out[0] = out[1] = out[2] = 0;
    else if (a != 255)
        for (int i = 0; i < 3; ++i)
            out[i] = out[i] * 255 / a;
}

void ReplyColour(RexxMsg* msg, Pixel c)
{
    char text[64];
    ScriptFormat(text, sizeof text, "%u %u %u %u", nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c),
                 nPixel::Alpha(c));
    replyRexxCmd(msg, 0, text);
}

} // namespace

int CMDgetapen(RexxMsg* msg, char*)
{
    ReplyColour(msg, APen);
    return 0;
}

int CMDgetbpen(RexxMsg* msg, char*)
{
    ReplyColour(msg, BPen);
    return 0;
}

int CMDsetapen(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    const Pixel colour = OpaqueFromArgs();
    HSetAPen(colour);
    if (APen != colour) { // the pen services keep it once they exist
        APen = colour;
        ToolDry(1);
    }
    return 0;
}

int CMDsetbpen(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    const Pixel colour = OpaqueFromArgs();
    if (BPen != colour) {
        BPen = colour;
        ToolDry(2);
    }
    return 0;
}

int CMDpiccolor(RexxMsg* msg, char*)
{
    int button = -1;
    unsigned c[4];
    Unpremultiply(nScriptTool::FastPicColor(&button), c);
    char text[80];
    ScriptFormat(text, sizeof text, "%d %u %u %u %u", button, c[0], c[1], c[2], c[3]);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDgetpixel(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    const int x = args[0], y = args[1];
    RGBABlock* page = HImage.page;
    Pixel p = 0;
    if (page && page->rows && x >= 0 && y >= 0 && x < page->width && y < page->height)
        p = page->rows[y][x];
    unsigned c[4];
    Unpremultiply(p, c);
    char text[64];
    ScriptFormat(text, sizeof text, "%u %u %u %u", c[0], c[1], c[2], c[3]);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDsetcolor(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    SetPaletteColorPicker(args[0], args[1]);
    return 0;
}

int CMDsetpalette(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 5);
    const int index = args[0];
    const Pixel old = SetPaletteColorPickerWithColor(index, Clamp255(args[1]), Clamp255(args[2]), Clamp255(args[3]));
    char text[64];
    ScriptFormat(text, sizeof text, "%d %u %u %u", index, nPixel::Red(old), nPixel::Green(old), nPixel::Blue(old));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDgetpalette(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    const int first = args[0];
    const int count = args[1] < 1 ? 1 : args[1];
    std::string text;
    char entry[48];
    for (long long i = first; i < static_cast<long long>(first) + count && i <= INT_MAX; ++i) {
        const Pixel c = ReturnColorCP(int(i));
        const int n = ScriptFormat(entry, sizeof entry, "%u %u %u ", nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c));
        if (text.size() + std::size_t(n) > 4095)
            break;
        text += entry;
    }
    replyRexxCmd(msg, 0, text.c_str());
    return 0;
}

int CMDcolorfactory(RexxMsg* msg, char* arguments)
{
    ToolDry(0);
    // The image, row and pixel programs; a missing word is empty.
    std::string words[3];
    char const* at = arguments;
    for (std::string& word : words) {
        std::string buffer(std::strlen(at ? at : "") + 1, '\0');
        at = at ? ParseToolCMD(at, buffer.data(), int(buffer.size())) : nullptr;
        if (at)
            word = buffer.c_str();
    }
    if (HImage.undo && HImage.page)
        nFilterStack::RenderColorFactory(HImage.undo, HImage.page, cWString(words[0].c_str(), cWString::eDefault),
                                         cWString(words[1].c_str(), cWString::eDefault),
                                         cWString(words[2].c_str(), cWString::eDefault));
    EffectEpilogue();
    ReplyNone(msg);
    return 0;
}
