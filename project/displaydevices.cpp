/*
 * Keeps the registered display devices and sends them the page image or video blocks. Page updates
 * go through DevDisplay_RefreshArea, which clips the rectangle and then either hands out the
 * project's work image or fetches the displayed pixels into a shared temporary block. A device
 * gets the page one to one and centred, or scaled when fit mode is on and it can stretch. One
 * recursive lock guards the registry and the temporary block, while the mode values are atomics
 * that are also read without it. Nothing is drawn on a device that is disabled or locked.
 */
#include "project/displaydevices.h"

#include "platform/videoinputs.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <strings.h>
#include <vector>

namespace {

// State of one device. enabled is the requested state and survives a lock; the display is meant to
// be open only while enabled is set and locked is not. available drops with a lock and returns in
// UnlockDisplayDevice.
struct Entry {
    PIDisplay* device;
    bool locked, available, enabled;
};

// Recursive, because calls that hold the lock reach others that take it again:
// UnlockDisplayDevice, for one, redraws through DevDisplay_RefreshArea. A plain mutex would block
// itself there.
std::recursive_mutex& Lock()
{
    static std::recursive_mutex lock;
    return lock;
}
using Hold = std::lock_guard<std::recursive_mutex>;

std::vector<Entry>& Registry()
{
    static std::vector<Entry> registry = [] {
        std::vector<Entry> r;
        r.reserve(16);
        return r;
    }();
    return registry;
}

std::atomic<int> sgEnableDisplay{0};
std::atomic<int> sgKeyMode{1};
std::atomic<int> sgFitDisplay{0};
std::atomic<bool> sgNeedRedraw{false};

// The temporary block of the displayed pixels: made on first use, only grown,
// released when the devices close.
std::unique_ptr<RGBABlock> sgTempBlock;

RGBABlock& Temp()
{
    if (!sgTempBlock)
        sgTempBlock = std::make_unique<RGBABlock>();
    return *sgTempBlock;
}

bool Drawable(Entry const& e)
{
    return sgEnableDisplay && e.enabled && e.available && !e.locked;
}

// Case is ignored and the first match wins, so a second device of the same name is not found by
// name. The result points into the vector, where a later install may move the entries, so it must
// not be kept beyond the lock.
Entry* Find(char const* name)
{
    if (!name)
        return nullptr;
    for (Entry& e : Registry())
        if (e.device->name && strcasecmp(e.device->name, name) == 0)
            return &e;
    return nullptr;
}

void ClearDrawable()
{
    Hold hold(Lock());
    for (Entry& e : Registry())
        if (Drawable(e))
            e.device->Clear(e.device, 0);
}

// The page's size: of the page image, else of the current project.
void PageSize(int& w, int& h)
{
    if (RGBABlock const* page = HImage.page) {
        w = page->width;
        h = page->height;
    } else if (cMultiProject const* project = cMultiProject::Current()) {
        w = project->mWidth;
        h = project->mHeight;
    } else {
        w = h = 0;
    }
}

void RefreshPage(int flags)
{
    int w = 0, h = 0;
    PageSize(w, h);
    DevDisplay_RefreshArea(0, 0, w, h, flags);
}

void SendDisplayMode(int on, int key)
{
    char command[96];
    if (key)
        std::snprintf(command, sizeof command, "%sKeyOn %d %d %d ", on ? "Enable " : "Disable ",
                      GetCurrentVideoDeviceNum(), GetCurrentVideoDeviceInput(), GetCurrentVideoDeviceMode());
    else
        std::snprintf(command, sizeof command, "%sKeyOff ", on ? "Enable " : "Disable ");
    {
        Hold hold(Lock());
        char reply[kPIDisplayReplySize];
        // Unlike drawing, commands also go out while the display is switched off, otherwise the
        // Disable command would never arrive.
        for (Entry& e : Registry())
            if (e.enabled && !e.locked && e.device->Cmd) {
                reply[0] = 0;
                e.device->Cmd(e.device, command, reply);
            }
    }
    RefreshPage(0);
}

std::intptr_t Lines(VideoBlock const* b)
{
    // Field modes 1 and 2 double the height: 288 becomes 576. Other modes keep it.
    return (b->fieldMode == 1 || b->fieldMode == 2) ? 2 * b->height : b->height;
}

// Describes the image without copying it, so the pixels must outlive the block. The row step of
// width times 4 bytes expects rows that follow each other without gaps.
VideoBlock BlockOf(RGBABlock const* image, double ratio)
{
    VideoBlock v{};
    v.width = image->width;
    v.height = image->height;
    v.bytesPerPixel = 4;
    v.rowBytes = std::intptr_t(image->width) * 4;
    v.frame = reinterpret_cast<uint8_t*>(image->pixels);
    v.aspect = ratio;
    return v;
}

// Grows the temporary block to at least w × h; false when it cannot.
bool GrowTemp(int w, int h)
{
    RGBABlock& t = Temp();
    if (t.width >= w && t.height >= h && t.pixels)
        return true;
    // Each side keeps its larger value: a block of 100 x 50 asked to hold 80 x 60 becomes 100 x
    // 60.
    return t.Resize(std::max(w, t.width), std::max(h, t.height)) != 0;
}

int Floor(double v)
{
    return int(std::floor(v));
}

void RefreshWork(RGBABlock* work, double ratio, int x, int y, int w, int h, int pageW, int pageH)
{
    bool const fit = sgFitDisplay != 0;
    VideoBlock const block = BlockOf(work, ratio);
    for (Entry& e : Registry()) {
        if (!Drawable(e))
            continue;
        PIDisplay* d = e.device;
        int const dw = int(d->width), dh = int(d->height);
        if (!fit || !d->StretchVideoBlock) {
            // Columns go out in even pairs. x 3 with width 4 becomes x 2 with width 6, which still
            // covers columns 3 to 6.
            int xx = x, ww = w;
            if (xx & 1) {
                --xx;
                ++ww;
            }
            if (ww & 1)
                ++ww;
            // Centres the page and keeps the column offset even. A device narrower than the page
            // gets a negative offset, such as -140 for 720 columns and a page of 1000, so that the
            // middle of the page is shown.
            int const X = xx + (((dw - pageW) / 2) & ~1);
            int const Y = y + (dh - pageH) / 2;
            if (Y < dh && Y + h >= 0)
                d->WritePIBlock(d, reinterpret_cast<PIBlock const*>(work), xx, y, X, Y, ww, h, 0);
            continue;
        }
        double zx, zy;
        if (!DevDisplay_FitScale(work->width, work->height, ratio, dw, dh, d->aspect, &zx, &zy))
            continue;
        // A scale is the number of image pixels per device pixel, so page positions are divided by
        // it. The start is rounded down to even numbers.
        int dx0 = Floor(x / zx), dy0 = Floor(y / zy);
        if (dx0 & 1)
            --dx0;
        if (dy0 & 1)
            --dy0;
        // The 1e-6 keeps a quotient that should be whole from falling to the number below. With
        // scale 0.5, x 10 and w 4, the start is 20 and the width 28 - 20 + 1 = 9, which is then
        // made 10.
        int nw = Floor((x + w) / zx + 1e-6) - dx0 + 1;
        int nh = Floor((y + h) / zy + 1e-6) - dy0 + 1;
        if (nw & 1)
            ++nw;
        if (nh & 1)
            ++nh;
        // The widening may reach past the image, so columns that would be read from beyond it are
        // cut off again. With scale 0.5, start 20 and an image width of 14, a width of 10 shrinks
        // to 8.
        while (nw > 0 && (dx0 + nw - 1) * zx >= work->width)
            --nw;
        while (nh > 0 && (dy0 + nh - 1) * zy >= work->height)
            --nh;
        if (nw <= 0 || nh <= 0)
            continue;
        int const X = dx0 + (((dw - Floor(work->width / zx + 1e-6)) / 2) & ~1);
        int const Y = dy0 + (dh - Floor(work->height / zy + 1e-6)) / 2;
        // The source position is calculated back from the rounded device position, not taken from
        // x and y, so a partial refresh falls on the same pixel grid as a full one.
        d->StretchVideoBlock(d, &block, dx0 * zx, dy0 * zy, X, Y, nw, nh, zx, zy);
    }
}

void RefreshShown(RGBABlock* work, double ratio, int x, int y, int w, int h, int pageW, int pageH)
{
    bool const fit = sgFitDisplay != 0;
    RGBABlock& temp = Temp();
    // Devices shown one to one: strips of the displayed pixels shared by all.
    {
        int xx = x, ww = w;
        if (xx & 1) {
            --xx;
            ++ww;
        }
        bool any = false;
        for (Entry& e : Registry())
            any = any || (Drawable(e) && (!fit || !e.device->StretchVideoBlock));
        if (any && GrowTemp(std::max(ww, pageW), std::max(h, pageH))) {
            int yy = y, left = h;
            while (left > 0) {
                int const strip = std::min(left, int(temp.height));
                bool computed = false;
                for (Entry& e : Registry()) {
                    PIDisplay* d = e.device;
                    if (!Drawable(e) || (fit && d->StretchVideoBlock))
                        continue;
                    int const X = xx + (((int(d->width) - pageW) / 2) & ~1);
                    int const Y = yy + (int(d->height) - pageH) / 2;
                    if (Y < d->height && Y + strip >= 0) {
                        // The strip is fetched for the first device that needs it and then shared
                        // by the others. The last argument is the part of each temporary row that
                        // stays unused.
                        if (!computed) {
                            nProjectHooks::HGetDisplayData(xx, yy, temp.pixels, ww, strip, temp.width - ww);
                            computed = true;
                        }
                        d->WritePIBlock(d, reinterpret_cast<PIBlock const*>(&temp), 0, 0, X, Y, ww, strip, 0);
                    }
                }
                yy += strip;
                left -= strip;
            }
        }
    }
    if (!fit)
        return;
    // Without a work image the page size stands in for the image size.
    int const bw = work ? work->width : pageW, bh = work ? work->height : pageH;
    for (Entry& e : Registry()) {
        PIDisplay* d = e.device;
        if (!Drawable(e) || !d->StretchVideoBlock)
            continue;
        double zx, zy;
        if (!DevDisplay_FitScale(bw, bh, ratio, double(d->width), double(d->height), d->aspect, &zx, &zy))
            continue;
        int const dx0 = Floor(x / zx) & ~1;
        int const dy0 = Floor(y / zy);
        int const dx1 = Floor((x + w - 1) / zx + 1e-6);
        int const dy1 = Floor((y + h - 1) / zy + 1e-6);
        if (dy0 > dy1 || dx1 < dx0)
            continue;
        // The whole part is the first column to fetch. The fraction is passed on to the device
        // below, so that the picture does not shift by part of a pixel.
        double const sxf = zx * dx0 + 1e-6;
        int const sx0 = Floor(sxf);
        int const sw = Floor(zx * dx1 + 1e-7) - Floor(zx * dx0 + 1e-7) + 1;
        int const sh = Floor(zy * dy1 + 1e-7) - Floor(zy * dy0 + 1e-7) + 1;
        if (!GrowTemp(std::max(sw, pageW), std::max(sh, pageH)))
            return;
        int const X0 = ((int(d->width) - Floor(pageW / zx + 1e-6)) / 2) & ~1;
        int const Y0 = (int(d->height) - Floor(pageH / zy + 1e-6)) / 2;
        // Columns asked of the page stay inside it and the temporary block.
        int const cols = std::min({sw, pageW - sx0, int(temp.width)});
        if (cols < 1)
            continue;
        // Works down the device rows in strips that fit the temporary block. n is at least 1, so
        // dy grows on each pass and the loop ends. A page of 100 rows at scale 0.5, in a block 100
        // rows high, goes out as 196, 2 and 1 device rows.
        for (int dy = dy0;;) {
            double const syf = zy * dy + 1e-6;
            int const sy = Floor(syf);
            int rows = (y + h >= sy + temp.height - 1) ? temp.height - 1 : y + h - sy;
            rows = std::max(rows, 1);
            int n = std::max(Floor((rows + sy - 1) / zy) - dy, 1);
            int const next = dy + n;
            // Rows asked: clipped to the temporary block and to the page.
            int const want = Floor((next + 1) * zy + 1e-6) - sy + 1;
            int const got = std::min({want, int(temp.height), pageH - sy});
            if (got < 1)
                break;
            nProjectHooks::HGetDisplayData(sx0, sy, temp.pixels, cols, got, temp.width - cols);
            // The row step remains that of the whole temporary block; only the visible width and
            // height shrink, so the rows are still found.
            VideoBlock strip = BlockOf(&temp, ratio);
            strip.width = cols;
            strip.height = got;
            d->StretchVideoBlock(d, &strip, sxf - sx0, syf - sy, X0 + dx0, Y0 + dy, dx1 - dx0 + 1, n, zx, zy);
            if (next > dy1)
                break;
            dy = next;
        }
    }
}

} // namespace

