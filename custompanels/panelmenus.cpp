// The menus of a custom panel: editing its items through the shared
// clipboard, new items at the pointer, and the panel's own settings.
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "custompanels/asktext.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelfiles.h"
#include "custompanels/toolicon.h"
#include "pluginhost/hosthooks.h"
#include "project/himage.h"
#include "projectfile/filebrowser.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

std::string MenuText(int number)
{
    return GetLocalString(number);
}

std::string MenuPair(int first, int second)
{
    return MenuText(first) + " " + MenuText(second);
}

void ClearClipBoard()
{
    cAutoButton::smClipBoard.Remove(0, cAutoButton::smClipBoard.Count());
    cAutoButton::smClipBoardWasCut = false;
}

// Runs the panel file browser; the chosen path, or empty.
cWString ChoosePanelFile(bool forLoad)
{
    cFileBrowser* browser = PanelFileBrowser();
    if (!browser->Open(forLoad))
        return cWString();
    nHost::SavePrefString(L"ToolBox", L"Path", browser->Path());
    return browser->Path();
}

} // namespace

void cMenuAnimator::Relayout()
{
    if (!mReq)
        return;
    AIRemoveAllButtons(mReq);
    AddButtons();
}

cWString cMenuAnimator::CopyName(cWString const& name)
{
    int end = name.Length();
    if (end >= 2 && name[end - 1] == L')') {
        --end;
        while (end > 1 && name[end - 1] <= 255 && std::iswdigit(wint_t(name[end - 1])))
            --end;
        if (end > 0 && name[end - 1] == L'(')
            --end;
    }
    cWString const base(name.Chars(), end);
    for (int n = 1;; ++n) {
        cWString const candidate = base + cPrintf(L"(%d)", n);
        bool taken = false;
        for (int i = 0; i < smList.Count() && !taken; ++i)
            taken = ICompare(smList[i]->mName, candidate) == 0;
        if (!taken)
            return candidate;
    }
}

cMenuAnimator* cMenuAnimator::Duplicate()
{
    if (mReq && !mDocking) {
        AIGetReqPos(mReq, &mX, &mY);
        AIGetReqSize(mReq, &mW, &mH);
    }
    cWString const name = CopyName(mName);
    auto* copy = new cMenuAnimator;
    copy->mX = mX + 5;
    copy->mY = mY + 5;
    copy->mW = mW;
    copy->mH = mH;
    copy->mButtons = mButtons;
    for (int j = 0; j < copy->mButtons.Count(); ++j)
        copy->mButtons[j].mKeyboardShortcut = cAuid(true, "button");
    copy->mName = name;
    copy->mDocking = mDocking;
    copy->mHideText = mHideText;
    return copy;
}

void cMenuAnimator::CopySelection(bool cut)
{
    ClearClipBoard();
    for (int i = 0; i < mButtons.Count(); ++i)
        if (InSelection(i))
            cAutoButton::smClipBoard.Append(mButtons[i]);
    if (!cut)
        return;
    for (int i = mButtons.Count() - 1; i >= 0; --i)
        if (InSelection(i))
            mButtons.Remove(i);
    cAutoButton::smClipBoardWasCut = true;
    Relayout();
}

void cMenuAnimator::Paste(int x, int y)
{
    int at = FindPos(x, y);
    if (mSelecting)
        for (int i = mButtons.Count() - 1; i >= 0; --i)
            if (InSelection(i))
                mButtons.Remove(i);
    // Items removed before the point leave it past the end.
    at = std::min(at, mButtons.Count());
    auto& clip = cAutoButton::smClipBoard;
    if (!cAutoButton::smClipBoardWasCut)
        for (int i = 0; i < clip.Count(); ++i)
            clip[i].mKeyboardShortcut = cAuid(true, "button");
    for (int i = 0; i < clip.Count(); ++i)
        mButtons.Insert(at + i, clip[i]);
    Relayout();
}

