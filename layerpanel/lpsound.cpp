/*
 * Replaces or frees a project's sound track and its waveform preview together, so that no preview
 * outlives its track.
 */
#include "layerpanel/lpsound.h"

#include "platform/mousechange.h"
#include "platform/soundsequence.h"
#include "project/multiproject.h"
#include "requester/workgauge.h"
#include "raster/byteblock.h"

#include <cmath>

namespace {

constexpr int kBusyPointer = 2;

} // namespace

int LPFastLoadSound(cMultiProject* project, char const* path, double offset)
{
    if (!project || !path)
        return 0;
    // While the lock count is above zero the pointer is neither changed nor restored.
    bool const change = cPushMouse::sgLockChange <= 0;
    int const previous = change ? MouseChange(kBusyPointer) : 0;
    // The old track goes before the new file is opened, so a failed open leaves the project
    // without sound.
    delete project->mSound;
    FreeByteBlock(project->mSoundPreview);
    project->mSoundPreview = nullptr;
    project->mSound = OpenSoundSequence(path, 0.0);
    if (cAISoundSequence* sound = project->mSound) {
        // A rate that is not finite or not above zero counts as 25, giving 40 * 25 = 1000 for the
        // preview; a rate of 24 gives 960.
        double const rate = std::isfinite(project->mFrameRate) && project->mFrameRate > 0 ? project->mFrameRate : 25.0;
        project->mSoundPreview = sound->MakePrevAudioBlock(40.0 * rate);
        project->mSoundStart = offset;
        sound->offset = offset;
        project->mSoundPlayMode = 1;
    }
    if (change)
        MouseChange(previous);
    return project->mSound ? 1 : 0;
}

void LPFastFreeSound()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    delete project->mSound;
    project->mSound = nullptr;
    FreeByteBlock(project->mSoundPreview);
    project->mSoundPreview = nullptr;
}