bool DevDisplay_FitScale(double w, double l, double a, double dw, double dh, double da, double* zx, double* zy)
{
    // Written as a negated test so that a NaN fails as well.
    if (!(w > 0 && l > 0 && a > 0 && dw > 0 && dh > 0 && da > 0))
        return false;
    // The tighter direction decides. For 1920 x 1080 on 1280 x 1024 with both ratios 1, 1.25 is
    // compared with 1.78, so the width limits: the scale is 1920 / 1280 = 1.5 both ways and the
    // picture takes 1280 x 720.
    double x = dw / (dh * da) > w / (l * a) ? (l * a) / (dh * da) : w / dw;
    *zx = x;
    *zy = da * x / a;
    return true;
}

int InstallDisplayDevice(PIDisplay* device)
{
    if (!device || !device->name)
        return 0;
    Hold hold(Lock());
    // Only the pointer is kept, so the device must stay alive while it is registered. It starts
    // unlocked, available and disabled, and its display is not opened here.
    Registry().push_back({device, false, true, false});
    return 1;
}

char const* EnumDisplayDevice(int index, unsigned long)
{
    Hold hold(Lock());
    auto const& r = Registry();
    // Null behind the last device lets a caller count up from 0 until nothing comes back.
    return index >= 0 && index < int(r.size()) ? r[std::size_t(index)].device->name : nullptr;
}