void cMenuAnimator::SelectionMenu(int x, int y)
{
    PopTool pop;
    pop.AddLine(MenuText(7411).c_str(), 1, 0, nullptr);
    pop.AddLine(MenuText(7412).c_str(), 2, 0, nullptr);
    if (cAutoButton::smClipBoard.Count() > 0)
        pop.AddLine(MenuText(7413).c_str(), 3, 0, nullptr);
    int const result = AIOpenPopup(pop.GetPop(), 0);
    if (result >= 0)
        SelectionAction(result, x, y);
}

void cMenuAnimator::SelectionAction(int result, int x, int y)
{
    if (result == 1 || result == 2)
        CopySelection(result == 1);
    else if (result == 3)
        Paste(x, y);
}

void cMenuAnimator::ItemMenu(int k, int, int)
{
    if (k < 0 || k >= mButtons.Count())
        return;
    PopTool pop;
    switch (mButtons[k].mType) {
    case cAutoButton::eButton:
        pop.AddLine(MenuText(51001).c_str(), 1, 0, nullptr);
        pop.AddLine(MenuText(51003).c_str(), 2, 0, nullptr);
        pop.AddLine(MenuPair(51004, 51070).c_str(), 3, 0, nullptr);
        pop.AddLine(MenuText(7411).c_str(), 11, 0, nullptr);
        pop.AddLine(MenuText(7412).c_str(), 12, 0, nullptr);
        break;
    case cAutoButton::eHSeparator:
        pop.AddLine(MenuText(51005).c_str(), 4, 0, nullptr);
        pop.AddLine(MenuPair(51004, 51071).c_str(), 3, 0, nullptr);
        break;
    case cAutoButton::eVSeparator:
        pop.AddLine(MenuPair(51004, 51071).c_str(), 3, 0, nullptr);
        break;
    case cAutoButton::eNewLine:
    case cAutoButton::eSpace:
        pop.AddLine(MenuPair(51004, 51072).c_str(), 3, 0, nullptr);
        break;
    default:
        pop.AddLine(MenuText(51004).c_str(), 3, 0, nullptr);
        break;
    }
    int const result = AIOpenPopup(pop.GetPop(), 0);
    if (result >= 0)
        ItemAction(k, result);
}

void cMenuAnimator::ItemAction(int k, int result)
{
    if (k < 0 || k >= mButtons.Count())
        return;
    switch (result) {
    case 1:
        mButtons[k].Edit();
        Relayout();
        break;
    case 2: {
        cAutoButton const copy = mButtons[k];
        mButtons.Insert(k, copy);
        mButtons[k + 1].mKeyboardShortcut = cAuid(true, "button");
        Relayout();
        break;
    }
    case 3:
        mButtons.Remove(k);
        Relayout();
        break;
    case 4: {
        cWString text;
        if (AskText(MenuText(51006).c_str(), mButtons[k].mText, text)) {
            mButtons[k].mText = text;
            Relayout();
        }
        break;
    }
    case 11:
        ClearClipBoard();
        cAutoButton::smClipBoard.Append(mButtons[k]);
        mButtons.Remove(k);
        Relayout();
        break;
    case 12:
        ClearClipBoard();
        cAutoButton::smClipBoard.Append(mButtons[k]);
        break;
    default:
        break;
    }
}

