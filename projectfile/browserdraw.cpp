// The browser's drawing: the folder tree, the list header and the view, and
// what each entry shows (its icon and its texts).
#include "core/localstring.h"
#include "core/mbstring.h"
#include "filterstack/gui/arrows.h"
#include "formats/alphamode.h"
#include "formats/imageinfo.h"
#include "formats/layericon.h"
#include "formats/mystrftime.h"
#include "platform/textdrawing.h"
#include "platform/textfit.h"
#include "playback/moviepreview.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "projectfile/fileicon.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "raster/blockcopy.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using cEntry = cDirectoryTree::cEntry;

namespace {

constexpr Pixel kBlack = nPixel::Make(255, 0, 0, 0);
constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);
// A list column's text starts this far into the column and ends as far before the next.
constexpr int kColumnMargin = 5;

bool IsFolder(cEntry const* e)
{
    return e->flags & cEntry::kDirectory;
}

cWString Local(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

cWString Ascii(char const* text)
{
    return cWString(text, cWString::eUTF8);
}

// Each channel of a moved halfway to b.
Pixel Halfway(Pixel a, Pixel b)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int const ca = int((a >> shift) & 0xff), cb = int((b >> shift) & 0xff);
        // The shift rounds the half difference down, so both directions meet: 10 towards 13 adds 1
        // and gives 11, 13 towards 10 adds -2 and gives 11 too.
        out |= Pixel((ca + ((cb - ca) >> 1)) & 0xff) << shift;
    }
    return out;
}

// The colour of every other row (and cell) of the view: the background a
// twelfth of the way darker (lighter on a dark background), or the other way
// where that would come nearer the selection's colour, so that the rows show
// apart and none looks chosen.
Pixel AlternateShade(Pixel background, Pixel selection)
{
    auto shade = [background](bool darker) {
        // Integer steps that stay within 0 to 255: a channel of 240 becomes 220 when darker (240 -
        // 20), and 241 when lighter (240 + 15 / 12).
        auto channel = [darker](unsigned c) { return darker ? c - c / 12 : c + (255 - c) / 12; };
        return nPixel::Make(255, channel(nPixel::Red(background)), channel(nPixel::Green(background)),
                            channel(nPixel::Blue(background)));
    };
    auto distance = [](Pixel a, Pixel b) {
        return std::abs(int(nPixel::Red(a)) - int(nPixel::Red(b))) +
               std::abs(int(nPixel::Green(a)) - int(nPixel::Green(b))) +
               std::abs(int(nPixel::Blue(a)) - int(nPixel::Blue(b)));
    };
    // The weights 2, 5 and 1 add up to 8, so the sum is compared with 8 * 128 instead of being
    // divided; a grey of 128 or more counts as light.
    int const luma =
        2 * int(nPixel::Red(background)) + 5 * int(nPixel::Green(background)) + int(nPixel::Blue(background));
    bool const darker = luma >= 8 * 128;
    Pixel const shaded = shade(darker);
    // With a background of grey 240 and a selection of grey 200, the darker shade 220 is 60 away
    // from the selection and the background 120, so the lighter shade 241 is returned.
    return distance(shaded, selection) > distance(background, selection) ? shaded : shade(!darker);
}

// Copies the image fitted into size x size to (x, y) of dst, its transparent
// parts filled with the background first.
void PutIcon(RGBABlock* icon, int size, RGBABlock* dst, int cx, int cy, int cw, int ch, int dy, Pixel background)
{
    // The fitted block belongs to this function and is freed at the end; the icon passed in stays
    // with its owner.
    RGBABlock* small = FaitLayerIconSize(icon, size);
    if (!small)
        return;
    HRectBlockBehind(small, 0, 0, small->width - 1, small->height - 1, background);
    // Centred in the cell, then moved by dy. An icon of 78 x 78 in a cell of 128 with dy -10
    // starts at 25 - 10 = 15 and ends above the name, which is drawn at 111.
    HCopyClipBlock(small, 0, 0, dst, cx + (cw - small->width) / 2, cy + (ch - small->height) / 2 + dy, small->width,
                   small->height);
    rgbablock_free(small);
}

