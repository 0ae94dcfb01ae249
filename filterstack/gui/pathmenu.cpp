/*
 * Builds the popup menu for a point parameter and carries out the chosen line. Points are found by
 * a depth-first walk in which WalkList and WalkInside call each other, driven by a visitor that
 * either adds menu lines or counts down to an index. A point's menu id encodes its filter's
 * position and its place in that walk, so BuildMenu and Target must walk in the same order, and
 * the stack must stay unchanged between them. Choose turns the id into a tool call, a reset or a
 * copy between key lists.
 */
#include "filterstack/gui/pathmenu.h"

#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "filterstack/filter.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/stack.h"
#include "keyframes/keyedit.h"
#include "keyframes/keymove.h"
#include "keyframes/motionpaths.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textrequest.h"

#include <cstdio>
#include <cstring>

namespace nFilterStack {

namespace {

// The position track of a motion path.
constexpr int kPathPosition = -65557;

bool IsPoint(cParameter const* p)
{
    return p->Type() == cParameter::ePoint2 || p->Type() == cParameter::ePoint3;
}

template <class Visit>
bool WalkInside(cParameter* p, Visit& visit);

// The children of a group, an option list or a filter: points visited, groups
// entered, each option of a choice entered; true once the visit stops the walk.
template <class Visit>
bool WalkList(cArrayPtr<cParameter> const& list, bool skipArrays, Visit& visit)
{
    for (int i = 0; i < list.Count(); ++i) {
        cParameter* c = list[i];
        if (!c)
            continue;
        if (IsPoint(c)) {
            if (visit(c))
                return true;
            continue;
        }
        switch (c->Type()) {
        case cParameter::eGroupArray:
            // This break leaves only the switch, so the walk goes on with the next child.
            if (skipArrays)
                break;
            [[fallthrough]];
        case cParameter::eGroup:
        case cParameter::eGroupBool:
            if (WalkInside(c, visit))
                return true;
            break;
        case cParameter::eGroupEnum: {
            // The options are walked whichever one is selected, so a point keeps its index when
            // the choice changes.
            auto* choice = static_cast<cParameterGroupEnum*>(c);
            for (int k = 0; k < choice->ParameterCount(); ++k)
                if (WalkInside(choice->Parameter(k), visit))
                    return true;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

// Picks the child list by the container's type and hands it to WalkList. Null and unlisted types
// return false, which lets the caller's walk go on; a point passed in directly is not visited,
// since only children are.
template <class Visit>
bool WalkInside(cParameter* p, Visit& visit)
{
    if (!p)
        return false;
    switch (p->Type()) {
    case cParameter::eGroup:
        return WalkList(static_cast<cParameterGroup*>(p)->Parameters(), false, visit);
    case cParameter::eGroupEnum:
        // An option list entered here skips the arrays directly in it, but arrays inside its plain
        // groups are still entered.
        return WalkList(static_cast<cParameterGroupEnum*>(p)->Parameters(), true, visit);
    case cParameter::eGroupArray:
        return WalkList(static_cast<cParameterGroupArray*>(p)->Parameters(), false, visit);
    default:
        return false;
    }
}

struct cLister {
    PopTool* menu;
    int& id;
    cWString const& prefix;
    int limit;
    bool operator()(cParameter* point)
    {
        if (id < limit && menu)
            menu->AddLine(prefix + point->Name(), id, kPopNotPath, nullptr);
        ++id;
        return false;
    }
};

// Visitor that stops at the point where the caller's index has come down to 0, so index 2 passes
// two points and takes the third. If the walk ends first, index has dropped by the number of
// points passed, and the remainder can be used to search on in another container.
struct cFinder {
    int& index;
    cParameter* found = nullptr;
    bool operator()(cParameter* point)
    {
        if (index == 0) {
            found = point;
            return true;
        }
        --index;
        return false;
    }
};

// Gathers the filter's top-level parameters so that WalkList can treat a filter like a group. The
// filter must not be null.
cArrayPtr<cParameter> FilterParameters(cFilter const* f)
{
    cArrayPtr<cParameter> list;
    for (int i = 0; i < f->ParameterCount(); ++i)
        list.Append(f->Parameter(i));
    return list;
}

} // namespace

void EnumeratePointParameters(PopTool* menu, cParameter* p, int& id, cWString const& prefix, int limit)
{
    cLister lister{menu, id, prefix, limit};
    WalkInside(p, lister);
}

cParameter* FindParameter(cParameter* p, int& index)
{
    cFinder finder{index};
    WalkInside(p, finder);
    return finder.found;
}

PopTool* cPathMenu::BuildMenu() const
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    pop->AddLine(Local(25881), kPixelTracker, kPopNotPath, nullptr);
    pop->AddLine(Local(25882), kStrokeRecorder, kPopNotPath, nullptr);
    pop->AddSeparator();
    pop->PushPath(GetLocalString(25883));
    int const filters = mStack ? mStack->FilterCount() : 0;
    for (int f = 0; f < filters && f < nLimits::kPathMenuFilters; ++f) {
        cFilter* filter = mStack->Filter(f);
        char number[16];
        std::snprintf(number, sizeof number, "%d", f);
        cWString const prefix = cWString(number, cWString::eDefault) + L" - " + filter->UserName() + L" - ";
        // Each filter owns a block of 1000 ids, so filter 2 starts at 102000. kPathMenuPoints must
        // not exceed 1000, or lines would run into the next filter's block.
        int const base = kFirstPoint + 1000 * f;
        int id = base;
        cLister lister{pop, id, prefix, base + nLimits::kPathMenuPoints};
        WalkList(FilterParameters(filter), false, lister);
    }
    pop->PopPath();
    pop->AddSeparator();
    pop->AddLine(Local(25884), kPathManager, kPopNotPath, nullptr);
    pop->AddLine(Local(25885), kNewPath, kPopNotPath, nullptr);
    int const paths = kfGetNumKeyFrame();
    if (paths > 0) {
        pop->PushPath(GetLocalString(25886));
        for (int k = 0; k < paths && k < nLimits::kPathMenuPaths; ++k) {
            KeyFrame const* path = kfEnumKeyFrame(k);
            // A path without a name still gets a line, so that k stays the index Choose passes to
            // kfEnumKeyFrame.
            char const* name = path && path->list ? path->list->name : nullptr;
            pop->AddLine(name ? name : "", kFirstPath + k, kPopNotPath, nullptr);
        }
        pop->PopPath();
    }
    pop->AddSeparator();
    pop->AddLine(Local(25887), kReset, kPopNotPath, nullptr);
    pop->AddSeparator();
    pop->PushPath(GetLocalString(25888));
    pop->AddLine(Local(25889), kResetKeys, kPopNotPath | kPopRed, nullptr);
    pop->PopPath();
    return pop;
}

// Undoes the numbering of BuildMenu: 102003 gives filter 2 and n = 3, the fourth point of its
// walk. Null also covers a filter position beyond the stack's count and a filter with too few
// points.
cParameter* cPathMenu::Target(int id) const
{
    if (!mStack || id < kFirstPoint || id >= kFirstPoint + nLimits::kPathMenuFilters * 1000)
        return nullptr;
    int const f = (id - kFirstPoint) / 1000;
    int n = (id - kFirstPoint) % 1000;
    if (f >= mStack->FilterCount())
        return nullptr;
    cFinder finder{n};
    WalkList(FilterParameters(mStack->Filter(f)), false, finder);
    return finder.found;
}

KeyFrame* cPathMenu::NewPath()
{
    char name[512] = {};
    // Suggests the first free number: with 1 and 2 taken, the request opens with 3. The buffer
    // carries the suggestion in and is then used as the path's name.
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "%s %d", GetLocalString(29230), n);
        if (!kfFindKeyFrameName(name))
            break;
    }
    if (HTextRequest(GetLocalString(29231), name, int(sizeof name)) == -1)
        return nullptr;
    return kfCreateKeyFrame(name);
}

void cPathMenu::Choose(int answer, char const* title, cParameter* param)
{
    if (answer < 0 || !param || !param->Filter())
        return;
    cFilter* filter = param->Filter();
    KeyList* keys = filter->Keys();
    // Without key ids the parameter's track is addressed as id 0.
    int const id = param->KeyIDs().Count() > 0 ? param->KeyIDs()[0] : 0;
    switch (answer) {
    case kPathManager:
        OpenFilter_PathManager(true);
        return;
    case kPixelTracker:
        OpenFilterStack_PixelTrack(title, keys, id);
        return;
    case kStrokeRecorder:
        OpenFilterStack_StrokeRecorder(title, keys, id);
        return;
    case kReset:
        filter->ResetParameter(param);
        return;
    case kResetKeys:
        filter->ResetParameter(param);
        if (keys)
            kl_clearparams(keys, id);
        return;
    case kNewPath:
        if (KeyFrame* path = NewPath()) {
            // The arguments are source list, target list, source id and target id. Here the
            // parameter's track goes into the new path; the copies further down write into the
            // parameter's track instead.
            if (keys)
                kl_copyline(keys, path->list, id, kPathPosition);
            // The cast gives null for a filter that is not a cPathCopyKey, which then gets the
            // plain key copy alone.
            if (auto* copier = dynamic_cast<cPathCopyKey*>(filter))
                copier->CopyToKeyframe(param, path);
            PMPathChangeCurrent(path);
        }
        return;
    default:
        break;
    }
    if (answer >= kFirstPoint && answer < kFirstPoint + nLimits::kPathMenuFilters * 1000) {
        cParameter* target = Target(answer);
        if (target && keys && target->Filter() && target->Filter()->Keys() && target->KeyIDs().Count() > 0)
            kl_copyline(target->Filter()->Keys(), keys, target->KeyIDs()[0], id);
        return;
    }
    if (answer >= kFirstPath && answer < kFirstPath + nLimits::kPathMenuPaths) {
        KeyFrame* path = kfEnumKeyFrame(answer - kFirstPath);
        if (path && keys)
            kl_copyline(path->list, keys, kPathPosition, id);
    }
}

void cPathMenu::OpenMenu(char const* title, cParameter* param)
{
    PopTool* pop = BuildMenu();
    if (!pop)
        return;
    int const answer = AIOpenPopup(pop->GetPop(), 0);
    // The answer is a plain number, so the menu can be freed before the choice is carried out.
    FreePopTool(pop);
    Choose(answer, title, param);
}

} // namespace nFilterStack
