#include "requester/menualloc.h"

#include "core/array.h"
#include "raster/rgbablock.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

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
    std::free(menu->label);
    menu->label = nullptr;
    menu->labelFlags = 0;
    delete menu->text;
    menu->text = nullptr;
    std::free(menu->infoAction);
    menu->infoAction = nullptr;
    std::free(menu->info);
    menu->info = nullptr;
    delete menu->image;
    menu->image = nullptr;
    delete menu->selectedImage;
    menu->selectedImage = nullptr;
    if (menu->freeFunction) {
        menu->freeFunction(menu->freeData);
        menu->freeFunction = nullptr;
        menu->freeData = nullptr;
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

void FreeUserButtons(HReq* req)
{
    cVoidArrayPtr* menus = req->menus;
    if (!menus)
        return;
    while (menus->Count() > 0) {
        HMenu* menu = static_cast<HMenu*>((*menus)[0]);
        (*menus)[0] = nullptr;
        if (menu) {
            FreeButtonDatas(menu);
            delete menu;
        }
        menus->RemoveFirst(nullptr);
    }
}
