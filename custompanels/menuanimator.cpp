#include "custompanels/menuanimator.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "requester/aiclosereq.h"
#include "requester/reqpos.h"

cArrayPtr<cMenuAnimator> cMenuAnimator::smList;
cArray<cCouple<cAuid, cWString>> cMenuAnimator::smBin;
cAuid const sgAnimatorID("3311bbc0-bc40-11d7-9a6d-00105aafaaab", "custom panel");

cMenuAnimator::cMenuAnimator()
    : mName(GetLocalString(51000), cWString::eDefault), mID(true, "custom panel")
{
    smList.Append(this);
}

void cMenuAnimator::End(cMenuAnimator* panel)
{
    if (HReq* req = panel->mReq) {
        panel->mReq = nullptr;
        AICloseReq(req);
    }
    smList.RemoveFirst(panel);
    delete panel;
}

cWString PanelPrefix(int i)
{
    // Past 99 a prefix of digits could be an item prefix of a panel 10 to 99
    // ("100_count"); the colon keeps them apart.
    return i < 100 ? cWString(cPrintf(L"%02d", i)) : cWString(cPrintf(L"%d:", i));
}

void cMenuAnimator::Save(cFileConfig* file, cWString const& section, cWString const& prefix)
{
    if (mReq && !mDocking) {
        AIGetReqPos(mReq, &mX, &mY);
        AIGetReqSize(mReq, &mW, &mH);
    }
    file->Set(section, prefix + L"_name", mName);
    file->Set(section, prefix + L"_x", mX);
    file->Set(section, prefix + L"_y", mY);
    file->Set(section, prefix + L"_w", mW);
    file->Set(section, prefix + L"_h", mH);
    file->Set(section, prefix + L"_showtext", !mHideText);
    file->Set(section, prefix + L"_docking", mDocking);
    file->Set(section, prefix + L"_id", mID);
    file->Set(section, prefix + L"_hidden", mHidden);
    file->Set(section, prefix + L"_count", mButtons.Count());
    for (int j = 0; j < mButtons.Count(); ++j)
        mButtons[j].Save(file, section, prefix + cPrintf(L"%d", j));
}

void cMenuAnimator::Load(cFileConfig* file, cWString const& section, cWString const& prefix)
{
    mName = file->Get(section, prefix + L"_name", mName);
    mX = file->Get(section, prefix + L"_x", mX);
    mY = file->Get(section, prefix + L"_y", mY);
    mW = file->Get(section, prefix + L"_w", mW);
    mH = file->Get(section, prefix + L"_h", mH);
    mHideText = !file->Get(section, prefix + L"_showtext", !mHideText);
    mDocking = file->Get(section, prefix + L"_docking", mDocking);
    mHidden = file->Get(section, prefix + L"_hidden", mHidden);
    // The buttons whose keys are there ("<prefix><n>_type" ...), by number:
    // "_count" is written for older readers and never followed.
    cWString stem = prefix;
    stem.Downcase();
    for (int j : file->NumbersPresent(section, stem.Chars(), L"_", true)) {
        mButtons.Append(cAutoButton(cAutoButton::eSpace));
        mButtons[mButtons.Count() - 1].Load(file, section, prefix + cPrintf(L"%d", j));
    }
}
