/*
 * Adapts a plug-in's entry points to the callbacks of ApplyFilter16. GereCB_Execute stores the
 * plug-in's record in user1, and the begin, apply and finish callbacks fetch it from there. The
 * record is filled anew before each entry point is called.
 */
#include "pluginhost/filterrun.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/plugins.h"
#include "tools/applyfilter.h"

#include <cstring>
#include <string>

int PIDisplayStale = 0;

namespace {

PIFilterInfo* RunInfo(FilterFonc* op)
{
    return static_cast<PIFilterInfo*>(op->user1);
}

// A plug-in without a sequence start is accepted. Otherwise it receives the image count, both ends
// included: first 3 and last 7 give 5.
int FoncBegin(FilterFonc* op)
{
    PIFilterInfo* info = RunInfo(op);
    PISequenceStartProc start = EntrySequenceStart(info);
    if (!start)
        return 1;
    FillCurrentPIInfo(info);
    return start(&info->filter, op->last - op->first + 1);
}

int FoncApply(FilterFonc* op, int index, int)
{
    PIFilterInfo* info = RunInfo(op);
    int const count = op->count > 0 ? op->count : 1;
    // With 4 images, index 1 gives position 0.25 and step 0.25; a count of 0 or less is taken as 1
    // to avoid dividing by zero.
    double const position = double(index) / count;
    double const step = 1.0 / count;
    PIDisplayStale = 1;
    PIStartProc start = EntryStart(info);
    if (!start)
        return 0;
    FillCurrentPIInfo(info);
    // A start that answers 0 skips both work and finish for this image.
    if (!start(&info->filter, position, step))
        return 0;
    int result = 0;
    if (PIWorkProc work = EntryWork(info)) {
        FillCurrentPIInfo(info);
        result = work(&info->filter);
    }
    // Finish runs whatever work answered, pairing the successful start.
    if (PIFinishProc finish = EntryFinish(info)) {
        FillCurrentPIInfo(info);
        finish(&info->filter);
    }
    return result;
}

int FoncFinish(FilterFonc* op)
{
    PIFilterInfo* info = RunInfo(op);
    if (PISequenceFinishProc finish = EntrySequenceFinish(info)) {
        FillCurrentPIInfo(info);
        finish(&info->filter);
    }
    return 1;
}

} // namespace

intptr_t GereCB_Execute(PIFilter* filter)
{
    PIFilterInfo* info = InfoOf(filter);
    std::string const name(filter->name, strnlen(filter->name, sizeof filter->name));
    std::string const label = FillText(GetLocalString(9700), {}, {name});
    // A counter rather than a flag, so a nested run leaves it non-zero until the outer one ends.
    ++PIFilterRunning;
    FilterFonc op;
    // op borrows the text of label and name, which must outlive the call to ApplyFilter16.
    op.name = label.c_str();
    op.title = name.c_str();
    op.begin = FoncBegin;
    op.apply = FoncApply;
    op.finish = FoncFinish;
    op.user1 = info;
    int const result = ApplyFilter16(&op);
    --PIFilterRunning;
    return result;
}