// The stat times of an entry as the browser shows them.
bool FileTimes(cEntry* e, struct stat* st, std::time_t* date)
{
    cMBString const path(e->filePath, cWString::eUTF8);
    // The date is the modification time if above 0, else the access time if above 0, else the
    // change time, held at 0 or more. When stat fails the date is not written.
    if (::stat(path.Chars(), st) != 0)
        return false;
    *date = st->st_mtime > 0 ? st->st_mtime : (st->st_atime > 0 ? st->st_atime : std::max<std::time_t>(0, st->st_ctime));
    return true;
}

// The list shows extra[c - 2] in column c, so the order here is fixed by the columns: size in
// column 4, date in 5, time in 6. FrameTexts fills columns 2 and 3.
void DateTexts(cEntry* e, struct stat const& st, std::time_t date)
{
    std::tm local{};
    localtime_r(&date, &local);
    char text[1024];
    // A zero result means that the buffer holds no usable text, so the column is left empty.
    e->extra[3] = my_strftime(text, sizeof text, "%D", &local) ? Ascii(text) : cWString();
    e->extra[4] = my_strftime(text, sizeof text, "%T", &local) ? Ascii(text) : cWString();
    e->extra[2] = BytePrint(static_cast<long long>(st.st_size));
}

void FrameTexts(cEntry* e, ImageInfo const& info)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d", info.width, info.height);
    e->extra[1] = Ascii(text);
    if (info.frameCount < 2)
        e->extra[0] = L"1";
    else {
        std::snprintf(text, sizeof text, "%d", info.frameCount);
        e->extra[0] = Ascii(text);
    }
}

void Slider(HReq* req, int id, bool horizontal, int total, int visible, int position)
{
    // The first three numbers describe the horizontal axis and the last three the vertical one;
    // the axis not in use gets 1 of 1 at 0, which leaves nothing to scroll.
    if (horizontal)
        AIChangeSlider(req, id, total, visible, position, 1, 1, 0);
    else
        AIChangeSlider(req, id, 1, 1, 0, total, visible, position);
}

int Clamp(int scroll, int content, int visible)
{
    // The maximum is taken last, for content shorter than the view: 100 in a view of 300 gives a
    // limit of -200, which becomes 0. For 500 in 300, a scroll of 450 becomes 200.
    return std::max(0, std::min(scroll, content - visible));
}

} // namespace

// Sizes in powers of 1000, cut rather than rounded: 999 gives "999 B", 1999 gives "1.9 KB" and
// 45000 gives "45 KB".
cWString BytePrint(long long n)
{
    char text[64];
    static constexpr char const* kUnits[] = {"KB", "MB", "GB", "TB"};
    if (n < 1000) {
        std::snprintf(text, sizeof text, "%lld B", n);
        return Ascii(text);
    }
    // The largest unit that leaves a whole part of at least 1, up to TB.
    long long unit = 1000;
    int u = 0;
    // For 1234567 the first unit leaves 1234, so the loop goes on to 1000000 and MB; the whole
    // part is 1, the rest 234567 / 100000 = 2, and the text "1.2 MB". The limit of 3 keeps u
    // inside kUnits.
    while (u < 3 && n / unit >= 1000) {
        unit *= 1000;
        ++u;
    }
    long long const whole = n / unit;
    if (whole < 10)
        std::snprintf(text, sizeof text, "%lld.%lld %s", whole, (n % unit) / (unit / 10), kUnits[u]);
    else
        std::snprintf(text, sizeof text, "%lld %s", whole, kUnits[u]);
    return Ascii(text);
}

// Draws a box of 11 x 11 centred on (x, y). The plus is the minus with an upright stroke added;
// any other mark is written as text, and a null one leaves the box empty.
void cFileBrowser::PetitPlusMoins(RGBABlock* image, int x, int y, char const* mark)
{
    HRectBlock(image, x - 5, y - 5, x + 5, y + 5, kBlack);
    HRectBlock(image, x - 4, y - 4, x + 4, y + 4, kWhite);
    if (mark && (mark[0] == '+' || mark[0] == '-') && !mark[1]) {
        HRectBlock(image, x - 3, y, x + 3, y, kBlack);
        if (mark[0] == '+')
            HRectBlock(image, x, y - 3, x, y + 3, kBlack);
    } else if (mark) {
        HTextTrans(image, x - 4, y - 3, Ascii(mark), kBlack);
    }
}

