/*
 * Holds the settings of the footage export and works out its numbers: how many frames are written,
 * what size the source takes inside the output, and the clamped width, height, rate and aspect.
 * The static choices are shared by successive panels and pass through one preference section,
 * while the file name and the output values belong to each object. File name and sequence mode
 * both depend on the saver of the current file mode and on the tab, so those two must be set
 * first. A setter that changes one side of the size may also change the other, using the open
 * source's proportions.
 */
#include "projectfile/exportfootage.h"

#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/mbstring.h"
#include "formats/filemode.h"
#include "formats/imagefilename.h"
#include "platform/platformhooks.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "projectfile/saverlist.h"
#include "projectfile/savers.h"
#include "projectfile/saverstill.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

int cExportFootage::sReqX = 100;
int cExportFootage::sReqY = 100;
bool cExportFootage::smKeepAspect = true;
int cExportFootage::smCurrentTab = 0;
bool cExportFootage::smCorrectAspect = true;
bool cExportFootage::smStretchToProjectRate = true;
bool cExportFootage::smTimeInterpolation = false;
bool cExportFootage::smExportAudio = true;
cExportFootage::eSequenceMode cExportFootage::smSequenceMode = cExportFootage::MovieFile;
int cExportFootage::smProjectMode = 0;
bool cExportFootage::smBlendMask = false;
bool cExportFootage::smBackground = false;

namespace {

cWString const kSection(L"ExportFootage");

int Side(double v)
{
    // The negated comparison sends NaN to 1 along with small values. The upper limit is tested
    // before int(v) because converting a double outside the range of int is undefined.
    if (!(v >= 1.0))
        return 1;
    return v < double(nLimits::kExportSide) ? int(v) : nLimits::kExportSide;
}

cWString LoadText(wchar_t const* key, cWString const& def, int size)
{
    cWString text = nPlatformHooks::LoadPrefText(kSection, cWString(key), def);
    if (text.Length() > size)
        text = cWString(text.Chars(), size);
    return text;
}

} // namespace

int ExportFrameCount(int first, int last, double sourceRate, double outputRate, bool stretch)
{
    // Both ends count, so 10 to 19 gives 10 frames. The sum is made in long long because last -
    // first can overflow int; a reversed range ends at 1.
    long long n = (long long)last - first + 1;
    n = std::clamp<long long>(n, 1, nLimits::kFrameNumber);
    if (!stretch || !(sourceRate > 0) || !(outputRate > 0))
        return int(n);
    // 48 frames at 24 taken to 30 give 60.0001, cut to 60. The small addend keeps a product just
    // under a whole number from losing a frame.
    double const v = double(n) * outputRate / sourceRate + 0.0001;
    if (!(v >= 1.0))
        return 1;
    return v < double(nLimits::kFrameNumber) ? int(v) : nLimits::kFrameNumber;
}

void ExportFitSize(int w, int h, double aspect, int ow, int oh, double outAspect, int* fitW, int* fitH)
{
    // The aspect factors stretch heights, so both shapes are compared as displayed. With factors
    // of 1, 1920 x 1080 in 1000 x 1000 is the wider one: the width fills 1000 and the height
    // becomes 562.
    double const W = w, H = std::max(1.0, h * aspect);
    double const OW = ow, OH = std::max(1.0, oh * outAspect);
    if (W / H > OW / OH) {
        *fitW = Side(OW);
        *fitH = Side(H * OW / W / outAspect + 0.0001);
    } else {
        *fitH = Side(OH / outAspect + 0.0001);
        *fitW = Side(OH * W / H + 0.0001);
    }
}

cExportFootage::cExportFootage(cMultiProject* project, NewTool* tool) : mProject(project), mTool(tool) {}

cExportFootage::~cExportFootage()
{
    // The object owns its source and gives it back through the source's own close function.
    if (mSource && mSource->mClose)
        mSource->mClose(mSource);
}

void cExportFootage::LoadSettings()
{
    sReqX = FootageLoadInt(kSection, L"WIN_X", sReqX);
    sReqY = FootageLoadInt(kSection, L"WIN_Y", sReqY);
    smKeepAspect = FootageLoadFlag(kSection, L"KeepAspect", smKeepAspect);
    // Tab and sequence mode are clamped because other code compares them with 0, 1 and 2 and has
    // no branch for other numbers.
    smCurrentTab = std::clamp(FootageLoadInt(kSection, L"Tab", smCurrentTab), 0, 2);
    smCorrectAspect = FootageLoadFlag(kSection, L"CorrectAspect", smCorrectAspect);
    smStretchToProjectRate = FootageLoadFlag(kSection, L"StretchToProjectRate", smStretchToProjectRate);
    smTimeInterpolation = FootageLoadFlag(kSection, L"TimeInterpolation", smTimeInterpolation);
    smExportAudio = FootageLoadFlag(kSection, L"ExportAudio", smExportAudio);
    smSequenceMode = eSequenceMode(std::clamp(FootageLoadInt(kSection, L"SequenceMode", smSequenceMode), 0, 2));
    smProjectMode = FootageLoadInt(kSection, L"ProjectMode", smProjectMode) == 1 ? 1 : 0;
    mFileName = LoadText(L"Path", cWString(), 4095);
    smBlendMask = FootageLoadFlag(kSection, L"BlendMask", smBlendMask);
    smBackground = FootageLoadFlag(kSection, L"BlendBackground", smBackground);
}

