// The export runs: the frame source of each tab and the writing of footage and
// layered files.
#include "projectfile/exportfootage.h"

#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/alphamode.h"
#include "formats/filemode.h"
#include "layerpanel/lpstate.h"
#include "playback/moviesequence.h"
#include "playback/seqpattern.h"
#include "project/himage.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/sourceclip.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/framerun.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/saverunstop.h"
#include "projectfile/saverlist.h"
#include "projectfile/savers.h"
#include "raster/rgbablock.h"
#include "requester/aigauge.h"
#include "requester/busypointer.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace {

// Takes the pointer by reference and nulls it, so a second call on the same variable does nothing.
// A sequence without an mClose function is only forgotten, not closed.
void CloseSequence(MovieSequence*& seq)
{
    if (seq && seq->mClose)
        seq->mClose(seq);
    seq = nullptr;
}

// The name a numbered run counts from. A name that is the project's own
// ("Untitled-01.png" of "Untitled-01") keeps its digits as text and gets a
// counter of its own after them.
std::string NumberedName(cWString const& name, char const* projectName)
{
    // The pieces are cut from the whole path: a dot counts as the start of an extension only after
    // the last slash. In "/a.b/shot" the last dot is at 2 and the file name starts at 5, so the
    // name has no extension and the stem is "shot".
    std::string const full = cMBString(name).Chars();
    std::size_t const slash = full.rfind('/');
    std::size_t const start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = full.rfind('.');
    if (dot == std::string::npos || dot < start)
        dot = full.size();
    std::string const stem = full.substr(start, dot - start);
    // The project's name as shown: a loaded project's is its file's path.
    std::string own = projectName ? projectName : "";
    if (std::size_t const s = own.rfind('/'); s != std::string::npos)
        own.erase(0, s + 1);
    // A dot in first place is part of the name, so ".shot" stays whole instead of becoming empty.
    if (std::size_t const d = own.rfind('.'); d != std::string::npos && d > 0)
        own.erase(d);
    // Both conditions are needed: the stem must equal the project's name and end in a digit. With
    // project "/work/Shot-07.x", "/out/Shot-07.png" becomes "/out/Shot-07_00001.png", while
    // "/out/take3.png" is returned unchanged.
    bool const ownDigits = !stem.empty() && stem == own && stem.back() >= '0' && stem.back() <= '9';
    return ownDigits ? full.substr(0, dot) + "_00001" + full.substr(dot) : full;
}

// Names of numbered files; the name is kept literally, only the number is made.
class cNumbering {
public:
    // Owns the pattern from here until the destructor closes it. Copying is deleted because two
    // objects would close the same pattern.
    cNumbering(cWString const& name, char const* projectName)
        : mPattern(OpenPatternSequence(NumberedName(name, projectName).c_str(), 1))
    {
    }
    ~cNumbering() { closePattern(mPattern); }
    cNumbering(cNumbering const&) = delete;
    cNumbering& operator=(cNumbering const&) = delete;
    // Must be checked before First() or Name(), since both read through mPattern.
    bool Valid() const { return mPattern != nullptr; }
    int First() const { return mPattern->mFirst; }
    // The name of number n; empty when it cannot be made.
    cWString Name(long long n) const
    {
        // Callers add the frame index to First() in 64 bits, so a sum past the int range is caught
        // here, before the cast, and ends as an empty name instead of a wrapped number.
        if (n < INT_MIN || n > INT_MAX)
            return cWString();
        return cWString(mPattern->MakeName(int(n)).c_str(), cWString::eDefault);
    }

private:
    SeqPattern* mPattern;
};

} // namespace

// Each call builds a new sequence for the caller to own. Tab 2 takes the brush of mTool, or the
// drawing context's when no tool was given, and only there does a null result set none. The other
// tabs use the project's frames.
MovieSequence* cExportFootage::MakeSource(bool* none)
{
    *none = false;
    if (smCurrentTab == 2) {
        MovieSequence* seq = mTool ? MovieBrush(mProject, mTool, smBackground ? 1 : 0, 0)
                                   : MovieBrush(mProject, &HImage.ToolCtx, smBackground ? 1 : 0, 0);
        *none = seq == nullptr;
        return seq;
    }
    return MovieProject(mProject, smBackground ? 1 : 0, 0);
}

