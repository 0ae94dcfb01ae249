#include "colour/gradient/gradientlist.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripttoolhooks.h"
#include "tools/shapeactivate.h"

namespace {

// The fill tool made current (the draw mode carried over unless "toolmode"),
// then given the word; the reply is its answer.
int FillWord(RexxMsg* msg, char* arguments, char const* word)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    ScriptToolModeOption(arguments, &toolmode);
    ScriptFillTools();
    ScriptCarryMode(mode, toolmode);
    ScriptToolReply(msg, word);
    return 0;
}

// The mapping word of the axis for the script's mode word; null for none.
char const* MappingWord(char const* p, bool vertical)
{
    struct Word {
        char const* keyword;
        int count;
        char const* x;
        char const* y;
    };
    static constexpr Word kWords[] = {
        {"Clear", 5, "map_xopacity off", "map_yopacity off"},
        {"None", 4, "map_xopacity off", "map_yopacity off"},
        {"ON", 2, "map_xopacity on", "map_yopacity on"},
        {"Max", 3, "map_xopacity max", "map_yopacity max"},
        {"Part", 4, "map_xopacity part", "map_yopacity part"},
        {"Center", 6, "map_xopacity center", "map_yopacity center"},
        {"Vect", 4, "map_xopacity vect", "map_yopacity vect"},
    };
    for (Word const& w : kWords)
        if (RexxKeyword(p, w.keyword, w.count))
            return vertical ? w.y : w.x;
    return nullptr;
}

int DensityMode(RexxMsg* msg, char* arguments, bool vertical)
{
    char const* word = MappingWord(RexxSkipBlanks(arguments), vertical);
    if (word)
        ScriptToolReply(msg, word);
    else
        replyRexxCmd(msg, 0, "");
    return 0;
}

int DensityLine(char* arguments, int vertical, bool point)
{
    RexxReadNumbers(arguments, point ? 2 : 4);
    const double x1 = argf[0], y1 = argf[1];
    const double x2 = point ? x1 + 1 : argf[2], y2 = point ? y1 + 1 : argf[3];
    nScriptTool::SetOpacityMappingLine(vertical, x1 / 255, y1 / 255, x2 / 255, y2 / 255);
    return 0;
}

int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

} // namespace

int CMDdensityon(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_opacity 1"); }
int CMDdensityoff(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_opacity 0"); }
int CMDdensitymodex(RexxMsg* msg, char* arguments) { return DensityMode(msg, arguments, false); }
int CMDdensitymodey(RexxMsg* msg, char* arguments) { return DensityMode(msg, arguments, true); }
int CMDdensitylinex(RexxMsg*, char* arguments) { return DensityLine(arguments, 0, false); }
int CMDdensityliney(RexxMsg*, char* arguments) { return DensityLine(arguments, 1, false); }
int CMDdensityx(RexxMsg*, char* arguments) { return DensityLine(arguments, 0, true); }
int CMDdensityy(RexxMsg*, char* arguments) { return DensityLine(arguments, 1, true); }
int CMDrangeon(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_fill on"); }
int CMDrangeoff(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_fill off"); }
int CMDrangec(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_gradient circle"); }
int CMDrangev(RexxMsg* msg, char* arguments) { return FillWord(msg, arguments, "map_gradient linear"); }

namespace {

int Wrap(RexxMsg* msg, char* arguments, char const* on, char const* off)
{
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    RexxReadNumbers(p, 1);
    const bool wrap = args[0] != 0;
    return FillWord(msg, arguments, wrap ? on : off);
}

} // namespace

int CMDwrapx(RexxMsg* msg, char* arguments) { return Wrap(msg, arguments, "map_xbrush wrap", "map_xbrush off"); }
int CMDwrapy(RexxMsg* msg, char* arguments) { return Wrap(msg, arguments, "map_ybrush wrap", "map_ybrush off"); }

int CMDrangegrab(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    const Pixel c = GetFullGradientPos(argf[0]);
    const unsigned a = nPixel::Alpha(c);
    unsigned rgb[3] = {nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c)};
    if (a != 0 && a != 255)
        for (unsigned& v : rgb)
            v = unsigned(v * (255.0 / a));
    char text[64];
    ScriptFormat(text, sizeof text, "%u %u %u %u", rgb[0], rgb[1], rgb[2], a);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDrangeset(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 5);
    const double p = argf[0];
    const Pixel colour = nPixel::Make(unsigned(Clamp255(args[4])), unsigned(Clamp255(args[1])),
                                      unsigned(Clamp255(args[2])), unsigned(Clamp255(args[3])));
    const Pixel before = GetFullGradientPos(p * 15.9375);
    GradAddPointColor(colour, p / 15);
    char text[96];
    ScriptFormat(text, sizeof text, "%f %u %u %u %u", p, nPixel::Red(before), nPixel::Green(before),
                 nPixel::Blue(before), nPixel::Alpha(before));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDrangenoise(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    char text[16];
    ScriptFormat(text, sizeof text, "%d", GradSetNoise(args[0]));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDrangeclear(RexxMsg*, char*)
{
    GradClear();
    return 0;
}
