// Script commands on projects: make, load, save, select, close and describe
// them; frame rate, time display and page size.
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "display/maxizoom.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/timecodemode.h"
#include "platform/mousechange.h"
#include "playback/remotecontrol.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptfiles.h"
#include "pluginhost/scripthooks.h"
#include "project/convertproject.h"
#include "project/cropproject.h"
#include "project/framerate.h"
#include "project/himage.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/outsidesizes.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "projectfile/projectload.h"
#include "projectfile/projectsave.h"
#include "requester/reqprojectchange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr std::size_t kWord = 4096;
// "The import panel of %s was cancelled: nothing was opened."
constexpr int kImportCancelledText = 70106;

// An order other than 1 or 2 reads as "none"; FieldOrder turns the three words back into 1, 2 and
// 0.
char const* FieldWord(int order)
{
    return order == 1 ? "lower" : order == 2 ? "upper" : "none";
}

// Case is ignored. A missing or unknown word means 0, so CMDprojectnew does not refuse a project
// over its field word.
int FieldOrder(char const* word)
{
    if (strcasecmp(word, "lower") == 0)
        return 1;
    if (strcasecmp(word, "upper") == 0)
        return 2;
    return 0;
}

// A real read in the C locale; 0 when the word is none.
double RealOf(char* word)
{
    // argf is shared by the number-reading commands, so the value has to be taken before the next
    // RexxReadNumbers call overwrites it.
    RexxReadNumbers(word, 1);
    return argf[0];
}

void ResetRate(cMultiProject* project)
{
    if (project && project->mRemote)
        project->mRemote->ResetFPS();
}

} // namespace

int CMDloadproject(RexxMsg* msg, char* arguments)
{
    if (!*arguments) {
        ReplyFail(msg);
        return 0;
    }
    char name[kWord];
    RexxReadWord(arguments, name, sizeof name);
    std::string const path = ScriptLocateFile(name);
    // Loaded: a new project became current, or the one open under the name did.
    // Loaded: the project made current (a new one, the one open under the name,
    // or the current one that took the footage as a layer or brush).
    int const loaded = Project_Load(path.c_str());
    // Tested above 0, not merely non-zero: a refusal is negative and must not pass for a load.
    // Another project may still be current then, and its id would mislead the script.
    cMultiProject const* project = loaded > 0 ? cMultiProject::Current() : nullptr;
    // A refusal was said by the load; a panel closed without importing is said
    // here, so that the script learns why it gets -1.
    if (loaded == 0)
        WarnFile(kImportCancelledText, path.c_str());
    ReplyInt(msg, project ? project->mID : -1);
    return 0;
}

// The tests run left to right, so SaveProject is reached only with a name and a current project.
// Each of the three failures gets the same failing reply.
int CMDsaveproject(RexxMsg* msg, char* arguments)
{
    char const* name = RexxSkipBlanks(arguments);
    if (!*name || !cMultiProject::Current() ||
        !SaveProject(cFileSystemPath(cWString(ScriptPath(name).c_str(), cWString::eUTF8))))
        ReplyFail(msg);
    else
        ReplyNone(msg);
    return 0;
}

int CMDprojectcurrentid(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyInt(msg, project ? project->mID : 0);
    return 0;
}

// Positions count from 0, so a script can walk the open projects by raising the position until it
// gets "none". A position is not an id; the other commands want the id replied here.
int CMDprojectenumid(RexxMsg* msg, char* arguments)
{
    int const position = TextInt(arguments);
    cMultiProject* project =
        position >= 0 && position < cMultiProject::ProjectCount() ? cMultiProject::Project(position) : nullptr;
    if (project)
        ReplyInt(msg, project->mID);
    else
        replyRexxCmd(msg, 0, "none");
    return 0;
}

