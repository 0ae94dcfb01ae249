// Script commands on the current project's layers: make, find, describe,
// select, show, move, retime, merge, rename and delete them; the layer panel's
// image commands; one pixel of the page's images.
#include "pluginhost/cmdformat.h"
#include "core/textnumber.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripthooks.h"
#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpimagecommands.h"
#include "layerpanel/lplayercommands.h"
#include "layerpanel/lpmerge.h"
#include "layerpanel/lpstate.h"
#include "playback/proxy.h"
#include "project/editundo.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/layerinfo.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "raster/rgbablock.h"

#include <cstdio>
#include <strings.h>

namespace {

// These are bits 17 and 16. CMDlayermerge adds them to the merge mode number, which must stay
// below 65536 for the parts not to mix.
constexpr int kStampFlag = 131072, kEraseFlag = 65536;
// Words of the formatted reads are cut to this many bytes.
constexpr std::size_t kWord = 2048;

// Gives null without a project as well as for an unknown id. A caller that gets a layer therefore
// knows there is a current project and uses it untested.
cLayer* FindLayer(int id)
{
    return cMultiProject::Current() ? PUFindLayerFromID(nullptr, id) : nullptr;
}

// The layer named by the first number of the text, and the text after it.
cLayer* LayerArgument(char*& p)
{
    // Moves the caller's pointer behind the number, so the words that follow can be read from
    // there.
    p = RexxReadNumbers(p, 1);
    return FindLayer(args[0]);
}

void Redraw()
{
    PURedrawInterface(false);
    PUGenerateDisplay(1);
}

} // namespace

// Answers one pixel of the page or of another image picked by an optional first word. An image
// that is not there answers "none"; a position outside the image answers pixel 0.
int CMDgetpixellayer(RexxMsg* msg, char* arguments)
{
    cHostPage const page = nHost::Page();
    char* p = RexxSkipBlanks(arguments);
    // The start-up page block is gone once a project made its page: the
    // default is the page image.
    RGBABlock* image = page.page;
    // The spare and undo images need only their first letter. The front image is given only when
    // bit 7 or 10 of the display flags is set, the back image only for bit 8 or 10; otherwise the
    // pointer stays null.
    if (RexxKeyword(p, "bru", 3))
        image = nHost::BrushImage();
    else if (*p == 's' || *p == 'S')
        image = page.spare;
    else if (*p == 'u' || *p == 'U')
        image = page.undo;
    else if (RexxKeyword(p, "fro", 3))
        image = (page.displayFlags & ((1u << 7) | (1u << 10))) ? page.front : nullptr;
    else if (RexxKeyword(p, "bac", 3))
        image = (page.displayFlags & ((1u << 8) | (1u << 10))) ? page.back : nullptr;
    if (!image) {
        replyRexxCmd(msg, 0, "none");
        return 0;
    }
    // Text starting like a number has no image word and is read as it stands: "12 40" is a
    // position in the page, while "spare 12 40" first skips "spare".
    if (*p && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '+' && *p != '.')
        while (*p && !RexxIsBlank(*p))
            ++p;
    RexxReadNumbers(p, 2);
    int const x = args[0], y = args[1];
    Pixel pixel = 0;
    // The row table is used when there is one, otherwise the rows lie one after another: in a
    // width of 100, x 5 and y 2 is pixel 205. The cast comes before the multiplication, so a large
    // image does not overflow int.
    if (x >= 0 && y >= 0 && x < image->width && y < image->height)
        pixel = image->rows ? image->rows[y][x] : image->pixels[std::size_t(y) * image->width + x];
    ReplyPixel(msg, pixel);
    return 0;
}

int CMDlayeranim(RexxMsg* msg, char*)
{
    if (cMultiProject* project = cMultiProject::Current())
        if (project->mCurrentLayer)
            PULayerMakeAnim(project->mCurrentLayer);
    ReplyNone(msg);
    return 0;
}

int CMDlayercopy(RexxMsg* msg, char*)
{
    if (cMultiProject::Current())
        LPCopyImages();
    ReplyNone(msg);
    return 0;
}

int CMDlayercreate(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project) {
        ReplyInt(msg, 0);
        return 0;
    }
    cLayer* layer = PUCreateNewLayer(RexxSkipBlanks(arguments));
    // If no layer was made, the reply falls back to the id of the current layer, so an id alone
    // does not prove that a new layer exists.
    if (!layer)
        layer = project->mCurrentLayer;
    ReplyInt(msg, layer ? layer->mID : 0);
    return 0;
}