// The 21 is the indentation of one level, the same that DrawNode uses. An open folder with a name
// 50 wide and a child with a name 80 wide needs max(50 + 21, 21 + 101) = 122.
int cFileBrowser::NodeWidth(cEntry* entry)
{
    if (!entry || !IsFolder(entry))
        return 0;
    int w = StringLength(entry->name) + 21;
    if ((entry->flags & cEntry::kOpen) && entry->children) {
        int widest = 0;
        for (int i = 0; i < entry->children->entries.Count(); ++i)
            widest = std::max(widest, NodeWidth(entry->children->entries[i]));
        w = std::max(w, 21 + widest);
    }
    return w;
}

// Each folder row is 18 high and files count as 0, since the tree leaves them out. DrawNode,
// TreeSelectionPos and NodeClick rely on the same heights: if one changes alone, presses land on
// the wrong row.
int cFileBrowser::NodeHeight(cEntry* entry)
{
    if (!entry || !IsFolder(entry))
        return 0;
    int h = 18;
    if ((entry->flags & cEntry::kOpen) && entry->children)
        for (int i = 0; i < entry->children->entries.Count(); ++i)
            h += NodeHeight(entry->children->entries[i]);
    return h;
}

// Walks the open folders as DrawNode does and returns the height passed over; the row of mCurrent
// is a side result, left as it was when the walk does not meet that folder.
int cFileBrowser::TreeSelectionPos(cEntry* folder, int y)
{
    if (!folder || !IsFolder(folder))
        return 0;
    if (folder == mCurrent)
        mTreeSelectionRow = y;
    int h = 18;
    if ((folder->flags & cEntry::kOpen) && folder->children) {
        // Sorted first, so that the rows are counted in the order in which DrawNode shows them.
        Sort(folder->children);
        for (int i = 0; i < folder->children->entries.Count(); ++i)
            h += TreeSelectionPos(folder->children->entries[i], y + h);
    }
    return h;
}

void cFileBrowser::DrawTree()
{
    RGBABlock* image = mReq ? AIGetButtonImage(mReq, 7, 0) : nullptr;
    if (!image)
        return;
    mTreeVisible = image->height;
    // The folder shown is read before its subfolders are counted, as the list
    // reads it: the tree then holds the rows a click finds.
    if (mCurrent)
        mCurrent->Directory(false);
    mTreeHeightAll = NodeHeight(mRoot);
    // Closing a folder can leave the old scroll beyond the end of the tree, so it is brought into
    // range before the slider and the rows use it.
    mTreeScrollY = Clamp(mTreeScrollY, mTreeHeightAll, mTreeVisible);
    Slider(mReq, 10, false, mTreeHeightAll, mTreeVisible, mTreeScrollY);
    mTreeWidthAll = NodeWidth(mRoot);
    mTreeScrollX = Clamp(mTreeScrollX, mTreeWidthAll, image->width);
    Slider(mReq, 13, true, mTreeWidthAll, image->width, mTreeScrollX);
    image->Fill(AIGUIColor()->mGadgetTextBackground);
    DrawNode(mRoot, image, -mTreeScrollX, -mTreeScrollY);
    AIRefreshButton(mReq, 7);
}