// Replaces mSource with a fresh sequence for the current tab, then fills in position, range and
// output, from what RememberRange() kept or else from the sequence itself.
bool cExportFootage::OpenMovie(bool closeFirst)
{
    // With closeFirst the old source is gone even if no new one can be made, and mSource is then
    // null. Without it, a failure leaves the old source in place.
    if (closeFirst)
        CloseSequence(mSource);
    bool none = false;
    MovieSequence* seq = MakeSource(&none);
    if (!seq) {
        if (smCurrentTab == 2) {
            SetTab(0);
            return false;
        }
        return false;
    }
    CloseSequence(mSource);
    mSource = seq;
    // An empty sequence still gives 0 here, because the clamps below need an upper bound that is
    // not under their lower one.
    int const last = std::max(seq->mFrameCount - 1, 0);
    if (smCurrentTab == 2) {
        // A negative remembered position means nothing has been kept for this tab yet.
        if (mBrushCurrent >= 0) {
            mCurrent = mBrushCurrent;
            mFirst = mBrushFirst;
            mLast = mBrushLast;
        } else {
            mCurrent = seq->mCurrentIndex;
            mFirst = 0;
            mLast = last;
        }
    } else if (mProjectCurrent >= 0) {
        mCurrent = mProjectCurrent;
        mFirst = mProjectFirst;
        mLast = mProjectLast;
    } else {
        mCurrent = seq->mCurrentIndex;
        int first = 0, stop = 0;
        // The selection comes in the project's own frame numbers, while the range counts from 0.
        // With a first number of 1, a selection of 5 to 9 becomes 4 to 8. It is used only if this
        // project is the current one.
        if (cMultiProject::Current() == mProject && LPGetImageSelection(0, &first, &stop)) {
            mFirst = first - seq->mFirstNumber;
            mLast = stop - seq->mFirstNumber;
        } else {
            mFirst = 0;
            mLast = last;
        }
    }
    // A remembered range can be longer than the new sequence. mFirst must be clamped before mLast,
    // whose lower bound it is: with 10 frames, 4 to 20 becomes 4 to 9 and 12 to 20 becomes 9 to 9.
    mCurrent = std::clamp(mCurrent, 0, last);
    mFirst = std::clamp(mFirst, 0, last);
    mLast = std::clamp(mLast, mFirst, last);
    if (cOutput const& kept = smCurrentTab == 2 ? mBrushOutput : mProjectOutput; kept.set) {
        mWidth = kept.width;
        mHeight = kept.height;
        mFieldOrder = kept.fieldOrder;
        mRate = kept.rate;
        mAspect = kept.aspect;
    } else {
        // Size, rate and aspect are forced to usable values, as a source may report zero or less:
        // at least 1 by 1, 25 frames a second and square pixels.
        mWidth = std::max(seq->mWidth, 1);
        mHeight = std::max(seq->mHeight, 1);
        mFieldOrder = seq->mFieldOrder;
        mRate = seq->mFrameRate > 0 ? seq->mFrameRate : 25.0;
        mAspect = seq->mPixelAspect > 0 ? seq->mPixelAspect : 1.0;
    }
    if (PanelOpen())
        UpdateInterface();
    return true;
}

// The counterpart of OpenMovie(): what is stored here is what it restores. Tabs 0 and 1 share one
// range, while the brush tab has its own.
void cExportFootage::RememberRange()
{
    // The layers' tab writes the project's pages as they are: it shows no output.
    if (smCurrentTab != 1 && mSource)
        (smCurrentTab == 2 ? mBrushOutput : mProjectOutput) = cOutput{true, mWidth, mHeight, mFieldOrder, mRate, mAspect};
    if (smCurrentTab == 2) {
        mBrushCurrent = mCurrent;
        mBrushFirst = mFirst;
        mBrushLast = mLast;
    } else {
        mProjectCurrent = mCurrent;
        mProjectFirst = mFirst;
        mProjectLast = mLast;
    }
}

