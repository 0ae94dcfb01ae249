/*
 * Writes a movie sequence as one still file a frame, and a multi-image project as one file an
 * image. Both numbered runs follow the same path: a pattern is opened from the saver's path, each
 * number is turned into a file name set on the saver, an image is written, and the run's report
 * and gauge move on. The first failure or stop ends the run, and files already written stay.
 * Sequences saved in indexed mode also pass through a palette, which is shared, given or left to
 * each image.
 */
#include "projectfile/saverstill.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "playback/seqpattern.h"
#include "project/layerdisplay.h"
#include "project/moviesequence.h"
#include "projectfile/saverpalette.h"
#include "projectfile/saverunstop.h"
#include "raster/rgbablockptr.h"
#include "requester/aigauge.h"

#include <memory>
#include <vector>

namespace {

struct PatternCloser {
    void operator()(SeqPattern* p) const { closePattern(p); }
};
using Pattern = std::unique_ptr<SeqPattern, PatternCloser>;

cWString Title(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// Restores the saver's name however the numbered run ends.
class cNameKeeper {
public:
    // The name is copied here, so the keeper has to be made before the first NameFrame call
    // changes it.
    explicit cNameKeeper(cFileFormatSaver* saver) : mSaver(saver), mName(saver->FileName()) {}
    ~cNameKeeper() { mSaver->FileName(mName); }
    cNameKeeper(cNameKeeper const&) = delete;
    cNameKeeper& operator=(cNameKeeper const&) = delete;

private:
    cFileFormatSaver* mSaver;
    cWString mName;
};

// The numbered name of a frame given to the saver; false when it cannot be made.
bool NameFrame(cFileFormatSaver* saver, SeqPattern* pattern, int number)
{
    std::vector<char> name(SeqPattern::kMaxName);
    if (!makestringPattern(pattern, number, name.data(), name.size()))
        return false;
    saver->FileName(cWString(name.data(), cWString::eUTF8));
    return true;
}

} // namespace

bool cFileFormatSaverStill::Save(cPalette const*)
{
    // A format that leaves this as it is fails an indexed run of several frames at the first
    // frame.
    return false;
}

bool cFileFormatSaverStill::Save(MovieSequence* sequence, ByteBlock const* mask)
{
    // A negative count is refused, while a count of zero passes on and succeeds without a file.
    if (!sequence || sequence->mFrameCount < 0)
        return false;
    int const count = sequence->mFrameCount;
    // This single block is reused for every frame, so each read replaces the frame before it.
    RGBABlockPtr frame(AllocBlock(sequence->mWidth, sequence->mHeight));
    if (!frame)
        return false;
    double const aspect = sequence->mPixelAspect;
    auto writeImage = [&](RGBABlock const* image) {
        return mask ? Save(image, aspect, mask) : Save(image, aspect);
    };
    if (count == 0)
        return true;
    if (count == 1) {
        // The report is declared before the gauge because locals are destroyed in reverse: the
        // gauge is gone when the report's destructor shows its message.
        cSaveRunStop report(Path());
        cAIGauge gauge(Title(2931), true);
        return report.ReadFrame(sequence, 0, frame.get()) && writeImage(frame.get());
    }

    std::string const path = Path();
    cNameKeeper keep(this);
    Pattern pattern(OpenPatternSequence(path.c_str(), 1));
    if (!pattern)
        return false;
    int const first = pattern->mFirst;
    cSaveRunStop report(count);
    cAIGauge gauge(Title(2930), true);
    cSaverMode const& mode = Mode();
    // One file a frame: the run goes on while each is written whole and the gauge is not stopped.
    auto written = [&](bool whole, int position) {
        if (!whole)
            return false;
        // Counted before the gauge is asked, so a stop answered after the third of ten files
        // reports 3 written, not 2.
        report.Written();
        return report.Trace(gauge, position);
    };

    if (mode.Mode() != cSaverMode::Indexed) {
        // Positions run from 1 to count, so the last one stays one short of the gauge's size.
        gauge.Size(count + 1);
        for (int i = 0; i < count; ++i) {
            if (!report.ReadFrame(sequence, i, frame.get()) || !NameFrame(this, pattern.get(), first + i) ||
                !written(writeImage(frame.get()), i + 1))
                return false;
        }
        return true;
    }

    // The palettes are made of what the canvas shows.
    Pixel const background = Background();
    auto readShown = [&](int i) {
        if (!report.ReadFrame(sequence, i, frame.get()))
            return false;
        mode.LayBackground(frame.get(), background);
        return true;
    };
    int const colours = mode.PaletteCount();
    if (mode.ModePalette() == cSaverMode::SequencePalette) {
        cPaletteGlobal global(count);
        // Two passes share the gauge: with 10 frames the gathering pass takes positions 1 to 10,
        // the writing pass 11 to 20, and the size is 21.
        gauge.Size(2 * count + 1);
        for (int i = 0; i < count; ++i) {
            if (!readShown(i) || !global.AddImage(frame.get()) || !report.Trace(gauge, i + 1))
                return false;
        }
        Pixel const* common = global.DoPalette(colours);
        cPalette palette(frame->width, frame->height, mode.Dither(), colours, colours - 1, common, false);
        for (int i = 0; i < count; ++i) {
            // The frame is read and laid on the background again, since the block holds only the
            // last frame of the first pass.
            if (!readShown(i) || !palette.DoImage(frame.get(), false) ||
                !NameFrame(this, pattern.get(), first + i) || !written(Save(&palette), count + 1 + i))
                return false;
        }
        return true;
    }

    // Null unless the current palette is chosen; that null also makes the second argument of
    // DoImage true below.
    Pixel const* given = mode.ModePalette() == cSaverMode::CurrentPalette ? cPalette::UserPalette() : nullptr;
    cPalette palette(frame->width, frame->height, mode.Dither(), colours, colours - 1, given,
                     mode.ModePalette() == cSaverMode::GreyRamp);
    gauge.Size(count + 1);
    for (int i = 0; i < count; ++i) {
        if (!readShown(i) || !palette.DoImage(frame.get(), given == nullptr) ||
            !NameFrame(this, pattern.get(), first + i) || !written(Save(&palette), i + 1))
            return false;
    }
    return true;
}

bool cFileFormatSaverProject::Save(cMultiProject* project)
{
    if (!project)
        return false;
    // This is an index, not a count: 4 means five files, and 0 or less means one image saved under
    // the unchanged name.
    int const last = PULastImage(project);
    if (last <= 0)
        return Save(project, 0);
    std::string const path = Path();
    cNameKeeper keep(this);
    Pattern pattern(OpenPatternSequence(path.c_str(), 1));
    if (!pattern)
        return false;
    int const first = pattern->mFirst;
    cSaveRunStop report(last + 1);
    cAIGauge gauge(Title(2930), true);
    gauge.Size(last + 1);
    for (int i = 0; i <= last; ++i) {
        if (!NameFrame(this, pattern.get(), first + i) || !Save(project, i))
            return false;
        report.Written();
        if (!report.Trace(gauge, i + 1))
            return false;
    }
    return true;
}