// Draws the subfolders before the folder's own row and returns the height of the whole branch, by
// which the caller moves down; a branch that starts below the image returns 0.
int cFileBrowser::DrawNode(cEntry* folder, RGBABlock* image, int x, int y)
{
    if (!folder || !IsFolder(folder) || y >= image->height)
        return 0;
    int h = 18;
    cDirectoryTree* list = folder->flags & cEntry::kOpen ? folder->children : nullptr;
    if (list) {
        Sort(list);
        cEntry* last = nullptr;
        for (int i = 0; i < list->entries.Count(); ++i)
            if (IsFolder(list->entries[i]))
                last = list->entries[i];
        // Runs from the middle of this row to the middle of the next, where the first subfolder
        // is. Below, each subfolder but the last carries the line on to its next sibling, so the
        // branch ends at the last one.
        if (last)
            HRectBlock(image, x + 8, y + 9, x + 8, y + 27, kBlack);
        for (int i = 0; i < list->entries.Count() && y + h < image->height; ++i) {
            cEntry* child = list->entries[i];
            if (!IsFolder(child))
                continue;
            HRectBlock(image, x + 8, y + h + 9, x + 21, y + h + 9, kBlack);
            if (child != last)
                HRectBlock(image, x + 8, y + h + 9, x + 8, y + h + NodeHeight(child) + 9, kBlack);
            // A branch wholly above the image is measured but not drawn, so that the rows after it
            // keep their places.
            int const ch = y + h + NodeHeight(child) < 0 ? NodeHeight(child) : DrawNode(child, image, x + 21, y + h);
            // Drawn after the connecting lines, which would otherwise cross the box.
            if (child->flags & cEntry::kHasSubDirectories)
                PetitPlusMoins(image, x + 8, y + h + 9, child->flags & cEntry::kOpen ? "-" : "+");
            h += ch;
        }
    }
    if (y > -18) {
        if (RGBABlock* icon = GetIcon(folder, false)) {
            if (RGBABlock* small = AllocBlock(16, 16)) {
                Zoombrush(icon, small);
                HClipBlendBlock(small, 0, 0, image, x, y + 1, 16, 16);
                rgbablock_free(small);
            }
        }
        cAIGUIColor const* colours = AIGUIColor();
        if (folder == mCurrent) {
            // With an entry selected in the view, the current folder gets a weaker highlight, so
            // the full colour marks the view's selection.
            Pixel const back = mSelection ? Halfway(colours->mGadgetStatSelected, colours->mGadgetStat)
                                          : colours->mGadgetStatSelected;
            HText(image, x + 21, y + 6, folder->name, colours->mGadgetTextInside, back);
        } else {
            HTextTrans(image, x + 21, y + 6, folder->name, colours->mGadgetTextInside);
        }
    }
    return h;
}

// Counts just the entries that pass the filter, as DrawView does. The grid is rounded up to whole
// rows: 9 entries in a view 512 wide stand 4 across in 3 rows, giving 1 + 128 * 3 = 385.
int cFileBrowser::ViewHeight(cEntry* folder)
{
    if (!folder || !IsFolder(folder) || !folder->children)
        return 0;
    int n = 0;
    for (int i = 0; i < folder->children->entries.Count(); ++i)
        if (Visible(folder->children->entries[i]))
            ++n;
    if (mViewMode != 1)
        return 1 + 18 * n;
    RGBABlock* image = mReq ? AIGetButtonImage(mReq, 14, 0) : nullptr;
    // At least one cell across, so that a view narrower than 128 does not lead to a division by
    // zero.
    int const across = std::max(1, (image ? image->width : mViewWidth) / 128);
    return 1 + 128 * ((n + across - 1) / across);
}

void cFileBrowser::DrawView()
{
    if (mViewMode == 0)
        DrawViewList();
    RGBABlock* image = mReq ? AIGetButtonImage(mReq, 14, 0) : nullptr;
    if (!image)
        return;
    mViewWidth = image->width;
    mViewVisible = image->height;
    image->Fill(AIGUIColor()->mGadgetTextBackground);
    // The folder must be read before ViewHeight, which counts the children already there and
    // returns 0 without them.
    if (mCurrent)
        mCurrent->Directory(false);
    mViewHeightAll = ViewHeight(mCurrent);
    mViewScroll = Clamp(mViewScroll, mViewHeightAll, mViewVisible);
    Slider(mReq, 17, false, mViewHeightAll, mViewVisible, mViewScroll);
    DrawView(mCurrent, image, -mViewScroll);
    AIRefreshButton(mReq, 14);
}