int DisplayDeviceCount()
{
    Hold hold(Lock());
    return int(Registry().size());
}

PIDisplay* GetDisplayDevice(char const* name)
{
    Hold hold(Lock());
    Entry* e = Find(name);
    return e ? e->device : nullptr;
}

int GetDisplayDeviceEnable(char const* name)
{
    Hold hold(Lock());
    Entry* e = Find(name);
    return e && e->enabled ? 1 : 0;
}

void EnableDisplayDevice(char const* name, bool enable)
{
    Hold hold(Lock());
    auto apply = [enable](Entry& e) {
        // Asking for the present state does nothing, so a display is not opened or closed twice.
        if (e.enabled == enable)
            return;
        e.enabled = enable;
        // For a locked device only the request is noted; UnlockDisplayDevice opens the display
        // later if enabled is set by then.
        if (e.locked)
            return;
        if (enable)
            e.device->OpenDisplay(e.device, int(e.device->openWidth), int(e.device->openHeight));
        else
            e.device->CloseDisplay(e.device);
    };
    if (!name || !*name) {
        for (Entry& e : Registry())
            apply(e);
    } else if (Entry* e = Find(name)) {
        apply(*e);
    }
}

PIDisplay* LockDisplayDevice(char const* name, unsigned long)
{
    Hold hold(Lock());
    Entry* e = Find(name);
    if (!e || e->locked)
        return nullptr;
    // A device has one holder at a time, so a second request gets null until the unlock. The
    // holder receives it with its display closed, while enabled keeps its value for the reopening.
    e->locked = true;
    if (e->enabled)
        e->device->CloseDisplay(e->device);
    e->available = false;
    return e->device;
}

