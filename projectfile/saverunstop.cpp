#include "projectfile/saverunstop.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "project/moviesequence.h"
#include "raster/blocklimits.h"
#include "requester/aigauge.h"

#include <sys/stat.h>

#include <utility>

namespace {

// "Saving stopped." and "Saving stopped: the program is quitting."
constexpr int kStoppedText = 70652;
constexpr int kStoppedQuittingText = 70653;
// "%d of %d files were written.", and the same when the next one was under
// way: "...; the next was not, and the file that was there is kept." or
// "...; the next was not."
constexpr int kWrittenText = 70654;
constexpr int kWrittenNextKeptText = 70655;
constexpr int kWrittenNextNoneText = 70656;

} // namespace

cSaveRunStop::cSaveRunStop(std::string path) : mPath(std::move(path)), mCount(1) {}

cSaveRunStop::cSaveRunStop(int count) : mCount(count), mNumbered(true) {}

bool cSaveRunStop::Trace(cAIGauge& gauge, int position)
{
    if (!gauge.Trace(position))
        return true;
    Stop();
    return false;
}

bool cSaveRunStop::ReadFrame(MovieSequence* sequence, int n, RGBABlock* block)
{
    if (ReadMovieFrame(sequence, n, block))
        return true;
    if (SaveBreakPending())
        Stop();
    return false;
}

cSaveRunStop::~cSaveRunStop()
{
    eSaveBreak const gathered = mGather.Why();
    if (!mStopped && gathered == eSaveBreak::kNone)
        return;
    // A stop that no save saw is the gauge's: the user's, unless the program is quitting.
    eSaveBreak const why = gathered != eSaveBreak::kNone    ? gathered
                           : SaveBreakNow(false) == eSaveBreak::kQuit ? eSaveBreak::kQuit
                                                                     : eSaveBreak::kUser;
    if (!mNumbered) {
        // Nothing was put in place: what is there now was there before.
        struct stat st;
        bool const there = gathered != eSaveBreak::kNone ? mGather.HadFile() : ::stat(mPath.c_str(), &st) == 0;
        HWarn(SaveStoppedText(why, there));
        return;
    }
    int const body = gathered == eSaveBreak::kNone ? kWrittenText
                     : mGather.HadFile()          ? kWrittenNextKeptText
                                                  : kWrittenNextNoneText;
    std::string const said = std::string(GetLocalString(why == eSaveBreak::kQuit ? kStoppedQuittingText : kStoppedText)) +
                             " " + FillText(GetLocalString(body), {mWritten, mCount});
    HWarn(said.c_str());
}
