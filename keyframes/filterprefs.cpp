/*
 * Moves the panel's place and the two browser folders between the shared state and the
 * "GlobalFilters" section of the configuration.
 */
#include "core/fileconfig.h"
#include "keyframes/filter16state.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/panelprefs.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"

namespace {

cWString const kSection(L"GlobalFilters");

} // namespace

void LoadGlobalFiltersPrefs()
{
    cFilter16State& s = Filter16State();
    // Set before the file is read, so the default place stands when there is no configuration, and
    // serves as the fallback for a missing entry.
    AIReqDefaultPos(&s.posX, &s.posY, 93, 0);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    s.posX = config->Get(kSection, cWString(L"WIN_X"), s.posX);
    s.posY = config->Get(kSection, cWString(L"WIN_Y"), s.posY);
    s.keyFilePath = config->Get(kSection, cWString(L"Path"), cWString());
    s.motionFilePath = config->Get(kSection, cWString(L"KXPath"), cWString());
}

void SaveGlobalFiltersPrefs()
{
    cFilter16State& s = Filter16State();
    if (s.req) {
        // An open panel's inner area starts below the top bar, as FoncReq moved it down by 41, so
        // the bar's height is taken off again.
        AIGetReqPos(s.req, &s.posX, &s.posY);
        if (!s.noTBar)
            s.posY -= kFilterTopBar;
    }
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    config->Set(kSection, cWString(L"WIN_X"), s.posX);
    config->Set(kSection, cWString(L"WIN_Y"), s.posY);
    config->Set(kSection, cWString(L"Path"), s.keyFilePath);
    config->Set(kSection, cWString(L"KXPath"), s.motionFilePath);
}
