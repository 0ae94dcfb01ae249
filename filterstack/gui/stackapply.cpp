// Applying the stack to the current layer: the apply driver picks the frames,
// keeps undo and shows the gauge; each frame renders the stack once from the
// untouched copy into the page, all frames inside one render range.
#include "blend/toolcontext.h"
#include "core/error.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "platform/stopflags.h"
#include "playback/remotecontrol.h"
#include "project/multiproject.h"
#include "project/preservemode.h"
#include "raster/blocklimits.h"
#include "requester/aibuttoncalls.h"
#include "tools/applyfilter.h"

#include <cstring>

namespace nFilterStack {

int dummy(FilterFonc*)
{
    return 1;
}

int xfilter(FilterFonc* record, int index, int last)
{
    auto* panel = record ? static_cast<cStackGUI*>(record->user1) : nullptr;
    return panel ? panel->DoApply(record, index, last) : 0;
}

int xfinish(FilterFonc* record)
{
    auto* panel = record ? static_cast<cStackGUI*>(record->user1) : nullptr;
    return panel ? panel->EndApply(record) : 1;
}

int cStackGUI::DoApply()
{
    // With no layer to apply to there is nothing to do, as for every tool. A
    // stack with nothing to render changes no frame: it is said before the run
    // opens its undo step, so that the run leaves none either.
    cMultiProject const* target = cMultiProject::Current();
    if (!target || !target->mCurrentLayer)
        return 1;
    if (int const text = NothingToApply()) {
        HWarn(GetLocalString(text));
        return 1;
    }
    if (mPreview) {
        RemovePreviewMode();
        mPreview = false;
        if (mReq)
            AIChangeCheckBox(mReq, kPreview, 0);
        cRemoteControl::ForceScrubbPlay(false);
    }
    int const preserve = GetCurrentPreserveMode();
    SetCurrentPreserveMode(preserve & ~(kPreserveField1 | kPreserveField2));
    FilterFonc record;
    record.name = GetLocalString(25780);
    record.title = GetLocalString(25704);
    record.begin = dummy;
    record.apply = xfilter;
    record.finish = xfinish;
    record.user1 = this;
    mRangePending = true;
    ApplyFilter16(&record);
    mRangePending = false;
    SetCurrentPreserveMode(preserve);
    if (preserve & (kPreserveField1 | kPreserveField2))
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
    return 1;
}

int cStackGUI::NothingToApply() const
{
    if (!mStack || mStack->FilterCount() == 0)
        return 25761; // "The effect stack holds no effect."
    for (int i = 0; i < mStack->FilterCount(); ++i)
        if (mStack->Filter(i)->Active())
            return 0;
    return 25762;
}

int cStackGUI::DoApply(FilterFonc* record, int, int)
{
    if (!mStack || !record || !record->context)
        return 0;
    if (mRangePending) {
        mRangePending = false;
        mRangeFirst = record->first;
        mRangeLast = record->last;
        mStack->BeginRenderRange(mRangeFirst, mRangeLast);
        mRangeOpen = true;
    }
    int const current = int(record->position);
    cMultiProject* project = cMultiProject::Current();
    ToolContext* ctx = record->context;
    cRenderContext context(project ? project->mWidth : ctx->Width, project ? project->mHeight : ctx->Height,
                           project ? project->mFrameRate : 25.0, project ? project->mPixelRatio : 1.0,
                           project ? nField::eFieldOrder(project->mFieldOrder) : nField::kNoFieldOrder,
                           record->first, record->last, current, 1.0, false);
    cError* error = nullptr;
    if (ctx->UndoImage && ctx->Image)
        error = mStack->Render(ctx->UndoImage, ctx->Image, context);
    else
        error = cError::New("cStackGUI", "DoApply", "NOIMAGE");
    // A render the user broke off stops the run as the gauge's stop does.
    if (!error && context.abort.load())
        stop = 1;
    if (error) {
        char const* message = error->Message() ? error->Message() : "";
        if (std::strcmp(message, "NOFILTERS") == 0)
            HWarn(GetLocalString(25761));
        else if (std::strcmp(message, "NOTHINGTORENDER") == 0)
            HWarn(GetLocalString(25762));
        else if (std::strcmp(message, "NOMEM") == 0 && context.Refused())
            // Said once: the run stops at the frame, which keeps its pixels.
            WarnMemoryRefused(context.Refusal().bytes, context.Refusal().width, context.Refusal().height);
        cError::Delete(error);
        context.abort.store(true);
    }
    if (mRangeOpen && double(record->last) == record->position) {
        mStack->EndRenderRange(mRangeFirst, mRangeLast);
        mRangeOpen = false;
    }
    return context.abort.load() ? 0 : 1;
}

int cStackGUI::EndApply(FilterFonc*)
{
    // A run that stopped early still closes its range: the parameters go back
    // to their values outside the render.
    if (mRangeOpen && mStack) {
        mStack->EndRenderRange(mRangeFirst, mRangeLast);
        mRangeOpen = false;
    }
    // The blocks kept from frame to frame go with the run.
    if (mStack)
        mStack->ReleaseWorkBlocks();
    return 1;
}

} // namespace nFilterStack
