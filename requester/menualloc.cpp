#include "requester/menualloc.h"

#include "project/himage.h"
#include "core/array.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/bigslider.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menubargadget.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/reqrefresh.h"
#include "requester/tabsgadget.h"

#include <cstdlib>
#include <cstring>
#include <new>

char* CopyMenuText(const char* text)
{
    if (!text)
        return nullptr;
    std::size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

HMenu* AllocSysMenu(unsigned long mask)
{
    static const struct {
        unsigned long bit;
        int id;
    } order[] = {
        {kSysMaskTitle, kSysTitle},       {kSysMaskClose, kSysClose},       {kSysMaskDepth, kSysDepth},
        {kSysMaskFrame, kSysFrame},       {kSysMaskMaximize, kSysMaximize}, {kSysMaskRestore, kSysRestore},
        {kSysMaskTitlePopup, kSysTitlePopup},
    };
    int n = 0;
    for (const auto& o : order)
        if (mask & o.bit)
            ++n;
    HMenu* menus = new (std::nothrow) HMenu[n + 2]();
    if (!menus)
        return nullptr;
    int i = 0;
    for (const auto& o : order)
        if (mask & o.bit)
            menus[i++].id = o.id;
    menus[i++].id = (mask & kSysMaskResize) ? kSysResize : kSysNoResize;
    for (int k = 0; k < i; ++k)
        menus[k].mouseShape = -1;
    return menus;
}

void FreeButtonDatas(HMenu* menu)
{
    // A freed open field is forgotten, without a report.
    if (HImage.activeMenu == menu) {
        HImage.activeMenu = nullptr;
        HImage.activeReq = nullptr;
    }
    std::free(menu->label);
    menu->label = nullptr;
    menu->labelFlags = 0;
    delete menu->text;
    menu->text = nullptr;
    delete menu->slider;
    menu->slider = nullptr;
    std::free(menu->infoAction);
    menu->infoAction = nullptr;
    delete menu->tabs;
    menu->tabs = nullptr;
    delete menu->menuBar;
    menu->menuBar = nullptr;
    std::free(menu->info);
    menu->info = nullptr;
    delete menu->image;
    menu->image = nullptr;
    delete menu->selectedImage;
    menu->selectedImage = nullptr;
    if (menu->freeFunction) {
        void (*release)(void*) = menu->freeFunction;
        void* data = menu->freeData;
        menu->freeFunction = nullptr;
        menu->freeData = nullptr;
        release(data);
    }
}

void FreeSysMenu(HMenu* menus)
{
    if (!menus)
        return;
    for (HMenu* m = menus; m->id != 0; ++m)
        FreeButtonDatas(m);
    delete[] menus;
}

// Each gadget leaves the array under the gadget lock before its data is freed,
// so a thread that finds gadgets under that lock never meets a freed one.
void FreeUserButtons(HReq* req)
{
    cVoidArrayPtr* menus = req->menus;
    if (!menus)
        return;
    for (;;) {
        HMenu* menu = nullptr;
        {
            cMenuLockGuard lock;
            if (menus->Count() == 0)
                break;
            menu = static_cast<HMenu*>((*menus)[0]);
            (*menus)[0] = nullptr;
            menus->RemoveFirst(nullptr);
        }
        if (menu) {
            FreeButtonDatas(menu);
            delete menu;
        }
    }
}

int RemoveReqButton(HReq* req, int id)
{
    if (!req || !req->menus)
        return 0;
    cVoidArrayPtr* menus = req->menus;
    HMenu* g = nullptr;
    for (int i = 0; i < menus->Count(); ++i) {
        HMenu* m = static_cast<HMenu*>((*menus)[i]);
        if (m && m->id == id)
            g = m;
    }
    if (!g)
        return 0;
    int const reqId = req->id;
    if (g->label && (g->labelFlags & (kLabelBelow | kLabelAbove | kLabelLeftOut | kLabelRightOut))) {
        g->labelFlags |= kLabelErase;
        TraceReqHMenu(g, req);
        AfficheMenu(req, g);
    }
    // A draw function may have called out: the gadget must still be there.
    if (!IsValidReq(req, reqId) || menus->Position(g) < 0)
        return 0;
    HMenu area{};
    area.left = g->left;
    area.top = g->top;
    area.right = g->right;
    area.bottom = g->bottom;
    {
        cMenuLockGuard lock;
        menus->RemoveFirst(g);
    }
    FreeButtonDatas(g);
    delete g;
    if (IsValidReq(req, reqId) && req->image) {
        HRectBlock(req->image, area.left, area.top, area.right, area.bottom, req->background);
        AfficheMenu(req, &area);
    }
    return 1;
}