int CMDlayercurrentid(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyInt(msg, project && project->mCurrentLayer ? project->mCurrentLayer->mID : 0);
    return 0;
}

int CMDlayercut(RexxMsg* msg, char*)
{
    if (cMultiProject* project = cMultiProject::Current()) {
        // With nothing selected the current frame is selected first, so that the cut has a range
        // to work on.
        if (!nLayerPanel::State().iSel)
            LPSelectFrame(project->CurrentFrame(), project->CurrentFrame());
        nScript::KeyAction(eScriptKey::Cut);
    }
    ReplyNone(msg);
    return 0;
}

int CMDlayerdensity(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? project->mCurrentLayer : nullptr;
    if (!layer) {
        ReplyInt(msg, 0);
        return 0;
    }
    // The layer keeps a fraction and scripts use percent; the old value is cut to a whole number,
    // 0.555 giving 55. It is read before the change because it is the reply.
    int const before = int(PUGetLayerDensity(layer) * 100.0);
    RexxReadNumbers(arguments, 1);
    double density = argf[0] / 100.0;
    // Held between 0 and 1, so 150 sets full density and -20 sets none.
    density = density < 0.0 ? 0.0 : density > 1.0 ? 1.0 : density;
    PUSetLayerDensity(layer, density);
    PUGenerateDisplay(1);
    ReplyInt(msg, before);
    return 0;
}

int CMDlayerdisplay(RexxMsg* msg, char* arguments)
{
    char* p = RexxSkipBlanks(arguments);
    cLayer* layer = FindLayer(TextInt(p));
    if (!layer) {
        replyRexxCmd(msg, 0, "0");
        return 0;
    }
    // Kept before the change, since the reply tells how the layer was.
    bool const visible = !(layer->mFlags & kLayerHidden);
    while (*p && !RexxIsBlank(*p))
        ++p;
    p = RexxSkipBlanks(p);
    // The values 0, 1 and -1 hide, show and flip. Other text, or none, leaves the layer as it is.
    if (*p == '0' || RexxKeyword(p, "of", 2))
        PUChangeShowLayer(layer, 0);
    else if (*p == '1' || RexxKeyword(p, "on", 2))
        PUChangeShowLayer(layer, 1);
    else if (RexxKeyword(p, "tog", 3))
        PUChangeShowLayer(layer, -1);
    Redraw();
    replyRexxCmd(msg, 0, visible ? "On" : "Off");
    replyRexxCmd(msg, 0, "0");
    return 0;
}

int CMDlayerduplicate(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = cMultiProject::Current();
    if (project)
        LPDuplicateCurrentLayer(RexxSkipBlanks(arguments));
    // The current layer is read again after the duplication, so the reply is the id of whichever
    // layer is current by then.
    ReplyInt(msg, project && project->mCurrentLayer ? project->mCurrentLayer->mID : 0);
    return 0;
}

int CMDlayergetid(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    cMultiProject* project = cMultiProject::Current();
    // A negative position is never looked up; it answers "none", like a position without a layer.
    cLayer* layer = project && args[0] >= 0 ? PUFindLayerFromPos(project, args[0]) : nullptr;
    if (layer)
        ReplyInt(msg, layer->mID);
    else
        replyRexxCmd(msg, 0, "none");
    return 0;
}

int CMDlayergetimage(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyInt(msg, project ? PUGetCurrentImageNum(project) : 0);
    return 0;
}

int CMDlayergetpos(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (layer)
        ReplyInt(msg, PUGetLayerPos(cMultiProject::Current(), layer));
    else
        replyRexxCmd(msg, 0, "none");
    return 0;
}

int CMDlayerimage(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    if (cMultiProject* project = cMultiProject::Current()) {
        // The frame must be saved before the image changes, because the proxy is given the frame
        // that was left.
        int const previous = project->CurrentFrame();
        ASelectNew(0);
        PUChangeCurrentImage(args[0]);
        Redraw();
        ProxyMakeImage(project->mProxy, previous);
    }
    ReplyNone(msg);
    return 0;
}

int CMDlayerinfo(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    // An id of -1 is looked up as 0.
    int const id = args[0] == -1 ? 0 : args[0];
    char text[4096 + 256] = {0};
    // The tests run in this order so that the text is asked for only when the layer exists; any
    // failure answers an empty text.
    if (cMultiProject::Current() && FindLayer(id) && PUGetLayerIDInfoString(id, text, sizeof text))
        replyRexxCmd(msg, 0, text);
    else
        replyRexxCmd(msg, 0, "");
    return 0;
}