int CMDprojectinfo(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = PUFindProjectFromID(TextInt(arguments));
    if (!project) {
        replyRexxCmd(msg, 0, "");
        return 0;
    }
    char aspect[400], rate[400];
    // The project stores the inverse of the aspect that scripts use: a stored 0.5 is reported as
    // 2, the value CMDprojectnew would take. A stored 0 is reported as 0 instead of being divided
    // by.
    FormatReal(aspect, sizeof aspect, project->mPixelRatio != 0.0 ? 1.0 / project->mPixelRatio : 0.0);
    FormatReal(rate, sizeof rate, project->mFrameRate);
    std::string text = "\"";
    text += project->mName;
    // The tail fits at its longest: two reals of 399 characters, three ints of 11, a field word of
    // 5 and seven fixed characters make 843. The name has no such bound, so it goes into the
    // string directly.
    char tail[900];
    std::snprintf(tail, sizeof tail, "\" %d %d %s %s %s %d", project->mWidth, project->mHeight, aspect, rate,
                  FieldWord(project->mFieldOrder), project->FirstFrame());
    text += tail;
    replyRexxCmd(msg, 0, text.c_str());
    return 0;
}

// An unknown id changes nothing and gets the same reply, so the script cannot tell from the reply
// whether the choice took effect.
int CMDprojectselect(RexxMsg* msg, char* arguments)
{
    int const id = TextInt(arguments);
    if (cMultiProject* project = PUFindProjectFromID(id)) {
        MultiProject_Change(project->mID);
        MultiProject_MultiDisplayFront(project);
    }
    ReplyNone(msg);
    return 0;
}

// The words are read in a fixed order, so one can be given only when those before it are. Aspect
// and rate fall back to 1 and 25 when they read as 0; the sides have no default.
int CMDprojectnew(RexxMsg* msg, char* arguments)
{
    char name[kWord], width[64], height[64], aspect[64], rate[64], field[64], first[64];
    char* p = RexxReadWord(arguments, name, sizeof name);
    p = RexxReadWord(p, width, sizeof width);
    p = RexxReadWord(p, height, sizeof height);
    p = RexxReadWord(p, aspect, sizeof aspect);
    p = RexxReadWord(p, rate, sizeof rate);
    p = RexxReadWord(p, field, sizeof field);
    RexxReadWord(p, first, sizeof first);
    int const w = TextInt(width), h = TextInt(height);
    double a = RealOf(aspect), r = RealOf(rate);
    if (a == 0.0)
        a = 1.0;
    if (r == 0.0)
        r = 25.0;
    // Every refusal says why, once: the sides as given (no number, or one the
    // page's words could not say), the size (a side below one or beyond the
    // largest, or the memory), then the rate.
    cMultiProject* project = nullptr;
    if (!RexxPageSides({width, height}))
        project = nullptr;
    else if (!ProjectSizeAllowed(w, h))
        WarnProjectSize(w, h);
    else if (!nFrameRate::Allowed(r))
        nFrameRate::WarnRefused();
    else
        project = MultiProject_NewEx(w, h, name, r, 1.0 / a, FieldOrder(field), TextInt(first));
    // A refusal above and a project that could not be made both end here, with an empty reply
    // instead of an id. The steps below need a project.
    if (!project) {
        replyRexxCmd(msg, 0, "");
        return 0;
    }
    ResetRate(project);
    LPFitToProject();
    OpenMultiMaxiZoom();
    ReqProjectChange();
    project->RefreshArea(0, 0, project->mWidth, project->mHeight, 0);
    ReplyInt(msg, project->mID);
    return 0;
}

int CMDprojectclose(RexxMsg* msg, char* arguments)
{
    if (cMultiProject* project = PUFindProjectFromID(TextInt(arguments)))
        MultiProject_Change_And_Delete(project);
    ReplyNone(msg);
    return 0;
}

int CMDprojectduplicate(RexxMsg* msg, char*)
{
    // Current() is read again after the copy, so the id is that of the project current by then. 0
    // means there was no project or the copy failed.
    cMultiProject* project = cMultiProject::Current() && PUDuplicateProject() ? cMultiProject::Current() : nullptr;
    ReplyInt(msg, project ? project->mID : 0);
    return 0;
}

int CMDfirstimage(RexxMsg* msg, char*)
{
    ReplyInt(msg, cMultiProject::Current() ? GetFirstImageNum() : 0);
    return 0;
}

int CMDlastimage(RexxMsg* msg, char*)
{
    ReplyInt(msg, cMultiProject::Current() ? GetLastImageNum() : 0);
    return 0;
}