bool cExportFootage::Save()
{
    if (mFileName.IsEmpty())
        return false;
    if (FileBrowser_GetMode() != 0 && zorro(cFileSystemPath(mFileName)))
        return false;
    return smCurrentTab == 1 ? SaveLayers() : SaveMovie();
}

// Passes the source along a chain: the clip takes it over, and written is built on the clip. The
// panel's source is therefore used up by a run, and a new one is made before returning, whether or
// not the files were written.
bool cExportFootage::SaveMovie()
{
    cBusyPointer busy;
    if (!mSource)
        return false;
    MovieSequence* source = mSource;
    double const sourceRate = source->mFrameRate > 0 ? source->mFrameRate : mRate;
    double const sourceAspect = source->mPixelAspect > 0 ? source->mPixelAspect : 1.0;
    int first = mFirst, last = mLast;
    int n = ExportFrameCount(first, last, sourceRate, mRate, smStretchToProjectRate);
    // Without aspect correction the picture fills the whole output size; with it, ExportFitSize()
    // replaces these two values.
    int fitW = mWidth, fitH = mHeight;
    if (smCorrectAspect)
        ExportFitSize(source->mWidth, source->mHeight, sourceAspect, mWidth, mHeight, mAspect, &fitW, &fitH);
    double const start = first / sourceRate;
    if (smSequenceMode == SingleImage) {
        first = last = mCurrent;
        n = 1;
    }
    auto* clip = new (std::nothrow)
        cPackAnimParent(source, eAlphaMode(source->mAlphaMode), first, last, fitW, fitH,
                        nField::eFieldOrder(source->mFieldOrder), mWidth, mHeight, nField::eFieldOrder(mFieldOrder), n,
                        smTimeInterpolation, 0);
    // mSource has not been let go yet, so returning here leaves the panel as it was.
    if (!clip)
        return false;
    mSource = nullptr; // the clip owns it now
    cAISoundSequence* sound = mProject ? mProject->mSound : nullptr;
    MovieSequence* written = MovieParent(clip, mRate, mAspect, smExportAudio ? sound : nullptr);
    if (!written) {
        // The old source went with the clip, so the panel needs a new one.
        delete clip;
        bool none = false;
        mSource = MakeSource(&none);
        return false;
    }
    // The sound is offset by the range's start in seconds: a first frame of 50 at 25 frames a
    // second gives 2.0.
    if (sound)
        written->mSoundOffset = start;

    bool ok = false;
    // The history names a file that was written: a numbered run's first.
    cWString shown = mFileName;
    // A mode that nothing writes writes no other kind of file in its place.
    bool const modeWritten = ModeWritten(GetFileMode());
    if (!modeWritten)
        WarnModeNotWritten(GetFileMode());
    std::unique_ptr<cFileFormatSaver> saver(modeWritten ? NewFileSaver(GetFileMode()) : nullptr);
    if (saver) {
        ByteBlock const* mask = nullptr;
        cSaverMode const& mode = saver->Mode();
        // The stencil goes along only for an RGBA mode whose saver can merge a mask, on the
        // project's tab, with the stencil switched on, present and chosen for blending. Otherwise
        // mask stays null.
        if (mode.Mode() == cSaverMode::RGBA && (mode.ModesAvailable() & cSaverMode::MaskMerge) && smCurrentTab == 0 &&
            HImage.stencilOn && HImage.stencil && smBlendMask)
            mask = HImage.stencil;
        // A numbered run of fewer than two frames is written here too, so its file gets the name
        // as typed, without a counter.
        if (smSequenceMode != NumberedFiles || n < 2) {
            saver->FileName(mFileName);
            ok = saver->Open() && saver->Save(written, mask) && saver->Close();
        } else {
            cNumbering numbering(mFileName, mProject ? mProject->mName : nullptr);
            if (numbering.Valid()) {
                cSaveRunStop report(n);
                cAIGauge gauge(cWString(GetLocalString(2930), cWString::eDefault), true);
                gauge.Size(written->mFrameCount);
                // Written on the run's threads where the writer allows it, else here, in order.
                bool const atOnce = saver->FramesAtOnce();
                cFrameRun::tPrepare write;
                // This may run on several threads, so it asks NameFor() for its file name instead
                // of setting one on the shared saver. It refers to numbering and saver, which must
                // outlive the run; they do, being declared before it and so destroyed after it.
                if (atOnce)
                    write = [&numbering, &saver, mask, background = saver->Background()](int i, RGBABlock* frame) {
                        cWString const name = numbering.Name((long long)numbering.First() + i);
                        if (name.IsEmpty())
                            return false;
                        cMBString const file(saver->NameFor(name), cWString::eUTF8);
                        return saver->WriteFrame(file.Chars(), frame, mask, background);
                    };
                cFrameRun run(written, 0, std::min(n, written->mFrameCount), report, gauge, write, atOnce ? 2 : 0);
                for (int i = 0; run.Valid(); ++i) {
                    cWString const name = numbering.Name((long long)numbering.First() + i);
                    if (name.IsEmpty())
                        break;
                    saver->FileName(name);
                    RGBABlock* image = nullptr;
                    // The order matters: open, wait for frame i, write it, close, with the first
                    // failure skipping the rest. When the threads do the writing, Put() stands in
                    // for Save().
                    if (!saver->Open() || !(image = run.Take(i, i)) ||
                        !(atOnce ? run.Put(i) : saver->Save(image, written->mPixelAspect, mask)) || !saver->Close()) {
                        // A file stopped by the user's stop ends the run as the gauge's Stop does.
                        ok = report.Stopped();
                        break;
                    }
                    report.Written();
                    if (i == 0)
                        shown = name;
                    // Stopping after a finished file counts as success: a stop at i = 3 of 10
                    // leaves four files and ok true.
                    if (!report.Trace(gauge, i + 1) || i + 1 >= n) {
                        ok = true;
                        break;
                    }
                    // The frame is given back only now, after its file has been written and
                    // closed.
                    run.Release(i);
                }
            }
        }
    }
    // The saver goes before the sequence it was reading from is closed.
    saver.reset();
    CloseSequence(written);
    bool none = false;
    mSource = MakeSource(&none);
    if (cFileBrowser* browser = nProjectFileHooks::FileBrowser())
        browser->Path(mFileName);
    // Only a successful run enters the history, while the browser's path above is set either way.
    if (ok)
        nProjectFileHooks::FileHistoSet(shown);
    return ok;
}

