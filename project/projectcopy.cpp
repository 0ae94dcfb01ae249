#include "project/projectcopy.h"

#include "core/fileconfig.h"
#include "layerpanel/lpsound.h"
#include "platform/soundsequence.h"
#include "project/multiproject.h"

void TakeSoundTrack(cMultiProject* to, cMultiProject* from)
{
    if (!from->mSound || !from->mSound->fileName)
        return;
    LPFastLoadSound(to, from->mSound->fileName, from->mSoundStart);
    to->mSoundToggle = from->mSoundToggle;
    to->mSoundPlayMode = from->mSoundPlayMode;
    to->mSoundStart = from->mSoundStart;
}

void TakeProjectSettings(cMultiProject* to, cMultiProject* from)
{
    from->SaveConfig();
    if (from->mProjectSettings && to->mProjectSettings)
        *to->mProjectSettings = *from->mProjectSettings;
    to->LoadConfig();
    to->mDisplayMode = from->mDisplayMode;
    to->mLightTableMode = from->mLightTableMode;
}