void cMenuAnimator::PanelMenu(int x, int y)
{
    PopTool pop;
    bool const paste = cAutoButton::smClipBoard.Count() > 0;
    if (paste) {
        pop.AddLine(MenuText(7413).c_str(), 3, 0, nullptr);
        pop.AddSeparator();
    }
    pop.PushPath(MenuText(51081).c_str());
    pop.AddLine(MenuText(51005).c_str(), 10, 0, nullptr);
    pop.AddLine(MenuText(51007).c_str(), 11, mHideText ? kPopChecked : 0, nullptr);
    pop.AddLine(MenuText(51015).c_str(), 12, mDocking ? kPopChecked : 0, nullptr);
    pop.AddSeparator();
    pop.AddLine(MenuText(51008).c_str(), 25, 0, nullptr);
    pop.AddLine(MenuText(51010).c_str(), 31, 0, nullptr);
    pop.AddLine(MenuText(51013).c_str(), 33, 0, nullptr);
    pop.AddLine(MenuText(51014).c_str(), 34, 0, nullptr);
    pop.PopPath();
    pop.AddSeparator();
    pop.PushPath(MenuText(51082).c_str());
    pop.AddLine(MenuText(51009).c_str(), 30, 0, nullptr);
    pop.AddLine(MenuText(51016).c_str(), 35, 0, nullptr);
    pop.AddSeparator();
    for (int i = 0; i < smList.Count(); ++i)
        pop.AddLine(smList[i]->mName, 1000 + i, kPopNotPath | (smList[i]->mReq ? kPopChecked : 0), nullptr);
    pop.PopPath();
    pop.AddSeparator();
    if (ToolCanBeGrabbed(HImage.CurrentTool)) {
        pop.AddLine(MenuText(51085).c_str(), 90, 0, nullptr);
        pop.AddLine(MenuText(51086).c_str(), 91, 0, nullptr);
    }
    pop.AddLine(MenuText(51020).c_str(), 100, 0, nullptr);
    pop.AddLine(MenuText(51022).c_str(), 300, 0, nullptr);
    pop.AddLine(MenuText(51023).c_str(), 400, 0, nullptr);
    pop.AddLine(MenuText(51024).c_str(), 500, 0, nullptr);
    int const result = AIOpenPopup(pop.GetPop(), paste ? 9 : 8);
    if (result >= 0)
        PanelAction(result, x, y);
}

void cMenuAnimator::PanelAction(int result, int x, int y)
{
    auto insertNew = [&](cAutoButton::eType type) {
        int const at = FindPos(x, y);
        mButtons.Insert(at, cAutoButton(type));
        mButtons[at].mKeyboardShortcut = cAuid(true, "button");
        return at;
    };
    switch (result) {
    case 3:
        Paste(x, y);
        return;
    case 10: {
        cWString name;
        if (AskText(MenuText(51006).c_str(), mName, name)) {
            mName = name;
            if (mReq)
                AIRenameReq(mReq, mName);
        }
        break;
    }
    case 11:
        mHideText = !mHideText;
        if (mDocking && mReq) {
            HReq* req = mReq;
            mReq = nullptr;
            AICloseReq(req);
            OpenReq();
            return;
        }
        break;
    case 12: {
        if (HReq* req = mReq) {
            mReq = nullptr;
            AICloseReq(req);
        }
        mDocking = !mDocking;
        OpenReq();
        return;
    }
    case 25:
        End(this);
        return;
    case 30: {
        if (mReq && !mDocking)
            AIGetReqPos(mReq, &mX, &mY);
        auto* panel = new cMenuAnimator;
        panel->mX = mX + 5;
        panel->mY = mY + 5;
        panel->OpenReq();
        break;
    }
    case 31:
        Duplicate()->OpenReq();
        break;
    case 33: {
        cWString const path = ChoosePanelFile(false);
        if (!path.IsEmpty())
            Export(cFileSystemPath(path));
        break;
    }
    case 34: {
        cWString const path = ChoosePanelFile(true);
        if (path.IsEmpty())
            return;
        LoadFile(cFileSystemPath(path));
        break;
    }
    case 35: {
        cWString const path = ChoosePanelFile(true);
        if (path.IsEmpty())
            return;
        auto* panel = new cMenuAnimator;
        panel->LoadFile(cFileSystemPath(path));
        panel->OpenReq();
        break;
    }
    case 90:
    case 91: {
        int const at = insertNew(cAutoButton::eButton);
        if (!mButtons[at].GrabTool(result == 91, result == 91))
            mButtons.Remove(at);
        break;
    }
    case 100: {
        int const at = insertNew(cAutoButton::eButton);
        if (mButtons[at].Edit() == 0)
            mButtons.Remove(at);
        break;
    }
    case 300:
        insertNew(cAutoButton::eNewLine);
        break;
    case 400:
        insertNew(cAutoButton::eVSeparator);
        break;
    case 500:
        insertNew(cAutoButton::eHSeparator);
        break;
    default:
        if (result >= 1000 && result - 1000 < smList.Count())
            smList[result - 1000]->OpenReq();
        return;
    }
    Relayout();
}