void UnlockDisplayDevice(PIDisplay* device)
{
    Hold hold(Lock());
    for (Entry& e : Registry()) {
        if (e.device != device)
            continue;
        if (e.locked) {
            e.locked = false;
            if (e.enabled)
                device->OpenDisplay(device, int(device->openWidth), int(device->openHeight));
        }
        // Set before the refresh, since Drawable passes over a device that is not available.
        e.available = true;
        if (e.enabled)
            RefreshPage(0);
        return;
    }
}

void CloseAllDisplayDevices()
{
    Hold hold(Lock());
    for (Entry& e : Registry()) {
        if (e.enabled) {
            e.enabled = false;
            // An enabled device was already closed when the lock was taken, so it is not closed a
            // second time.
            if (!e.locked)
                e.device->CloseDisplay(e.device);
        }
    }
    // Swapping with an empty vector also gives the memory back, where clear() would keep the
    // capacity.
    std::vector<Entry>().swap(Registry());
    sgTempBlock.reset();
}

void DevDisplayEnable(int on)
{
    if (on == sgEnableDisplay)
        return;
    // The old picture is cleared while the display still counts as on, because ClearDrawable skips
    // every device once the value is 0.
    if (sgEnableDisplay)
        ClearDrawable();
    sgEnableDisplay = on;
    SendDisplayMode(on, sgKeyMode);
    if (on == 1) {
        // This clearing wipes what SendDisplayMode has just refreshed, so the page has to be drawn
        // once more after it.
        ClearDrawable();
        RefreshPage(0);
    }
}