bool cExportFootage::SaveLayers()
{
    cBusyPointer busy;
    if (!mProject)
        return false;
    // Both ends count, so frames 3 to 7 make 5 files. The sum is done in 64 bits so that it cannot
    // overflow.
    long long const n = (long long)mLast - mFirst + 1;
    cSaverPS saver;
    if (smSequenceMode == SingleImage || n < 2) {
        if (!saver.Open())
            return false;
        saver.FileName(mFileName);
        bool const ok = saver.Save(mProject, mCurrent);
        // Close() stands first so that it runs even when Save() failed.
        return saver.Close() && ok;
    }
    cNumbering numbering(mFileName, mProject ? mProject->mName : nullptr);
    if (!numbering.Valid())
        return false;
    cSaveRunStop report{int(n)};
    cAIGauge gauge(cWString(GetLocalString(2930), cWString::eDefault), true);
    gauge.Size(int(n));
    for (int i = 0; i < n; ++i) {
        cWString const name = numbering.Name((long long)numbering.First() + i);
        if (name.IsEmpty())
            return false;
        saver.FileName(name);
        bool const saved = saver.Save(mProject, mFirst + i);
        // As above, the file is closed before the result of saving it is looked at. The first
        // failure ends the run, and files already written stay.
        if (!saver.Close() || !saved)
            return false;
        report.Written();
        if (!report.Trace(gauge, i + 1))
            return false;
    }
    return true;
}
