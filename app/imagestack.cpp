/*
 * Keeps packed copies of the page on one stack that lives until the program ends. ImageStackPush
 * packs HImage.page into a new sequence and pushes it; ImageStackPop takes the newest one off,
 * lays it on the page through PutStackImage, records undo and refreshes the display. The stack
 * holds plain pointers, so a sequence belongs to it after a successful Push and to the caller
 * again after Pop.
 */
#include "app/imagestack.h"

#include "app/faitsizeundo.h"
#include "layerpanel/lpstate.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/undolist.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

cImageStack& TheStack()
{
    static cImageStack stack;
    return stack;
}

} // namespace

cImageStack::cImageStack()
    : mPages(new (std::nothrow) cPackAnim**[16]())
{
    // Without a table the page count must be 0, so that Slot takes its growing path and tries
    // again at the next push.
    if (!mPages)
        mPageCount = 0;
}

cImageStack::~cImageStack()
{
    // The entries left on the stack are not destroyed: the program is ending.
    for (int i = 0; i < mPageCount; ++i)
        delete[] mPages[i];
    delete[] mPages;
}

int cImageStack::PagesUsed() const
{
    int n = 0;
    for (int i = 0; i < mPageCount; ++i)
        n += mPages[i] != nullptr;
    return n;
}

cPackAnim** cImageStack::Slot(int index, bool allocate)
{
    const int page = index / kPageSize;
    if (page >= mPageCount) {
        if (!allocate)
            return nullptr;
        // Rounds up to the next multiple of 16: index 512 is page 16, which gives 32 table
        // entries. Only the pointers to pages are copied, so the slots do not move and mTop stays
        // valid.
        const int count = page / 16 * 16 + 16;
        cPackAnim*** table = new (std::nothrow) cPackAnim**[count]();
        if (!table)
            return nullptr;
        std::copy(mPages, mPages + mPageCount, table);
        delete[] mPages;
        mPages = table;
        mPageCount = count;
    }
    if (!mPages[page]) {
        if (!allocate)
            return nullptr;
        mPages[page] = new (std::nothrow) cPackAnim*[kPageSize]();
        if (!mPages[page])
            return nullptr;
    }
    // Index 70 is slot 6 of page 2.
    return &mPages[page][index % kPageSize];
}

bool cImageStack::Push(cPackAnim* anim)
{
    cPackAnim** slot = Slot(mCount, true);
    if (!slot)
        return false;
    *slot = anim;
    ++mCount;
    mTop = slot;
    return true;
}

cPackAnim* cImageStack::Pop()
{
    if (mCount == 0)
        return nullptr;
    --mCount;
    cPackAnim* anim = mTop ? *mTop : nullptr;
    if (mTop)
        *mTop = nullptr;
    // The pages stay allocated for later pushes; mTop steps back one slot, or to null when the
    // stack is empty.
    mTop = mCount > 0 ? Slot(mCount - 1, false) : nullptr;
    return anim;
}

bool PutStackImage(cPackAnim* anim, RGBABlock* page)
{
    if (!anim || !page)
        return false;
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> block(AllocOutsideBlock(anim->Width(), anim->Height()),
                                                            rgbablock_free);
    if (!block)
        return false;
    anim->GetImage(block.get(), 0);
    // A sequence larger than the page gives a negative offset: a width of 1000 on 800 starts at
    // -100 and loses 100 columns at each side.
    const int x = (page->width - block->width) / 2;
    const int y = (page->height - block->height) / 2;
    nField::Copy(block.get(), nField::kFrame, 0, 0, page, nField::kFrame, x, y, block->width, block->height);
    return true;
}

int ImageStackPush()
{
    RGBABlock* page = HImage.page;
    if (!page)
        return 0;
    cPackAnim* anim = AnimInitAnimEx("", page->width, page->height);
    if (!anim)
        return 0;
    // Until Push succeeds the sequence belongs to this function, which must delete it.
    if (!anim->PutNewImage(page, 0, 0) || !TheStack().Push(anim)) {
        delete anim;
        return 0;
    }
    return 1;
}

int ImageStackPop()
{
    if (!HImage.page)
        return 0;
    std::unique_ptr<cPackAnim> anim(TheStack().Pop());
    if (!anim)
        return 0;
    ToolDry(0);
    if (!PutStackImage(anim.get(), HImage.page))
        return 0;
    FaitSizeUndo(0, 0, HImage.page->width, HImage.page->height);
    ToolDry(0);
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
    int first = 0;
    int second = 0;
    if (LPGetImageSelection(3, &first, &second)) {
        // Opened only when images are selected, the undo stack must be closed again after the
        // copies.
        ULOpenStack();
        PUCopyCurrentImageToSelection(first, second);
        ULCloseStack("ImagePop");
    }
    return 1;
}
