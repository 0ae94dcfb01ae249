/*
 * Copies sound, project and layer settings between objects that already exist, field by field or
 * through the project's own save and load calls.
 */
#include "project/intern/projectcopy.h"

#include "core/fileconfig.h"
#include "platform/soundsequence.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"

#include <cstring>

void TakeSoundTrack(cMultiProject* to, cMultiProject* from)
{
    // Without a named sound file the target's toggle, play mode and start stay as they were.
    if (!from->mSound || !from->mSound->fileName)
        return;
    nProjectHooks::LPFastLoadSound(to, from->mSound->fileName, from->mSoundStart);
    to->mSoundToggle = from->mSoundToggle;
    to->mSoundPlayMode = from->mSoundPlayMode;
    to->mSoundStart = from->mSoundStart;
}

void TakeProjectSettings(cMultiProject* to, cMultiProject* from)
{
    // The order matters: the source's record is brought up to date, then copied, and only then
    // loaded by the target.
    from->SaveConfig();
    if (from->mProjectSettings && to->mProjectSettings)
        *to->mProjectSettings = *from->mProjectSettings;
    to->LoadConfig();
    to->mDisplayMode = from->mDisplayMode;
    to->mLightTableMode = from->mLightTableMode;
}

void TakeLayerSettings(cLayer* to, cLayer const* from)
{
    std::strncpy(to->mName, from->mName, cLayer::kNameSize - 1);
    // strncpy writes no terminator when the name fills all kNameSize - 1 bytes.
    to->mName[cLayer::kNameSize - 1] = 0;
    to->mDensity = from->mDensity;
    to->mFlags = from->mFlags;
    to->mMode = from->mMode;
    to->mAfter = from->mAfter;
    to->mBefore = from->mBefore;
    to->mWord12a = from->mWord12a;
    to->mWord12b = from->mWord12b;
    to->mCollapsed = from->mCollapsed;
    to->mThumbnail = from->mThumbnail;
    to->mWord15 = from->mWord15;
}
