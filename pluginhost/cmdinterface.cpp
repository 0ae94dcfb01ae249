// Script commands that talk to the interface while a script runs: locks of the
// display, the pointer, user input and cache flushing; panels and display
// windows; the pointer, a displayed pixel, the display image; the work gauge;
// undo.
#include "display/canvasdocking.h"
#include "display/displaydata.h"
#include "display/generatedisplay.h"
#include "display/maxizoom.h"
#include "display/overlaytoggles.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "projectfile/filecommands.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptfiles.h"
#include "pluginhost/scripthooks.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectdisplay.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/depthshow.h"
#include "requester/displaylock.h"
#include "requester/drawhmenu.h"
#include "requester/mouselock.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"
#include "tools/tooldry.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// The display command record the display windows read with the command value
// kDisplayCommand: seven flags, then x, y, width and height.
struct cDisplayCommand {
    // Set for showing as well as for hiding; the hide flag next to it tells the two apart.
    unsigned char showHide = 0;
    unsigned char hide = 0;
    // Marks aspectOn as given; the pair lets a command switch the aspect off, which a lone zero
    // flag could not express.
    unsigned char aspectChange = 0;
    unsigned char aspectOn = 0;
    unsigned char centre = 0;
    unsigned char fit = 0;
    unsigned char resize = 0;
    // Brings the flags to eight bytes, so the four 32-bit numbers start at offset 8 without
    // padding from the compiler.
    unsigned char unused = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};
// Eight flag bytes and four numbers of four bytes. The record travels as a bare pointer, so its
// layout must stay the same for sender and reader.
static_assert(sizeof(cDisplayCommand) == 24);

constexpr int kDisplayCommand = 16777216;
constexpr int kWindowsToFront = 256;
constexpr int kWindowsToBack = 512;

// Does nothing without a project. The record lies on the caller's stack, so its address is good
// only until the call returns.
void SendDisplayCommand(cDisplayCommand& command)
{
    if (cMultiProject* project = cMultiProject::Current())
        MultiProject_MultiDisplayCMD(project, kDisplayCommand, &command);
}

// The displayed colour of a page pixel, or the interface background outside.
Pixel DisplayedPixel(int x, int y)
{
    if (x >= 0 && y >= 0 && x < HImage.width && y < HImage.height && HImage.page)
        return HGetPixelDisplay(x, y);
    // Before the interface colours exist there is no background to answer, and the pixel is 0.
    return AIGUIColor() ? AIGUIColor()->mReqBackground : 0;
}

} // namespace

// The name is optional: without one the save gets an empty path. Its return value becomes the
// result code of the reply.
int CMDsavedisplay(RexxMsg* msg, char* arguments)
{
    char const* name = RexxSkipBlanks(arguments);
    std::string const path = *name ? ScriptPath(name) : std::string();
    replyRexxCmd(msg, GereSaveDisp(path.c_str()), nullptr);
    return 0;
}

int CMDgetpixeldisplay(RexxMsg* msg, char* arguments)
{
    // The numbers arrive in the shared args array and last until the next read, so they are used
    // at once.
    RexxReadNumbers(arguments, 2);
    ReplyPixel(msg, DisplayedPixel(args[0], args[1]));
    return 0;
}

// Serves three settings, told apart by the first word: the stencil display, the pixel
// interpolation and, for any other text, the display mode. The stencil and mode forms answer the
// state from before the change.
int CMDdisplay(RexxMsg* msg, char* arguments)
{
    char* p = RexxSkipBlanks(arguments);
    cMultiProject* project = cMultiProject::Current();
    if (RexxKeyword(p, "stencil", 7)) {
        bool const shown = project && (project->mBackgroundFlags & kModeStencil);
        while (*p && !RexxIsBlank(*p))
            ++p;
        p = RexxSkipBlanks(p);
        // The key action can only flip the state, so it is sent only when the wanted state differs
        // from the present one; "on" while shown must do nothing.
        if ((RexxKeyword(p, "on", 2) && !shown) || (RexxKeyword(p, "off", 3) && shown))
            nScript::KeyAction(eScriptKey::ToggleShowStencil);
        replyRexxCmd(msg, 0, shown ? "on" : "off");
        return 0;
    }
    if (RexxKeyword(p, "PixelInterp", 11)) {
        // Steps over the keyword, so that the number is read from the text behind it.
        while (*p && !RexxIsBlank(*p))
            ++p;
        RexxReadNumbers(p, 1);
        SetZoomAARatio(double(args[0]));
        ReplyNone(msg);
        return 0;
    }
    // Stays -1 when the text names neither mode, and is handed on to PUChangeDisplayMode like
    // that.
    int mode = -1;
    if (*p == '0' || RexxKeyword(p, "cu", 2))
        mode = 0;
    else if (*p == '1' || RexxKeyword(p, "al", 2))
        mode = 1;
    // Taken before the change, for the reply. With no project the answer is "All".
    int const before = project ? project->mDisplayMode : 1;
    if (project)
        PUChangeDisplayMode(mode);
    replyRexxCmd(msg, 0, before == 0 ? "Current" : "All");
    return 0;
}

int CMDvelmora2front(RexxMsg* msg, char*)
{
    HScreenFunction(HImage.screen, 1);
    ReplyNone(msg);
    return 0;
}

int CMDvelmora2back(RexxMsg* msg, char*)
{
    HScreenFunction(HImage.screen, 2);
    ReplyNone(msg);
    return 0;
}

int CMDgauge(RexxMsg* msg, char* arguments)
{
    int const before = nScript::Gauge();
    // Only "off" switches the gauge off; any other text, and none at all, switches it on.
    nScript::SetGauge(RexxKeyword(RexxSkipBlanks(arguments), "off", 3) ? 0 : 1);
    replyRexxCmd(msg, 0, before ? "On" : "Off");
    return 0;
}

