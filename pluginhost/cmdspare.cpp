// Script commands on the spare page: fill it from a file or from the page,
// swap it with the page, delete it, and lay it over, under, into or out of the
// page.
#include "colour/spare/sparemixer.h"
#include "formats/loadimage.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/effectepilogue.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptfiles.h"
#include "pluginhost/scripthooks.h"
#include "project/himage.h"
#include "project/sparechange.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/drawmodes.h"
#include "tools/tooldry.h"

namespace {

int SpareOperation(RexxMsg* msg, void (*operation)(RGBABlock* spare, RGBABlock* image))
{
    ToolDry(0);
    if (HImage.spare && HImage.page)
        operation(HImage.spare, HImage.page);
    EffectEpilogue();
    ReplyNone(msg);
    return 0;
}

} // namespace

int CMDloadspare(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[4096];
    RexxReadWord(arguments, name, sizeof name);
    // Without a spare page one is made for the image: a load that fails leaves none.
    bool const made = !HImage.spare;
    if (made)
        HImage.spare = AllocBlock(HImage.width, HImage.height);
    if (!HImage.spare) {
        WarnMemoryRefused(BlockBytes(HImage.width, HImage.height), HImage.width, HImage.height);
        ReplyFail(msg);
        return 0;
    }
    MultiProject_SpareChange();
    std::string const path = ScriptLocateFile(name);
    int const result = GereLoad2(path.c_str(), HImage.spare, 0);
    if (result < 0 && made && HImage.ToolCtx.Spare != HImage.spare) {
        rgbablock_free(HImage.spare);
        HImage.spare = nullptr;
    }
    replyRexxCmd(msg, result, nullptr);
    return 0;
}

int CMDsparetofront(RexxMsg* msg, char*)
{
    return SpareOperation(msg, SpareToFrontBlock);
}

int CMDsparetoback(RexxMsg* msg, char*)
{
    return SpareOperation(msg, SpareToBackBlock);
}

int CMDspareadddensity(RexxMsg* msg, char*)
{
    return SpareOperation(msg, SpareToAlphaBlock);
}

int CMDsparesubdensity(RexxMsg* msg, char*)
{
    return SpareOperation(msg, SpareSubAlphaBlock);
}

int CMDsparekill(RexxMsg* msg, char*)
{
    if (HImage.spare) {
        ChangeCurrentDrawMode(0);
        rgbablock_free(HImage.spare);
        HImage.spare = nullptr;
    }
    ReplyNone(msg);
    return 0;
}

int CMDsparecopy(RexxMsg* msg, char*)
{
    nScript::CopyToSpare(0);
    ReplyNone(msg);
    return 0;
}

int CMDspareswap(RexxMsg* msg, char*)
{
    nScript::SwapSpare();
    ReplyNone(msg);
    return 0;
}