int CMDlayerinsertimage(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    if (cMultiProject::Current()) {
        // Only the number 1 adds an image through LPAddImage; every other value duplicates the
        // current one.
        if (args[0] == 1)
            LPAddImage(1, 0);
        else
            LPDuplicateImageAndChangePosition(1);
    }
    ReplyNone(msg);
    return 0;
}

int CMDlayerkill(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    PUUserDeleteLayer(layer, 1);
    ReplyNone(msg);
    return 0;
}

// Moves the current layer to a position counted from 0. The move itself works with gaps between
// layers, so the position is turned into a gap, and a second gap is worked out for the way back.
int CMDlayermove(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mCurrentLayer) {
        ReplyFail(msg);
        return 0;
    }
    int const from = PUGetLayerPos(project, project->mCurrentLayer);
    int const to = args[0];
    // A target outside the layers fails before any move, so the gap computed for it is never used.
    bool const within = to >= 0 && to < project->mLayerCount;
    // Gaps: 0 above the first layer, the count below the last.
    int const gap = to <= from ? to : within ? to + 1 : project->mLayerCount;
    // The gap that brings the layer home, counted after the move. From 1 to 3 the layer goes into
    // gap 4 and returns through gap 1; from 3 to 1 it goes into gap 1 and returns through gap 4.
    int const back = from < to ? from : from + 1;
    bool const moved = within && PUMoveCurrentLayer(gap, 0);
    // A move to the layer's own place succeeds but changes nothing, so it leaves no undo step.
    if (moved && to != from)
        MakeUndoMoveLayer(0, back, 0, gap);
    Redraw();
    if (moved)
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}

int CMDlayerpaste(RexxMsg* msg, char*)
{
    if (cMultiProject::Current())
        LPPasteImages();
    ReplyNone(msg);
    return 0;
}

int CMDlayerselect(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    // The arguments are a start and a count, the selection wants a last frame: 10 and 5 give 14.
    // The sum is made in long long because two large ints could overflow.
    long long end = (long long)args[0] + args[1] - 1;
    if (end < 0)
        end = -end;
    // Held at the largest int before narrowing: start 2147483647 with count 2 would otherwise not
    // fit.
    int const last = end > 0x7fffffff ? 0x7fffffff : int(end);
    ReplyInt(msg, cMultiProject::Current() ? LPSelectFrame(args[0], last) : 0);
    return 0;
}

