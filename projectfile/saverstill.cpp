#include "projectfile/saverstill.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "playback/seqpattern.h"
#include "project/layerdisplay.h"
#include "project/moviesequence.h"
#include "projectfile/framerun.h"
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

// The blocks a frame's writer takes beside the frame: the prepared copy and the
// writer's own (the straight colour of a PNG).
constexpr int kFrameWriterBlocks = 2;

} // namespace

bool cFileFormatSaverStill::Save(cPalette const*)
{
    return false;
}

bool cFileFormatSaverStill::Save(MovieSequence* sequence, ByteBlock const* mask)
{
    if (!sequence || sequence->mFrameCount < 0)
        return false;
    int const count = sequence->mFrameCount;
    double const aspect = sequence->mPixelAspect;
    auto writeImage = [&](RGBABlock const* image) {
        return mask ? Save(image, aspect, mask) : Save(image, aspect);
    };
    if (count == 0)
        return true;
    if (count == 1) {
        RGBABlockPtr frame(AllocBlock(sequence->mWidth, sequence->mHeight));
        if (!frame)
            return false;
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
    Pixel const background = Background();
    // One file a frame: the run goes on while each is written whole and the gauge is not stopped.
    auto written = [&](bool whole, int position) {
        if (!whole)
            return false;
        report.Written();
        return report.Trace(gauge, position);
    };

    if (mode.Mode() != cSaverMode::Indexed) {
        gauge.Size(count + 1);
        // Written on the run's threads where the writer allows it, else here, in order.
        bool const atOnce = FramesAtOnce();
        SeqPattern const* names = pattern.get();
        cFrameRun::tPrepare write;
        if (atOnce)
            write = [&, names](int i, RGBABlock* frame) {
                std::string const name = names->MakeName(first + i);
                if (name.empty() || name.size() >= SeqPattern::kMaxName)
                    return false;
                cMBString const file(NameFor(cWString(name.c_str(), cWString::eUTF8)), cWString::eUTF8);
                return WriteFrame(file.Chars(), frame, mask, background);
            };
        cFrameRun run(sequence, 0, count, report, gauge, write, atOnce ? kFrameWriterBlocks : 0);
        if (!run.Valid())
            return false;
        for (int i = 0; i < count; ++i) {
            RGBABlock* frame = run.Take(i, i);
            bool const whole = frame && (atOnce ? run.Put(i)
                                                : NameFrame(this, pattern.get(), first + i) && writeImage(frame));
            if (!frame || !written(whole, i + 1))
                return false;
            run.Release(i);
        }
        return true;
    }

    // The palettes are made of what the canvas shows: the frames are laid over
    // the background on the run's threads.
    auto shown = [&mode, background](int, RGBABlock* frame) {
        mode.LayBackground(frame, background);
        return true;
    };
    int const colours = mode.PaletteCount();
    if (mode.ModePalette() == cSaverMode::SequencePalette) {
        cPaletteGlobal global(count);
        gauge.Size(2 * count + 1);
        {
            cFrameRun run(sequence, 0, count, report, gauge, shown);
            if (!run.Valid())
                return false;
            for (int i = 0; i < count; ++i) {
                RGBABlock* frame = run.Take(i, i);
                if (!frame || !global.AddImage(frame) || !report.Trace(gauge, i + 1))
                    return false;
                run.Release(i);
            }
        }
        Pixel const* common = global.DoPalette(colours);
        cPalette palette(sequence->mWidth, sequence->mHeight, mode.Dither(), colours, colours - 1, common, false);
        cFrameRun run(sequence, 0, count, report, gauge, shown);
        if (!run.Valid())
            return false;
        for (int i = 0; i < count; ++i) {
            RGBABlock* frame = run.Take(i, count + i);
            if (!frame || !palette.DoImage(frame, false) || !NameFrame(this, pattern.get(), first + i) ||
                !written(Save(&palette), count + 1 + i))
                return false;
            run.Release(i);
        }
        return true;
    }

    Pixel const* given = mode.ModePalette() == cSaverMode::CurrentPalette ? cPalette::UserPalette() : nullptr;
    cPalette palette(sequence->mWidth, sequence->mHeight, mode.Dither(), colours, colours - 1, given,
                     mode.ModePalette() == cSaverMode::GreyRamp);
    gauge.Size(count + 1);
    cFrameRun run(sequence, 0, count, report, gauge, shown);
    if (!run.Valid())
        return false;
    for (int i = 0; i < count; ++i) {
        RGBABlock* frame = run.Take(i, i);
        if (!frame || !palette.DoImage(frame, given == nullptr) || !NameFrame(this, pattern.get(), first + i) ||
            !written(Save(&palette), i + 1))
            return false;
        run.Release(i);
    }
    return true;
}

bool cFileFormatSaverProject::Save(cMultiProject* project)
{
    if (!project)
        return false;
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
