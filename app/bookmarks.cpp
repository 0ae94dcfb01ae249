/*
 * Edits and searches the current project's list of marked frames and passes the outcome to the
 * layer panel. The Bookmark functions work on a plain list and know no project; the Key_ functions
 * fetch the project, call them and then redraw, move or select. The searches take the first match
 * they meet and so rely on the ascending order that BookmarkInsert keeps. Without a current
 * project the actions do nothing.
 */
#include "app/bookmarks.h"

#include "core/array.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpnavigation.h"
#include "platform/services.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/puredraw.h"

#include <algorithm>
#include <new>

namespace {

int Find(cArray<int> const& marks, int frame)
{
    for (int i = 0; i < marks.Count(); ++i)
        if (marks[i] == frame)
            return i;
    return -1;
}

void MoveTo(cMultiProject* project, int target)
{
    LPChangeCurrentLayer(PUGetCurrentLayer(project), target, 0);
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    // The frame is read back after the move; the beep tells that the project did not arrive at the
    // target.
    if (project->CurrentFrame() != target)
        VLBeep();
}

void Move(bool (*pick)(cArray<int> const&, int, int*))
{
    // pick is the search for the next or the previous mark. A current layer is needed as well,
    // because MoveTo hands it on together with the frame.
    cMultiProject* project = cMultiProject::Current();
    if (!project || !PUGetCurrentLayer(project))
        return;
    int target = 0;
    if (pick(project->mMarks, project->CurrentFrame(), &target))
        MoveTo(project, target);
}

} // namespace

bool BookmarkInsert(cArray<int>& marks, int frame)
{
    if (Find(marks, frame) >= 0)
        return false;
    int at = 0;
    // Stops at the first mark that is not below frame: 7 goes into 3, 5, 9 at index 2, and a frame
    // above them all goes to the end.
    while (at < marks.Count() && marks[at] < frame)
        ++at;
    try {
        // Growth allocates before anything moves: a failure leaves the list whole.
        marks.Insert(at, frame);
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

bool BookmarkRemove(cArray<int>& marks, int frame)
{
    int const at = Find(marks, frame);
    if (at < 0)
        return false;
    marks.Remove(at);
    return true;
}

bool BookmarkNextFrame(cArray<int> const& marks, int current, int* target)
{
    int const n = marks.Count();
    if (n == 0)
        return false;
    // From a mark the search wraps round: with 3, 5, 9 and current 9, (2 + 1) % 3 = 0 leads to 3.
    // Between marks it takes the first one above, so 6 leads to 9, but it does not wrap: 10 finds
    // nothing.
    int const at = Find(marks, current);
    if (at >= 0) {
        *target = marks[(at + 1) % n];
        return true;
    }
    for (int i = 0; i < n; ++i) {
        if (marks[i] > current) {
            *target = marks[i];
            return true;
        }
    }
    return false;
}

bool BookmarkPrevFrame(cArray<int> const& marks, int current, int* target)
{
    int const n = marks.Count();
    if (n == 0)
        return false;
    // The mirror image of BookmarkNextFrame: with 3, 5, 9, frame 3 wraps to 9 and 7 leads to 5,
    // while 2 finds nothing.
    int const at = Find(marks, current);
    if (at >= 0) {
        *target = marks[at == 0 ? n - 1 : at - 1];
        return true;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (marks[i] < current) {
            *target = marks[i];
            return true;
        }
    }
    return false;
}

bool BookmarkSelection(cArray<int> const& marks, int start, int stop, int current, bool selected, int* first,
                       int* last)
{
    // The range [from, to).
    int from = start, to = stop + 1;
    int const n = marks.Count();
    // With marks 10, 20, 30 on a layer from 0 to 50, frame 5 selects 0 to 9, frame 15 selects 10
    // to 19 and frame 40 selects 30 to 50. On mark 20 itself both neighbouring stretches are
    // taken, 10 to 29. Without marks the range is the whole layer.
    if (n > 0) {
        if (current < marks[0]) {
            to = marks[0];
        } else if (current > marks[n - 1]) {
            from = marks[n - 1];
        } else {
            for (int i = 0; i < n; ++i) {
                int const previous = i > 0 ? marks[i - 1] : start;
                int const next = i + 1 < n ? marks[i + 1] : stop + 1;
                if (current == marks[i]) {
                    from = previous, to = next;
                    break;
                }
                if (previous < current && current < marks[i]) {
                    from = previous, to = marks[i];
                    break;
                }
                if (marks[i] < current && current < next) {
                    from = marks[i], to = next;
                    break;
                }
            }
        }
    }
    // Marks belong to the project and may lie outside the layer: on a layer from 0 to 50, marks 60
    // and 70 around frame 65 leave nothing to select.
    if (from >= to || from > stop || to - 1 < start)
        return false;
    // Changes the half-open range into included ends and cuts it to the layer: [40, 60) on a layer
    // from 0 to 50 becomes 40 to 50.
    int const a = std::max(from, start), b = std::min(to - 1, stop);
    // Asked again on the same range, the whole layer is selected.
    if (selected && *first == a && *last == b) {
        *first = start, *last = stop;
    } else {
        *first = a, *last = b;
    }
    return true;
}

void Key_BookmarkSet()
{
    if (cMultiProject* project = cMultiProject::Current())
        if (BookmarkInsert(project->mMarks, project->CurrentFrame()))
            LPRedrawMarksChanged();
}

void Key_BookmarkClear()
{
    if (cMultiProject* project = cMultiProject::Current())
        if (BookmarkRemove(project->mMarks, project->CurrentFrame()))
            LPRedrawMarksChanged();
}

void Key_BookmarkToggle()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // Removal is tried first, and its answer tells whether the frame was marked, so no separate
    // search is needed.
    if (!BookmarkRemove(project->mMarks, project->CurrentFrame()))
        BookmarkInsert(project->mMarks, project->CurrentFrame());
    LPRedrawMarksChanged();
}

void Key_BookmarkNext()
{
    Move(BookmarkNextFrame);
}

void Key_BookmarkPrev()
{
    Move(BookmarkPrevFrame);
}

void Key_SelectImagesBetwinBookmarks()
{
    cMultiProject* project = cMultiProject::Current();
    cLayer* layer = project ? PUGetCurrentLayer(project) : nullptr;
    if (!layer)
        return;
    int first = 0, last = 0;
    // first and last go in as the present selection and come out as the new one, so they have to
    // be filled before the call below.
    bool const selected = LPGetImageSelection(2, &first, &last) != 0;
    if (BookmarkSelection(project->mMarks, layer->Start(), layer->Stop(), project->CurrentFrame(), selected, &first,
                          &last))
        LPSelectFrame(first, last);
}