int CMDlayerselectinfo(RexxMsg* msg, char* arguments)
{
    char const* p = RexxSkipBlanks(arguments);
    int start = 0, stop = 0;
    if (cMultiProject::Current())
        LPGetImageSelection(RexxKeyword(p, "full", 2) ? 1 : 0, &start, &stop);
    // The selection may come with its ends swapped, so they are put in order first: 20 and 12
    // answer "12 9", the first frame and the count.
    int const lo = start < stop ? start : stop, hi = start < stop ? stop : start;
    char text[32];
    std::snprintf(text, sizeof text, "%d %d", lo, hi - lo + 1);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDlayerinvert(RexxMsg* msg, char*)
{
    if (cMultiProject::Current())
        LPReverseSelection();
    ReplyNone(msg);
    return 0;
}

int CMDlayerset(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    // A layer that exists but is not usable is refused too, so it never becomes the current one.
    if (!layer || !layer->Usable()) {
        ReplyFail(msg);
        return 0;
    }
    PUChangeCurrentLayer(layer, cMultiProject::Current()->CurrentFrame());
    Redraw();
    ReplyNone(msg);
    return 0;
}

int CMDlayershift(RexxMsg* msg, char* arguments)
{
    // The second number is an offset from the layer's present start, not a frame: a layer starting
    // at 20 with -5 goes to 15. The sum is made in long long, so PUSlideLayer gets the true target
    // even beyond int.
    RexxReadNumbers(arguments, 2);
    cLayer* layer = FindLayer(args[0]);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    // A slide refused (said) fails the command.
    bool const slid = PUSlideLayer(layer, (long long)layer->Start() + args[1]) != 0;
    // Runs for a refused slide as well; only the reply differs.
    Redraw();
    if (slid)
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}

int CMDlayermerge(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    char mode[kWord], first[kWord], second[kWord];
    // The mode always comes first and up to two option words after it, so "stamp" in first place
    // would be taken as the mode.
    p = RexxReadWord(p, mode, sizeof mode);
    p = RexxReadWord(p, first, sizeof first);
    RexxReadWord(p, second, sizeof second);
    int flags = 0;
    // Both places are tested in one condition, so the options may come in either order and a word
    // given twice still adds its flag once.
    if (strcasecmp(first, "stamp") == 0 || strcasecmp(second, "stamp") == 0)
        flags += kStampFlag;
    if (strcasecmp(first, "erase") == 0 || strcasecmp(second, "erase") == 0)
        flags += kEraseFlag;
    LayerMerge(layer, flags + LayerMergeFindMode(mode), cMultiProject::Current()->mCurrentLayer);
    ReplyNone(msg);
    return 0;
}

int CMDlayerstencil(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    char text[48];
    // The state before the change, for the reply. The inverted flag counts only while the stencil
    // flag is set; without that the answer is "off".
    char const* state = !(layer->mFlags & kLayerStencil) ? "off" : (layer->mFlags & kLayerInvertedStencil) ? "invert" : "on";
    std::snprintf(text, sizeof text, "%d %s", layer->mID, state);
    p = RexxSkipBlanks(p);
    // Text that matches none of the words changes nothing, which makes the command with the id
    // alone a query.
    if (RexxKeyword(p, "off", 3))
        PUChangeStencilFlag(layer, 0, 1);
    else if (RexxKeyword(p, "on", 2))
        PUChangeStencilFlag(layer, 1, 1);
    else if (RexxKeyword(p, "inver", 5))
        PUChangeInvertStencilFlag(layer, 1, 1);
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDlayermergeall(RexxMsg* msg, char*)
{
    if (cMultiProject::Current())
        LPMergeDisplay();
    ReplyNone(msg);
    return 0;
}

// Moves one end of a layer by a number of images. The word after the id names the end, then come
// the offset and the way of filling the new length.
int CMDlayerstretch(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    char end[kWord], count[kWord], how[kWord];
    p = RexxReadWord(p, end, sizeof end);
    p = RexxReadWord(p, count, sizeof count);
    RexxReadWord(p, how, sizeof how);
    long long start = layer->Start(), stop = layer->Stop();
    int const n = TextInt(count);
    // Only the named end moves: a layer from 10 to 30 with "end 5" becomes 10 to 35, with "start
    // -5" it becomes 5 to 30. Any other word keeps both ends.
    if (strcasecmp(end, "start") == 0)
        start += n;
    else if (strcasecmp(end, "end") == 0)
        stop += n;
    static struct {
        char const* word;
        int mode;
    } const kModes[] = {{"timestretch", 0}, {"loop", 2}, {"pingpong", 3}, {"last", 4}, {"clear", 5}, {"cut", 6}};
    // Mode 1 is what remains when the word is missing or not in the table; it has no keyword of
    // its own.
    int mode = 1;
    for (auto const& m : kModes)
        if (strcasecmp(how, m.word) == 0)
            mode = m.mode;
    // A stretch refused (said) fails the command.
    bool const stretched = PUStretchLayer(layer, mode, start, stop) != 0;
    PURedrawInterface(false);
    if (stretched)
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}

int CMDlayerrename(RexxMsg* msg, char* arguments)
{
    char* p = arguments;
    cLayer* layer = LayerArgument(p);
    if (!layer) {
        ReplyFail(msg);
        return 0;
    }
    char name[4096];
    // Only one word is read as the name; whatever follows it on the line is ignored.
    RexxReadWord(p, name, sizeof name);
    PUUserRenameLayer(layer, name);
    ReplyNone(msg);
    return 0;
}

namespace {

// Shared by the four commands below, which differ only in the key action. Without a project the
// action is left out, but the script still gets the same reply, so it cannot tell the two cases
// apart.
int KeyCommand(RexxMsg* msg, eScriptKey key)
{
    if (cMultiProject::Current())
        nScript::KeyAction(key);
    ReplyNone(msg);
    return 0;
}

} // namespace

int CMDlayerfetch(RexxMsg* msg, char*)
{
    return KeyCommand(msg, eScriptKey::Fetch);
}

int CMDlayerhold(RexxMsg* msg, char*)
{
    return KeyCommand(msg, eScriptKey::Hold);
}

int CMDimagepush(RexxMsg* msg, char*)
{
    return KeyCommand(msg, eScriptKey::ImagePush);
}

int CMDimagepop(RexxMsg* msg, char*)
{
    return KeyCommand(msg, eScriptKey::ImagePop);
}