void DevDisplayKeyMode(int key)
{
    if (key == sgKeyMode)
        return;
    sgKeyMode = key;
    SendDisplayMode(sgEnableDisplay, key);
}

void DevDisplayPauseKey()
{
    // The switched-off key is only sent, not stored, so DevDisplayUnpauseKey can send the old
    // value again.
    if (sgKeyMode)
        SendDisplayMode(sgEnableDisplay, 0);
}

void DevDisplayUnpauseKey()
{
    if (sgKeyMode)
        SendDisplayMode(sgEnableDisplay, sgKeyMode);
}

void DevDisplaySetEnableAndKeyMode(int on, int key)
{
    if (sgEnableDisplay)
        ClearDrawable();
    // Both values are stored before a single command goes out, so devices see no state in between.
    // Unchanged values are not filtered out here; the command is sent on each call.
    sgEnableDisplay = on;
    sgKeyMode = key;
    SendDisplayMode(on, key);
}

void DevDisplayFitMode(int fit)
{
    if (fit == sgFitDisplay)
        return;
    // Fitted and unfitted pictures cover different parts of a display, so the old one is cleared
    // before the mode changes.
    if (sgEnableDisplay)
        ClearDrawable();
    sgFitDisplay = fit;
    RefreshPage(0);
}

void DevDisplay_Clear()
{
    if (sgEnableDisplay)
        ClearDrawable();
}

void DevDisplay_ForceRedrawDevDisplay()
{
    sgNeedRedraw = true;
}

int DevDisplayEnabled() { return sgEnableDisplay; }
int DevDisplayKeyModeValue() { return sgKeyMode; }
int DevDisplayFitModeValue() { return sgFitDisplay; }

void DevDisplay_RefreshArea(int x, int y, int width, int height, int flags)
{
    Hold hold(Lock());
    if (!sgEnableDisplay || Registry().empty())
        return;
    int pageW = 0, pageH = 0;
    PageSize(pageW, pageH);
    // Cuts the rectangle to the page: x -5 with width 20 becomes x 0 with width 15. A rectangle
    // with nothing left is dropped below.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, pageW - x);
    height = std::min(height, pageH - y);
    if (width < 1 || height < 1)
        return;
    cMultiProject* project = cMultiProject::Current();
    RGBABlock* work = project ? project->mWork : nullptr;
    double const ratio = project ? project->mPixelRatio : 1.0;
    // The displayed pixels are fetched through a hook and can do without a work image. The other
    // way reads the work image directly and draws nothing when it has no pixels.
    if (flags & kDevDisplayShown)
        RefreshShown(work, ratio, x, y, width, height, pageW, pageH);
    else if (work && work->pixels)
        RefreshWork(work, ratio, x, y, width, height, std::min(pageW, int(work->width)),
                    std::min(pageH, int(work->height)));
}