// Replies the rate in force before a change, so without arguments this is a plain query. The reply
// is already given when the new rate is checked, so a refused rate does not show in it.
int CMDframerate(RexxMsg* msg, char* arguments)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyReal(msg, project ? project->mFrameRate : 0.0);
    char* p = RexxSkipBlanks(arguments);
    if (!project || !*p)
        return 0;
    // The rate, then one bounded word.
    char* end = RexxReadNumbers(p, 1);
    double const rate = argf[0];
    // An end still at p means no number was read. Written as !(rate > 0.0), the test also stops a
    // NaN, which rate <= 0.0 would let through.
    if (end == p || !(rate > 0.0))
        return 0;
    if (!nFrameRate::Allowed(rate)) {
        nFrameRate::WarnRefused();
        return 0;
    }
    char word[32];
    RexxReadWord(end, word, sizeof word);
    // Another word, or none, sets the rate on the project in place; "timestretch" goes on to build
    // a converted project that replaces it.
    if (strcasecmp(word, "timestretch") != 0) {
        (void)project->mFrameRate.Set(rate); // allowed above
        ResetRate(project);
        MultiProject_MultiDisplayResize(project);
        PURedrawInterface(false);
        PUGenerateDisplay(1);
        return 0;
    }
    int const pointer = MouseChange(2);
    cMultiProject* converted =
        ConvertProject(project, project->mWidth, project->mHeight, nField::eFieldOrder(project->mFieldOrder), rate,
                       true, true, project->mPixelRatio, false, 0, false);
    // The converted project is made current first, so that the one being deleted is no longer
    // current. When the conversion gives nothing, the old project stays open.
    if (converted) {
        MultiProject_Change(converted->mID);
        OpenMultiMaxiZoom();
        MultiProject_Delete(project);
    }
    MouseChange(pointer);
    return 0;
}

int CMDgetfield(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    replyRexxCmd(msg, 0, FieldWord(project ? project->mFieldOrder : 0));
    return 0;
}

// Replies the mode as it was before the call. A word that is neither of the two leaves mode at -1
// and so only asks; without a project the change is skipped but the reply still comes.
int CMDtcmode(RexxMsg* msg, char* arguments)
{
    int const before = ReturnModeTimeCode();
    char const* p = RexxSkipBlanks(arguments);
    int mode = -1;
    if (RexxKeyword(p, "frame", 5))
        mode = 0;
    else if (RexxKeyword(p, "timecode", 8))
        mode = 1;
    if (mode >= 0 && cMultiProject::Current()) {
        ChangeModeTimeCode(mode);
        PURedrawInterface(false);
    }
    replyRexxCmd(msg, 0, before ? "timecode" : "frame");
    return 0;
}

int CMDstartframe(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyInt(msg, project ? project->FirstFrame() : 0);
    return 0;
}

int CMDratio(RexxMsg* msg, char*)
{
    cMultiProject* project = cMultiProject::Current();
    ReplyReal(msg, project ? project->mPixelRatio : 1.0);
    return 0;
}

int CMDgetheight(RexxMsg* msg, char*)
{
    ReplyInt(msg, HImage.height);
    return 0;
}

int CMDgetwidth(RexxMsg* msg, char*)
{
    ReplyInt(msg, HImage.width);
    return 0;
}

int CMDgetprojectname(RexxMsg* msg, char*)
{
    char name[kWindowTitleSize] = {0};
    if (cMultiProject::Current())
        GetProjectName(name);
    replyRexxCmd(msg, 0, name);
    return 0;
}

// The numbers are width, height and mode. A mode outside 0 to 2 counts as 0, so 3 acts as 0 and is
// not refused.
int CMDresizepage(RexxMsg* msg, char* arguments)
{
    RexxReadNumbers(arguments, 3);
    int mode = args[2];
    if (mode < 0 || mode > 2)
        mode = 0;
    // Sides the page's refusal could not say as given are refused in their words.
    if (!RexxPageSides({RexxNumberWord(0), RexxNumberWord(1)})) {
        ReplyFail(msg);
        return 0;
    }
    if (nScript::ResizePage(args[0], args[1], mode) > 0)
        ReplyNone(msg);
    else
        ReplyFail(msg);
    return 0;
}
