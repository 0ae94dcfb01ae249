// Script commands on the current project's marks, kept ascending without
// repeats, each on a frame a project can hold.
#include "core/array.h"
#include "core/textnumber.h"
#include "layerpanel/lpredraw.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/pagecommands.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scripthooks.h"
#include "project/framelimit.h"
#include "project/multiproject.h"

namespace {

// The first item not below frame (its place), and whether it is frame.
int Place(cArray<int> const& marks, int frame, bool* found)
{
    int i = 0;
    while (i < marks.Count() && marks[i] < frame)
        ++i;
    *found = i < marks.Count() && marks[i] == frame;
    return i;
}

cArray<int>* Marks()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? &project->mMarks : nullptr;
}

// Sets (1), clears (0) or toggles (-1) the mark of the frame.
int Edit(RexxMsg* msg, char* arguments, int how)
{
    if (cArray<int>* marks = Marks()) {
        int const frame = TextInt(arguments);
        bool found = false;
        int const at = Place(*marks, frame, &found);
        bool changed = false;
        if (found && how != 1) {
            marks->Remove(at);
            changed = true;
        } else if (!found && how != 0) {
            // A mark stands on a frame a project can hold.
            if (!FramesWithinLimit(frame, frame)) {
                ReplyFail(msg);
                return 0;
            }
            marks->Insert(at, frame);
            changed = true;
        }
        if (changed)
            LPRedrawMarksChanged();
    }
    ReplyNone(msg);
    return 0;
}

} // namespace

int CMDbookmarksenum(RexxMsg* msg, char* arguments)
{
    cArray<int>* marks = Marks();
    int const index = TextInt(arguments);
    if (marks && index >= 0 && index < marks->Count())
        ReplyInt(msg, (*marks)[index]);
    else
        replyRexxCmd(msg, 0, "none");
    return 0;
}

int CMDbookmarkset(RexxMsg* msg, char* arguments)
{
    return Edit(msg, arguments, 1);
}

int CMDbookmarkclear(RexxMsg* msg, char* arguments)
{
    return Edit(msg, arguments, 0);
}

int CMDbookmarktoggle(RexxMsg* msg, char* arguments)
{
    return Edit(msg, arguments, -1);
}

int CMDbookmarknext(RexxMsg* msg, char*)
{
    nScript::KeyAction(eScriptKey::BookmarkNext);
    ReplyNone(msg);
    return 0;
}

int CMDbookmarkprev(RexxMsg* msg, char*)
{
    nScript::KeyAction(eScriptKey::BookmarkPrev);
    ReplyNone(msg);
    return 0;
}
