/*
 * Gives the rest of the program plain functions over a preview object that may be null, and holds
 * the size ratio for previews made later. Most only test the pointer and forward. ProxyTouchImage
 * does more, working out which frames show an edited layer image, and FastResampleDown is a
 * separate pixel picker.
 */
#include "playback/proxy.h"

#include "playback/proxyfile.h"
#include "platform/ospixelblock.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"

namespace {
int gRatio = 1;
} // namespace

int cPPreview::CopyImage(int frame, cOSPixelBlock* into)
{
    // Without a target GetImage is not called, so no frame is rendered in vain.
    VideoBlock* block = into ? GetImage(frame) : nullptr;
    if (!block)
        return 0;
    into->Copy(block);
    return 1;
}

void ProxyDelete(cPPreview* p)
{
    delete p;
}

void ProxyChange(cPPreview* p, int first, int last)
{
    if (p)
        p->Change(first, last);
}

void ProxyChange(cPPreview* p)
{
    if (p)
        p->Change(0, 0);
}

int ProxyMakeImage(cPPreview* p, int frame)
{
    return p ? p->MakeImage(frame) : 0;
}

void ProxyRun(cPPreview* p)
{
    if (p)
        p->Run();
}

void ProxyStop(cPPreview* p)
{
    if (p)
        p->Stop();
}

int ProxyType(cPPreview* p)
{
    return p ? p->Type() : 0;
}

int ProxyRender(cPPreview* p)
{
    // The mask turns a negative result into a positive one: -1 becomes 255. Null gives 1, the
    // answer for no work left.
    return p ? (p->Render() & 0xff) : 1;
}

void ProxyActivate(cPPreview* p)
{
    if (p)
        p->Activate();
}

void ProxyInactivate(cPPreview* p)
{
    if (p)
        p->Inactivate();
}

void ProxyLockChange(cPPreview* p)
{
    if (p)
        p->LockChange();
}

void ProxyUnlockChange(cPPreview* p)
{
    if (p)
        p->UnlockChange();
}

void ProxyTouchImage(cPPreview* p, cLayer* layer, int image)
{
    if (!p || !layer)
        return;
    cMultiProject* project = layer->mProject ? layer->mProject : p->Project();
    int const first = ProjectGetFirstImageNum(project);
    int const last = ProjectGetLastImageNum(project);
    int const start = layer->Start();
    int const stop = layer->Stop();
    // A still shows one image over its whole length, so the image number does not matter; the
    // range reaches to the project's ends on the sides where it extends.
    if (layer->mType == kLayerStill) {
        p->Change(layer->mBefore ? first : start, layer->mAfter ? last : stop);
        return;
    }
    p->Change(image, image);
    auto shows = [&](int f) {
        int shown = -1;
        bool swap = false;
        return PUIsImageDisplayed(project, layer, f, &shown, &swap) && shown == image;
    };
    // In mode 3 only the edge image is taken to fill the frames outside the layer, so one range
    // will do: for a layer starting at 5, image 5 changes frames 0 to 4. In other modes each
    // outside frame is asked which image it shows.
    if (layer->mBefore == 3) {
        if (image == start && image > 0)
            p->Change(0, image - 1);
    } else if (layer->mBefore) {
        for (int f = 0; f < start; ++f)
            if (shows(f))
                p->Change(f, f);
    }
    if (layer->mAfter == 3) {
        if (image == stop && stop < last)
            p->Change(stop + 1, last);
    } else if (layer->mAfter) {
        for (int f = stop + 1; f <= last; ++f)
            if (shows(f))
                p->Change(f, f);
    }
}

int ProxyGetRatio()
{
    return gRatio;
}

void ProxySetRatio(int ratio)
{
    gRatio = ratio < 1 ? 1 : ratio;
}

int GetProxyMode()
{
    return IO_ProxyField::Mode();
}

void SetProxyMode(int mode)
{
    IO_ProxyField::Mode(IO_ProxyField::eMode(mode < 0 || mode > 2 ? 1 : mode));
}

void FastResampleDown(unsigned long const* src, int srcW, int srcH, unsigned long* dst, int dstW, int dstH)
{
    if (!src || !dst || srcW < 1 || srcH < 1 || dstW < 1 || dstH < 1)
        return;
    // Whole steps plus a spread remainder, without fractions. From 10 to 4 pixels the step is 2
    // with remainder 2, so every other step is one longer and pixels 0, 3, 5 and 8 are picked. The
    // steps add up to the source size, so the index stays inside it.
    int const qx = srcW / dstW, rx = srcW % dstW;
    int const qy = srcH / dstH, ry = srcH % dstH;
    int sy = 0, ey = 0;
    for (int y = 0; y < dstH; ++y) {
        unsigned long const* row = src + static_cast<long>(sy) * srcW;
        unsigned long* out = dst + static_cast<long>(y) * dstW;
        int sx = 0, ex = 0;
        for (int x = 0; x < dstW; ++x) {
            out[x] = row[sx];
            sx += qx + (ex < rx ? 1 : 0);
            ex = (ex + dstW - rx) % dstW;
        }
        sy += qy + (ey < ry ? 1 : 0);
        ey = (ey + dstH - ry) % dstH;
    }
}