void cExportFootage::SaveSettings() const
{
    FootageSaveInt(kSection, L"WIN_X", sReqX);
    FootageSaveInt(kSection, L"WIN_Y", sReqY);
    FootageSaveFlag(kSection, L"KeepAspect", smKeepAspect);
    FootageSaveInt(kSection, L"Tab", smCurrentTab);
    FootageSaveFlag(kSection, L"CorrectAspect", smCorrectAspect);
    FootageSaveFlag(kSection, L"StretchToProjectRate", smStretchToProjectRate);
    FootageSaveFlag(kSection, L"TimeInterpolation", smTimeInterpolation);
    FootageSaveFlag(kSection, L"ExportAudio", smExportAudio);
    FootageSaveInt(kSection, L"SequenceMode", smSequenceMode);
    FootageSaveInt(kSection, L"ProjectMode", smProjectMode);
    nPlatformHooks::SavePrefString(kSection, cWString(L"Path"), mFileName);
    FootageSaveFlag(kSection, L"BlendMask", smBlendMask);
    FootageSaveFlag(kSection, L"BlendBackground", smBackground);
}

bool cExportFootage::MovieSaver() const
{
    // The kind is read from the class of a newly made saver. Having no saver counts as not being a
    // movie.
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(GetFileMode()));
    return saver && !dynamic_cast<cFileFormatSaverStill*>(saver.get());
}

void cExportFootage::SetFileName(cWString const& name)
{
    if (smCurrentTab != 1) {
        if (name.IsEmpty()) {
            mFileName = name;
        } else {
            std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(GetFileMode()));
            saver->FileName(name);
            // The name is read back from the saver, so the kept name is the saver's form of it and
            // can differ from what was passed in.
            mFileName = saver->FileName();
        }
    } else {
        // The layers are written as layered PSD files whatever the stored
        // project mode says: the name shows what is written.
        cSaverPS saver;
        saver.FileName(name);
        mFileName = saver.FileName();
    }
    // A name can be set before the window exists, as when a default is made ahead of Run.
    if (PanelOpen())
        UpdateInterface();
}

void cExportFootage::SetSequenceMode(int mode)
{
    mode = std::clamp(mode, 0, 2);
    if (smCurrentTab == 1) {
        // The layers go to one file or to numbered files, as the mode shows
        // there: a choice of several files keeps the one of the other tabs.
        if (mode != SingleImage && smSequenceMode != SingleImage)
            mode = smSequenceMode;
    } else if (mode == MovieFile && !MovieSaver()) {
        // A still format cannot hold a movie, so the request falls back to numbered files.
        mode = NumberedFiles;
    }
    smSequenceMode = eSequenceMode(mode);
    SetRangeGadgets();
}

void cExportFootage::FollowFormat()
{
    // Only the two modes with several frames are exchanged; SingleImage suits both kinds of format
    // and stays.
    bool const movie = MovieSaver();
    if (smSequenceMode == NumberedFiles && movie)
        smSequenceMode = MovieFile;
    else if (smSequenceMode == MovieFile && !movie)
        smSequenceMode = NumberedFiles;
}

void cExportFootage::SetWidth(long long width)
{
    mWidth = int(std::clamp<long long>(width, 1, nLimits::kExportSide));
    // The addend rounds to nearest: width 853 for a 1920 x 1080 source gives 479.81 + 0.5, cut to
    // 480. Pixel aspect plays no part.
    if (smKeepAspect && mSource && mSource->mWidth > 0)
        mHeight = Side(double(mWidth) * mSource->mHeight / mSource->mWidth + 0.5);
}

void cExportFootage::SetHeight(long long height)
{
    mHeight = int(std::clamp<long long>(height, 1, nLimits::kExportSide));
    if (smKeepAspect && mSource && mSource->mHeight > 0)
        mWidth = Side(double(mHeight) * mSource->mWidth / mSource->mHeight + 0.5);
}

void cExportFootage::SetRate(double rate)
{
    // NaN is tested apart because std::clamp would hand it back unchanged.
    mRate = std::isnan(rate) ? 0.1 : std::clamp(rate, 0.1, 100.0);
}

void cExportFootage::SetPixelAspect(double aspect)
{
    // mAspect holds the inverse of the number shown: typing 2 stores 0.5. Clamping before the
    // division keeps the divisor away from zero.
    mAspect = 1.0 / (std::isnan(aspect) ? 0.1 : std::clamp(aspect, 0.1, 10.0));
}