int CMDlockscreen(RexxMsg* msg, char* arguments)
{
    LockDisplayOn(RexxSkipBlanks(arguments));
    ReplyNone(msg);
    return 0;
}

int CMDunlockscreen(RexxMsg* msg, char*)
{
    LockDisplayOff();
    ReplyNone(msg);
    return 0;
}

int CMDlockmouse(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 1);
    LockMouse(args[0]);
    ReplyNone(msg);
    return 0;
}

int CMDunlockmouse(RexxMsg* msg, char*)
{
    UnlockMouse();
    ReplyNone(msg);
    return 0;
}

// Holds the script until waitmv reports an event, then answers the event and the pointer position.
// An event of 0 means that the wait ended without one.
int CMDwaitbutton(RexxMsg* msg, char*)
{
    int event = 0;
    // Without a display no click can come: answer at once.
    if (!PlatformHeadless()) {
        // MouseChange returns the pointer it replaces, which is put back after the loop.
        int const pointer = MouseChange(0);
        // A quit under way or waiting for confirmation also ends the wait, since a script must not
        // keep the program from closing.
        while (!event && Final <= 0 && !NeedConfirmQuit())
            event = waitmv(1);
        MouseChange(pointer);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d %d %d", event, int(X), int(Y));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDlockuser(RexxMsg* msg, char*)
{
    LockUser();
    ReplyNone(msg);
    return 0;
}

int CMDunlockuser(RexxMsg* msg, char*)
{
    UnlockUser();
    ReplyNone(msg);
    return 0;
}

int CMDupdateundo(RexxMsg* msg, char*)
{
    // These two steps run even with no project; only the undo step that follows needs one.
    ToolDry(0);
    nHost::FaitSizeUndo(0, 0, 0, 0);
    if (cMultiProject* project = cMultiProject::Current())
        MultiUndo_DoUndoAndCompressImage(project);
    ReplyNone(msg);
    return 0;
}

int CMDundo(RexxMsg* msg, char*)
{
    nScript::KeyAction(eScriptKey::Undo);
    ReplyNone(msg);
    return 0;
}

int CMDmenuhide(RexxMsg* msg, char*)
{
    // The action toggles the docking, so it is sent only when docking is off; otherwise a second
    // call would undo the first.
    if (!StateCanvasDocking())
        nScript::KeyAction(eScriptKey::ToggleCanvasDocking);
    ReqHidePriority(0);
    ReplyNone(msg);
    return 0;
}

// Fills one zeroed command record according to the first word and sends it to the display windows.
// With no known word it calls AllReqOn instead. The reply is the same in every case, even when
// nothing was sent.
int CMDmenushow(RexxMsg* msg, char* arguments)
{
    char* p = RexxSkipBlanks(arguments);
    cDisplayCommand command;
    // Moves p itself past the keyword and returns the start of its numbers. Call it only once the
    // keyword has matched, as the jump by length relies on that many characters being there.
    auto after = [&p](int length) {
        p += length;
        while (*p && !RexxIsBlank(*p))
            ++p;
        return RexxSkipBlanks(p);
    };
    if (RexxKeyword(p, "ShowUI", 6)) {
        command.showHide = 1;
        SendDisplayCommand(command);
    } else if (RexxKeyword(p, "HideUI", 6)) {
        command.showHide = 1;
        command.hide = 1;
        SendDisplayCommand(command);
    } else if (RexxKeyword(p, "ResizeUI", 8)) {
        RexxReadNumbers(after(8), 4);
        // A width or height of 0 sends no command at all, so the window keeps its size.
        if (args[2] != 0 && args[3] != 0) {
            command.resize = 1;
            command.x = args[0];
            command.y = args[1];
            command.width = args[2];
            command.height = args[3];
            SendDisplayCommand(command);
        }
    } else if (RexxKeyword(p, "CenterDisp", 10)) {
        command.centre = 1;
        SendDisplayCommand(command);
    } else if (RexxKeyword(p, "FitDisplay", 10)) {
        command.fit = 1;
        SendDisplayCommand(command);
    } else if (RexxKeyword(p, "Front", 5) || RexxKeyword(p, "Back", 4)) {
        // Front and back have command values of their own and need no record, hence the null
        // pointer.
        if (cMultiProject* project = cMultiProject::Current())
            MultiProject_MultiDisplayCMD(project, RexxKeyword(p, "Front", 5) ? kWindowsToFront : kWindowsToBack,
                                         nullptr);
    } else if (RexxKeyword(p, "AspectRatio", 11)) {
        RexxReadNumbers(after(11), 1);
        command.aspectChange = 1;
        // The real value is tested, so 0.5 counts as on.
        command.aspectOn = argf[0] != 0.0 ? 1 : 0;
        SendDisplayCommand(command);
    } else {
        AllReqOn();
    }
    ReplyNone(msg);
    return 0;
}

int CMDgetmouse(RexxMsg* msg, char*)
{
    // Two numbers of at most 11 characters, the blank and the end zero need 24 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d %d", int(X), int(Y));
    replyRexxCmd(msg, 0, text);
    return 0;
}

int CMDgetuser(RexxMsg* msg, char*)
{
    replyRexxCmd(msg, 0, nScript::ConfigName());
    return 0;
}

int CMDresetdisplay(RexxMsg* msg, char*)
{
    ReDrawAll();
    ReplyNone(msg);
    return 0;
}

int CMDlockcacheflush(RexxMsg* msg, char*)
{
    LockCacheFlush();
    ReplyNone(msg);
    return 0;
}

int CMDunlockcacheflush(RexxMsg* msg, char*)
{
    UnlockCacheFlush();
    ReplyNone(msg);
    return 0;
}