void cFileBrowser::DrawView(cEntry* folder, RGBABlock* image, int y0)
{
    if (!folder || !IsFolder(folder) || !image || y0 >= image->height || !folder->children)
        return;
    cDirectoryTree* list = folder->children;
    Sort(list);
    cAIGUIColor const* colours = AIGUIColor();
    Pixel const alternate = AlternateShade(colours->mGadgetTextBackground, colours->mGadgetStatSelected);
    int top = y0, x = 0, counter = 0, cellRow = 0;
    for (int i = 0; i < list->entries.Count(); ++i) {
        cEntry* e = list->entries[i];
        if (!Visible(e))
            continue;
        if (mViewMode != 1) {
            if (top >= image->height)
                break;
            // Counted even for rows scrolled off the top, so the stripes stay with their entries
            // while the list scrolls.
            ++counter;
            if (top > -18) {
                Pixel const row = e == mSelection ? colours->mGadgetStatSelected
                                                  : (counter & 1 ? alternate : colours->mGadgetTextBackground);
                // GetIcon also fills the entry's texts, so it has to come before the columns are
                // written.
                if (RGBABlock* icon = GetIcon(e, false)) {
                    HRectBlock(image, 0, top, mColumns[0] - 1, top + 17, row);
                    PutIcon(icon, 16, image, 0, top, mColumns[0], 18, 0, row);
                }
                int left = mColumns[0];
                // A folder shows its name alone; the rest of its row is filled in one piece after
                // the loop.
                int const last = IsFolder(e) ? 1 : 6;
                for (int c = 1; c <= last; ++c) {
                    // The last column runs to the edge of the image, whatever width mColumns gives
                    // it.
                    int const right = c == 6 ? image->width - 1 : left + mColumns[c] - 1;
                    HRectBlock(image, left, top, right, top + 17, row);
                    // A text wider than its column ends in "..." before the next one.
                    cWString const text = FitText(c == 1 ? e->name : e->extra[c - 2], right - left - 2 * kColumnMargin);
                    HTextTrans(image, left + kColumnMargin, top + 4, text, colours->mGadgetTextInside);
                    left += mColumns[c];
                }
                if (IsFolder(e))
                    HRectBlock(image, left, top, image->width - 1, top + 17, row);
                HRectBlockBehind(image, 0, top, image->width - 1, top + 17, row);
            }
            top += 18;
            continue;
        }
        // The test of x keeps one cell in each row even when the image is narrower than 128, which
        // agrees with the minimum in ViewHeight.
        if (x + 128 > image->width && x > 0) {
            x = 0;
            top += 128;
            ++cellRow;
        }
        if (top >= image->height)
            break;
        if (top > -128) {
            cWString const name = FitText(e->name, 118);
            // A chequerboard: the plain background where column and row are both even or both odd,
            // the other shade elsewhere.
            Pixel const cell = e == mSelection ? colours->mGadgetStatSelected
                                               : (((x / 128) & 1) == (cellRow & 1) ? colours->mGadgetTextBackground
                                                                                   : alternate);
            HRectBlock(image, x + 3, top + 3, x + 124, top + 124, cell);
            HTextTrans(image, x + 5, top + 111, name, kBlack);
            if (RGBABlock* icon = GetIcon(e, false))
                PutIcon(icon, 78, image, x, top, 128, 128, -10, cell);
        }
        x += 128;
    }
}

