#include "custompanels/panellists.h"

#include "core/fileconfig.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "requester/aiclosereq.h"

#include <string>
#include <unordered_map>

void OpenMenuAnimator()
{
    auto& list = cMenuAnimator::smList;
    if (list.Count() > 0) {
        bool opened = false;
        for (int i = 0; i < list.Count(); ++i) {
            if (!list[i]->mHidden) {
                list[i]->OpenReq();
                opened = true;
            }
        }
        if (!opened)
            for (int i = 0; i < list.Count(); ++i)
                list[i]->OpenReq();
        return;
    }
    auto* panel = new cMenuAnimator;
    panel->mID = sgAnimatorID;
    cWString const id = sgAnimatorID.WString();
    if (cFileConfig* file = nCustomPanelHooks::CurrentConfigFile())
        panel->Load(file, cWString(L"ToolBox-") + id, cWString());
    cFileSystemPath binPath;
    if (panel->mButtons.Count() == 0 && nCustomPanelHooks::ConfigHome(L"toolbox.bin", binPath)) {
        cFileConfig bin(binPath);
        panel->Load(&bin, id, cWString());
    }
    panel->OpenReq();
}

void CloseMenuAnimator()
{
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i) {
        cMenuAnimator* panel = cMenuAnimator::smList[i];
        if (HReq* req = panel->mReq) {
            panel->mReq = nullptr;
            AICloseReq(req);
        }
    }
}

void NewMenuAnimator()
{
    (new cMenuAnimator)->OpenReq();
}

void MenuAnimatorOpen(int index)
{
    if (index >= 0 && index < cMenuAnimator::smList.Count())
        cMenuAnimator::smList[index]->OpenReq();
}

int MenuAnimatorIsOpen(int index)
{
    return index >= 0 && index < cMenuAnimator::smList.Count() && cMenuAnimator::smList[index]->mReq ? 1 : 0;
}

cArray<cWString> MenuAnimatorList()
{
    cArray<cWString> names;
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i)
        names.Append(cMenuAnimator::smList[i]->mName);
    return names;
}

cArray<cWString> MenuAnimatorButtonList()
{
    cArray<cWString> ids;
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i) {
        cMenuAnimator const* panel = cMenuAnimator::smList[i];
        for (int j = 0; j < panel->mButtons.Count(); ++j) {
            cAutoButton const& b = panel->mButtons[j];
            if (b.mType == cAutoButton::eButton && !b.mText.IsEmpty())
                ids.Append(b.mKeyboardShortcut.WString());
        }
    }
    return ids;
}

cWString MenuAnimatorButtonLocalizedName(cWString const& action)
{
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i) {
        cMenuAnimator const* panel = cMenuAnimator::smList[i];
        for (int j = 0; j < panel->mButtons.Count(); ++j)
            if (Compare(panel->mButtons[j].mKeyboardShortcut.WString(), action) == 0)
                return panel->mName + L" : " + panel->mButtons[j].mText;
    }
    return cWString();
}

cArray<cWString> MenuAnimatorButtonLocalizedNames(cArray<cWString> const& actions)
{
    std::unordered_map<std::wstring, cWString> first;
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i) {
        cMenuAnimator const* panel = cMenuAnimator::smList[i];
        for (int j = 0; j < panel->mButtons.Count(); ++j) {
            cAutoButton const& button = panel->mButtons[j];
            cWString const id = button.mKeyboardShortcut.WString();
            if (first.find(id.Chars()) == first.end())
                first.emplace(id.Chars(), panel->mName + L" : " + button.mText);
        }
    }
    cArray<cWString> names;
    names.Append(cWString(), actions.Count());
    for (int i = 0; i < actions.Count(); ++i) {
        auto const at = first.find(actions[i].Chars());
        if (at != first.end())
            names[i] = at->second;
    }
    return names;
}
