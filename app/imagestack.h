// The image stack: packed copies of the page set aside and put back, last in first out.
#pragma once

class cPackAnim;
struct RGBABlock;

// A paged stack of one-frame sequences: pages of 32 slots, a table of pages
// that grows by 16 as needed. Popped sequences belong to the caller.
class cImageStack {
public:
    static constexpr int kPageSize = 32;
    cImageStack();
    ~cImageStack();
    cImageStack(cImageStack const&) = delete;
    cImageStack& operator=(cImageStack const&) = delete;

    // False (nothing pushed) when no slot can be had.
    bool Push(cPackAnim* anim);
    // The top sequence, taken off the stack; null when empty.
    cPackAnim* Pop();
    int Count() const { return mCount; }
    int PageCount() const { return mPageCount; }
    // Pages allocated so far.
    int PagesUsed() const;
    cPackAnim** TopSlot() const { return mTop; }

private:
    cPackAnim** Slot(int index, bool allocate);

    int mCount = 0;
    int mPageCount = 16;
    cPackAnim*** mPages = nullptr;
    cPackAnim** mTop = nullptr;
};

// Pushes a packed copy of the page image: 1, or 0 when no sequence can be made
// or the image not stored in it.
int ImageStackPush();
// Puts the top copy back on the page, centred, and into the layer panel's
// selection of images: 1 when done, 0 otherwise.
int ImageStackPop();
// Lays frame 0 of anim on page, centred and clipped; false when it cannot be read.
[[nodiscard]] bool PutStackImage(cPackAnim* anim, RGBABlock* page);
