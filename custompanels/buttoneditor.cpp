// The button editor: text, comment, icon and up to ten command rows of one item.
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "custompanels/autobutton.h"
#include "custompanels/toolicon.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/iconrequest.h"
#include "requester/reqlist.h"
#include "tools/brushes/apen.h"
#include "tools/tooltype.h"

#include <algorithm>

namespace {

enum : int {
    kEdText = 1,
    kEdComment = 2,
    kEdIcon = 3,
    kEdChooseIcon = 4,
    kEdToolIcon = 5,
    kEdPenIcon = 6,
    kEdAccept = 7,
    kEdCancel = 8,
    kEdRows = 1000,
    kEdRowNumbers = 2000,
    kEdRowCount = 10,
    kEdTop = 113,
};

std::string EdText(int number)
{
    return GetLocalString(number);
}

void ShowIcon(HReq* req, cWString const& file)
{
    AIChangeButtonImage(req, kEdIcon, cAutoButton::IconPicture(file), 0);
}

} // namespace

int cAutoButton::AIMsg(HReq* req, int message, void* data)
{
    auto* item = static_cast<cAutoButton*>(AIGetUserData(req));
    return item ? item->Msg(req, message, data) : 1;
}

void cAutoButton::BuildCommandRows(HReq* req)
{
    int const count = mCmd.Count();
    // One row more than the commands: a removed command leaves its row behind.
    for (int id = kEdRows; id <= kEdRows + std::max(int(kEdRowCount), count + 1); ++id)
        AIRemoveButton(req, id);
    for (int r = 0; r < count; ++r) {
        cWString const name = GetCmdName(mCmd[r]);
        AIAddPopupButton(req, kEdRows + r, 19, mEditTop + 20 * r, 230, 0, name);
        AISetButtonInfo(req, kEdRows + r, name);
    }
    if (count < kEdRowCount) {
        AIAddPopupButton(req, kEdRows + count, 19, mEditTop + 20 * count, 230, 0, EdText(51040).c_str());
        for (int r = count + 1; r < kEdRowCount; ++r) {
            AIAddFlatButton(req, kEdRows + r, 19, mEditTop + 20 * r, 230, 0, EdText(51041).c_str());
            AIActivateButton(req, kEdRows + r, 0);
        }
    }
}

int cAutoButton::Edit()
{
    std::string const title = EdText(51002) + cMBString(mText).Chars();
    HReq* req = AIOpenReq(258, 345, 0, 0, 131076, title.c_str(), AIMsg);
    if (!req)
        return 0;
    AIPutUserData(req, this);
    AIAddTextButton(req, kEdText, 64, 5, 185, EdText(51030).c_str());
    AISetTextButton(req, kEdText, mText);
    AIAddTextButton(req, kEdComment, 64, 25, 185, EdText(51031).c_str());
    AISetTextButton(req, kEdComment, mComment);
    AIAddHSeparator(req, 9, 0, 47, 257, nullptr);
    AIAddStatButton(req, kEdIcon, 64, 55, 25, 25, nullptr);
    AISetQuietMode(req, kEdIcon, 1);
    AISetButtonName(req, kEdIcon, 4, cWString(EdText(51032).c_str(), cWString::eDefault));
    ShowIcon(req, mFile);
    AIAddPopupButton(req, kEdChooseIcon, 9, 83, 78, 0, EdText(51035).c_str());
    if (ToolCanBeGrabbed(HImage.CurrentTool))
        AIAddActionButton(req, kEdToolIcon, 92, 83, 76, 0, EdText(51036).c_str());
    AIAddActionButton(req, kEdPenIcon, 173, 83, 76, 0, EdText(51037).c_str());
    AIAddHSeparator(req, 10, 0, 105, 257, nullptr);
    for (int r = 0; r < kEdRowCount; ++r)
        AIAddFlatButton(req, kEdRowNumbers + r, 2, kEdTop + 20 * r, 20, 0, cPrintf(L"%d", r));
    mEditTop = kEdTop;
    BuildCommandRows(req);
    AIAddHSeparator(req, 11, 0, 315, 257, nullptr);
    AIAddActionButton(req, kEdAccept, 9, 323, 70, 0, EdText(1005).c_str());
    AIAddActionButton(req, kEdCancel, 179, 323, 70, 0, EdText(1006).c_str());

    cAutoButton const before(*this);
    int const reqId = req->id;
    AILockReq(req);
    // A modal loop that ended with the editor still open (no display and no
    // input left, or a quit) is a cancel.
    if (IsValidReq(req, reqId)) {
        mType = eNone;
        AICloseReq(req);
    }
    if (mType != eNone)
        return 1;
    *this = before;
    return 0;
}

int cAutoButton::Msg(HReq* req, int message, void* data)
{
    if (message == kAIMsgKey) {
        cWString const& keys = static_cast<AIKeyMsg const*>(data)->keys;
        if (keys.Length() > 0 && keys[0] == 13) {
            AICloseReq(req);
        } else if (keys.Length() > 0 && keys[0] == 27) {
            mType = eNone;
            AICloseReq(req);
        }
        return 1;
    }
    if (message != kAIMsgGadgetUp)
        return 1;
    int const id = static_cast<AIGadgetMsg const*>(data)->id;
    switch (id) {
    case kEdText:
        mText = AIGetTextButton(req, kEdText);
        break;
    case kEdComment:
        mComment = AIGetTextButton(req, kEdComment);
        break;
    case kEdChooseIcon: {
        if (smIconsList.Count() == 0)
            break;
        cArrayPtr<RGBABlock> images;
        int index = 0;
        for (int i = 0; i < smIconsList.Count(); ++i) {
            images.Append(IconPicture(smIconsList[i]));
            if (smIconsList[i] == mFile)
                index = i;
        }
        HIconRequest(images, 480, &index);
        for (int i = 0; i < images.Count(); ++i)
            rgbablock_free(images[i]);
        if (index >= 0 && index < smIconsList.Count())
            mFile = smIconsList[index];
        ShowIcon(req, mFile);
        break;
    }
    case kEdToolIcon:
        if (RGBABlock* icon = ToolIcon(HImage.CurrentTool)) {
            cWString const name = WriteGeneratedIcon(icon);
            if (!name.IsEmpty())
                mFile = name;
            ShowIcon(req, mFile);
        }
        break;
    case kEdPenIcon: {
        RGBABlock* icon = AllocBlock(22, 22);
        if (!icon)
            break;
        rgbablock_clear(icon, HGetAPen());
        cWString const name = WriteGeneratedIcon(icon);
        if (!name.IsEmpty())
            mFile = name;
        ShowIcon(req, mFile);
        break;
    }
    case kEdAccept:
        AICloseReq(req);
        break;
    case kEdCancel:
        mType = eNone;
        AICloseReq(req);
        break;
    default:
        // Closed without a choice, the rows stay as they are.
        if (id >= kEdRows && id <= kEdRows + mCmd.Count() && SetCmd(id - kEdRows))
            BuildCommandRows(req);
        break;
    }
    return 1;
}