void cFileBrowser::DrawViewList()
{
    RGBABlock* image = mReq ? AIGetButtonImage(mReq, 31, 0) : nullptr;
    if (!image)
        return;
    image->Clear();
    cAIGUIColor const* colours = AIGUIColor();
    // The sort mode that belongs to each column with a down arrow; the next number is the same
    // column with an up arrow. Column 2 answers to modes 5 and 6, and column 6 has no mode.
    static constexpr int kOdd[6] = {1, 3, 5, 7, 11, 9};
    int left = 0;
    for (int c = 0; c < 7; ++c) {
        int const right = c == 6 ? image->width - 1 : left + mColumns[c] - 1;
        HRectBlock(image, left, 0, right, image->height - 1, colours->mReqBackground);
        if (c > 0)
            HRectBlock(image, left, 0, left, 17, kBlack);
        cWString const title = Local(4035 + c);
        HTextTrans(image, left + 5, 5, title, colours->mGadgetTextOutside);
        if (c < 6 && (mSortMode == kOdd[c] || mSortMode == kOdd[c] + 1)) {
            if (RGBABlock* arrow = mSortMode == kOdd[c] ? nHierarchicalGUI::GetDownArrow()
                                                        : nHierarchicalGUI::GetUpArrow()) {
                HClipBlendBlock(arrow, 0, 0, image, left + StringLength(title) + 10, 1, arrow->width, arrow->height);
                rgbablock_free(arrow);
            }
        }
        left += mColumns[c];
    }
    AIRefreshButton(mReq, 31);
}

int cFileBrowser::EntryInfo(cEntry* entry)
{
    struct stat st;
    std::time_t date = 0;
    if (!entry || !FileTimes(entry, &st, &date))
        return 0;
    DateTexts(entry, st, date);
    ImageInfo info;
    if (!GetCacheFileFastInfo(entry->filePath, &info)) {
        entry->extra[0] = entry->extra[1] = L"N/A";
        return 0;
    }
    FrameTexts(entry, info);
    return info.frameCount;
}

// Looks for the cheapest answer first: the entry's own icon, then shared icons for folders, links
// and files known to have none, and only then the file itself. The caller must not free the
// result.
RGBABlock* cFileBrowser::GetIcon(cEntry* entry, bool)
{
    if (entry->flags & cEntry::kHasIcon)
        return entry->Icon(false);
    if (IsFolder(entry)) {
        entry->extra[0] = Local(4020);
        return FileBrowserIcon(1);
    }
    if (entry->flags & cEntry::kLink) {
        entry->extra[0] = Local(4021);
        return FileBrowserIcon(0);
    }
    // An earlier failure is remembered in the flag, so the file is not examined again at each
    // redraw.
    if (entry->flags & kNoIcon)
        return FileBrowserIcon(3);
    struct stat st;
    std::time_t date = 0;
    if (!FileTimes(entry, &st, &date)) {
        entry->flags |= kNoIcon;
        return FileBrowserIcon(3);
    }
    DateTexts(entry, st, date);
    entry->extra[0] = entry->extra[1] = L"?";
    // The entry is given a duplicate, because the shared icon serves other entries as well; this
    // call still returns the shared one.
    auto own = [entry](int index) {
        RGBABlock* shared = FileBrowserIcon(index);
        if (shared)
            if (RGBABlock* copy = shared->Duplicate())
                entry->Icon(copy);
        return shared;
    };
    // Below 0 the file is marked as having no icon and its texts are emptied; at 0 the "?" texts
    // stay, with icon 4; above 0 the details and the cached icon are asked for.
    int const fast = GetCacheFileFastInfo(entry->filePath);
    if (fast < 0) {
        entry->flags |= kNoIcon;
        entry->extra[0] = entry->extra[1] = cWString();
        return own(3);
    }
    if (fast == 0)
        return own(4);
    ImageInfo info;
    if (GetCacheFileFastInfo(entry->filePath, &info) && info.width != 0 && info.height != 0)
        FrameTexts(entry, info);
    if (RGBABlock* icon = GetCacheFileIcon(entry->filePath, 0)) {
        entry->Icon(icon);
        return icon;
    }
    return own(info.frameCount > 1 ? 5 : 6);
}

void cFileBrowser::Preview(cEntry* entry)
{
    if (!entry)
        return;
    // The load mode outlasts this call, so the previous one is put back at the end, also when the
    // movie could not be opened.
    eAlphaMode const previous = SetAlphaLoadMode(eAlphaMode(0));
    cMBString const path(entry->filePath, cWString::eUTF8);
    if (MovieSequence* movie = OpenMovieFileSequence(path.Chars())) {
        PlayMoviePreview(movie, 1, 0);
        if (movie->mClose)
            movie->mClose(movie);
    }
    SetAlphaLoadMode(previous);
}