void DevDisplay_RefreshPixel(int x, int y, int flags)
{
    DevDisplay_RefreshArea(x, y, 1, 1, flags);
}

void DevDisplay_Ticks()
{
    // Reading and clearing are one step, so a request arriving from another thread is not lost.
    // Several requests between two ticks give one redraw.
    if (sgNeedRedraw.exchange(false))
        RefreshPage(0);
}

void DevDisplay_FitVideoBlock(VideoBlock* block)
{
    Hold hold(Lock());
    if (!block || !sgEnableDisplay)
        return;
    std::intptr_t const lines = Lines(block);
    for (Entry& e : Registry()) {
        if (!e.enabled || e.locked)
            continue;
        PIDisplay* d = e.device;
        // Stretching fills the whole display and leaves the aspect aside: 720 columns on a display
        // of 1440 give a scale of 0.5. A device that can only write gets the block centred at its
        // own size.
        if (d->StretchVideoBlock) {
            if (d->width > 0 && d->height > 0)
                d->StretchVideoBlock(d, block, 0.0, 0.0, 0, 0, int(d->width), int(d->height),
                                     double(block->width) / double(d->width), double(lines) / double(d->height));
        } else if (d->WriteVideoBlock) {
            d->WriteVideoBlock(d, block, 0, 0, int((d->width - block->width) / 2), int((d->height - lines) / 2),
                               int(block->width), int(lines));
        }
    }
}

double DevDisplay_BltVideoBlock(VideoBlock* block)
{
    Hold hold(Lock());
    double slowest = 0.0;
    if (!block || !sgEnableDisplay)
        return slowest;
    bool const fit = sgFitDisplay != 0;
    std::intptr_t const w = block->width, lines = Lines(block);
    for (Entry& e : Registry()) {
        if (!e.enabled || e.locked)
            continue;
        PIDisplay* d = e.device;
        double zx = 1.0, zy = 1.0;
        bool const scaled =
            fit && DevDisplay_FitScale(double(w), double(lines), block->aspect, double(d->width), double(d->height),
                                       d->aspect, &zx, &zy);
        if (d->OutputVideoBlock) {
            // Fit mode without a usable scale outputs nothing and counts as 0.0. Without fit mode
            // the block keeps its own size.
            double t = scaled ? d->OutputVideoBlock(d, block, Floor(w / zx), Floor(lines / zy))
                              : fit ? 0.0 : d->OutputVideoBlock(d, block, int(w), int(lines));
            // The largest value returned by a device is kept; devices without OutputVideoBlock
            // leave it as it is.
            slowest = std::max(slowest, t);
        } else if (fit && d->StretchVideoBlock) {
            if (!scaled)
                continue;
            // The width is made even, as the left edge is below: 853 columns become 852.
            int const ww = Floor(w / zx) & ~1;
            int const hh = Floor(lines / zy);
            d->StretchVideoBlock(d, block, 0.0, 0.0, int((d->width - ww) / 2) & ~1, int((d->height - hh) / 2), ww,
                                 hh, zx, zy);
        } else if (d->WriteVideoBlock) {
            d->WriteVideoBlock(d, block, 0, 0, int((d->width - w) / 2), int((d->height - lines) / 2), int(w),
                               int(lines));
        }
    }
    return slowest;
}

int DevDisplay_InitOutput()
{
    Hold hold(Lock());
    int called = 0;
    if (!sgEnableDisplay)
        return 0;
    for (Entry& e : Registry())
        if (e.enabled && !e.locked && e.device->OpenOutput) {
            e.device->OpenOutput(e.device);
            // Set as soon as one device was called, so 0 means that no device took part.
            called = 1;
        }
    return called;
}

void DevDisplay_CloseOutput()
{
    Hold hold(Lock());
    if (!sgEnableDisplay)
        return;
    for (Entry& e : Registry())
        if (e.enabled && !e.locked && e.device->CloseOutput)
            e.device->CloseOutput(e.device);
}
