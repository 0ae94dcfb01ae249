#include "pluginhost/videograb.h"

#include "core/clock.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "layerpanel/lpaddimage.h"
#include "layerpanel/lpcurrentlayer.h"
#include "platform/mousechange.h"
#include "platform/services.h"
#include "platform/videoinputs.h"
#include "pluginhost/hosthooks.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layeredit.h"
#include "project/layertiming.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/colourspace.h"
#include "raster/field.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace nDeviceSet {
int VideoINGrabMode = 1;
int VideoINGrabDup = 1;
int VideoINGrabFix = 0;
} // namespace nDeviceSet

namespace {

int GrabNumber = 1;

void Beep(int times)
{
    for (int i = 0; i < times; ++i)
        VLBeep();
}

// One grab in progress.
class cGrabRGBABlock {
public:
    cGrabRGBABlock(VideoDevice* device, int input, int mode, int fieldOption)
        : mDevice(device), mInput(input), mMode(mode), mFieldOption(fieldOption)
    {
        if (!device->EnumModes || !device->EnumModes(device, input, mode, &mInfo))
            return;
        std::intptr_t const w = mInfo.width, h = mInfo.height, bpp = mInfo.bytesPerPixel;
        bool const rgb = mInfo.pixelFormat == 0 || mInfo.pixelFormat == 3;
        // Only sizes and pixel widths the conversion below can read.
        if (w < 1 || h < 1 || w > 16384 || h > 16384 || bpp != (rgb ? 4 : 2))
            return;
        // A grabbed frame, through the block budget (empty when refused: no grab).
        mBuffer = cBlockBuffer(std::size_t(w * h * bpp), true);
    }

    bool Grab(double timeout)
    {
        if (mBuffer.Empty() || !mDevice->Start)
            return false;
        mState = 0;
        void* handle = mDevice->Start(mDevice, mInput, mMode, GrabThread, this);
        if (!handle)
            return false;
        double const start = nOS::CurrentTime();
        while (mState.load(std::memory_order_acquire) < 2 && nOS::CurrentTime() - start < timeout)
            VLDelay(1);
        if (mDevice->Stop)
            mDevice->Stop(mDevice, handle);
        return mState.load(std::memory_order_acquire) != 0;
    }

    RGBABlock* GetRGBABlock();

private:
    static int GrabThread(VideoBlock* block, void* user);

    VideoDevice* mDevice;
    int mInput, mMode, mFieldOption;
    VideoInfo mInfo{};
    cBlockBuffer mBuffer;
    std::atomic<int> mState{0};
};

int cGrabRGBABlock::GrabThread(VideoBlock* block, void* user)
{
    auto* g = static_cast<cGrabRGBABlock*>(user);
    if (!g || !block || g->mState.load(std::memory_order_acquire) >= 2)
        return 0;
    // A block of another pixel form is refused.
    if (block->bytesPerPixel != g->mInfo.bytesPerPixel || block->pixelFormat != g->mInfo.pixelFormat)
        return 1;
    int const f = (block->fieldMode == 1 || block->fieldMode == 2) ? int(block->fieldMode) : 0;
    uint8_t const* src = f == 1 ? block->field1 : f == 2 ? block->field2 : block->frame;
    if (!src)
        return 1;
    std::intptr_t const bpp = g->mInfo.bytesPerPixel;
    std::intptr_t const bufW = g->mInfo.width, bufH = g->mInfo.height;
    std::intptr_t const cols = std::min(bufW, block->width);
    std::intptr_t const lines = std::min(bufH / (f ? 2 : 1), block->height);
    std::intptr_t const rowBytes = bufW * bpp;
    std::intptr_t const bytes = cols * bpp;
    // Never more than one source row.
    if (bytes > block->rowBytes || cols < 1 || lines < 1)
        return 1;
    bool const down = (block->dominance == 1 && f == 2) || (block->dominance == 2 && f == 1);
    unsigned char* dst = g->mBuffer.Data() + (down ? rowBytes : 0);
    std::intptr_t const step = f ? 2 * rowBytes : rowBytes;
    unsigned char* const end = g->mBuffer.Data() + g->mBuffer.Size();
    for (std::intptr_t r = 0; r < lines && dst + bytes <= end; ++r, dst += step)
        std::memcpy(dst, src + r * block->rowBytes, std::size_t(bytes));
    if (f == 0)
        g->mState.store(2, std::memory_order_release);
    else
        g->mState.fetch_add(1, std::memory_order_acq_rel);
    return 1;
}

RGBABlock* cGrabRGBABlock::GetRGBABlock()
{
    if (mBuffer.Empty())
        return nullptr;
    int const w = int(mInfo.width), h = int(mInfo.height);
    RGBABlock* block = AllocOutsideBlock(w, h);
    if (!block)
        return nullptr;
    std::intptr_t format = mInfo.pixelFormat;
    if (format == 2) {
        Swap_YUYV(mBuffer.Data(), w * h);
        format = 1;
    }
    for (int y = 0; y < h; ++y) {
        Pixel* row = block->pixels + std::size_t(y) * std::size_t(w);
        if (format == 0 || format == 3) {
            std::memcpy(row, mBuffer.Data() + std::size_t(y) * std::size_t(w) * 4, std::size_t(w) * 4);
            for (int x = 0; x < w; ++x)
                row[x] |= 0xffu;
        } else {
            YUVToRGBA(mBuffer.Data() + std::size_t(y) * std::size_t(w) * 2, nullptr, row, w);
        }
    }
    std::size_t const rowPixels = std::size_t(w);
    switch (mFieldOption) {
    case 1:
        for (int y = 0; y + 1 < h; y += 2)
            std::memcpy(block->pixels + y * rowPixels, block->pixels + (y + 1) * rowPixels, rowPixels * 4);
        break;
    case 2:
        for (int y = 0; y + 1 < h; y += 2)
            std::memcpy(block->pixels + (y + 1) * rowPixels, block->pixels + y * rowPixels, rowPixels * 4);
        break;
    case 0: {
        // One field rebuilt from the other.
        RGBABlock copy(*block);
        nField::Copy(&copy, nField::kEvenField, block, nField::kFrame);
        break;
    }
    default:
        break;
    }
    return block;
}

void CopyPicture(RGBABlock const* picture, cMultiProject* project)
{
    RGBABlock* page = HImage.page;
    if (!page || !picture)
        return;
    if (project->mFieldOrder != 0) {
        nField::BlitTrilinear(picture, nField::eFieldPosition(2), page, nField::eFieldPosition(2));
        nField::BlitTrilinear(picture, nField::eFieldPosition(1), page, nField::eFieldPosition(1));
    } else {
        nField::BlitTrilinear(picture, nField::kFrame, page, nField::kFrame);
    }
    nHost::FaitSizeUndo(0, 0, project->mWidth, project->mHeight);
}

void Place(RGBABlock const* picture, int where, int count)
{
    if (where == 0)
        GrabInCurrentLayer(picture, count);
    else if (where == 1)
        GrabInNewLayer(picture, count);
}

} // namespace

int GrabFieldOption(int fieldHandling)
{
    switch (fieldHandling) {
    case 0:
        return 3;
    case 3:
        return 0;
    default:
        return fieldHandling;
    }
}

RGBABlock* VideoGrab(VideoDevice* device, int input, int mode, int fieldOption, double timeout)
{
    if (!device)
        return nullptr;
    cGrabRGBABlock grab(device, input, mode, fieldOption);
    RGBABlock* picture = grab.Grab(timeout) ? grab.GetRGBABlock() : nullptr;
    Beep(picture ? 1 : 2);
    return picture;
}

RGBABlock* VideoGrab(VideoDevice* device, int)
{
    if (!device || device->version < 2 || !device->Grab)
        return nullptr;
    auto* picture = reinterpret_cast<RGBABlock*>(device->Grab(device, 0));
    Beep(picture ? 1 : 2);
    return picture;
}

void GrabInNewLayer(RGBABlock const* picture, int count)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !picture)
        return;
    ULOpenStack();
    char name[256];
    std::snprintf(name, sizeof name, "%s-%d", GetLocalString(30620), GrabNumber++);
    PUUserNewLayer(nullptr, name, 1);
    CopyPicture(picture, project);
    ToolDry(0);
    // Refused at the last frame a project holds (said): the grab stays there.
    if (cLayer* layer = project->mCurrentLayer)
        (void)PUSlideLayer(layer, layer->Start() + 1);
    LPAddImage(count - 1, 1);
    ULCloseStack("Grab in new layer");
}

void GrabInCurrentLayer(RGBABlock const* picture, int count)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !picture || !project->mCurrentLayer)
        return;
    ULOpenStack();
    ToolDry(0);
    cLayer* layer = project->mCurrentLayer;
    if (layer->mType == kLayerStill)
        PULayerMakeAnim(layer);
    int first = 0, last = 0;
    if (LPGetImageSelection(0, &first, &last)) {
        ASelectNew(0);
        if (first == layer->Start() && last == layer->Stop()) {
            if (first != last)
                LPDeleteImages(first + 1, last, 0);
        } else {
            LPChangeCurrentLayer(layer, first, 0);
            CopyPicture(picture, project);
            if (count > 1)
                LPAddImage(count - 1, 1);
            if (first != last)
                LPDeleteImages(first + count, last + count - 1, 0);
            ToolDry(0);
            ULCloseStack("Grab in current layer");
            return;
        }
    } else {
        LPAddImage(1, 0);
    }
    CopyPicture(picture, project);
    if (count > 1)
        LPAddImage(count - 1, 1);
    ToolDry(0);
    ULCloseStack("Grab in current layer");
}

void Grab()
{
    VideoDevice* device = GetCurrentVideoDevice();
    if (!device) {
        HWarn(GetLocalString(30625));
        return;
    }
    int const pointer = MouseChange(2);
    RGBABlock* picture = device->version >= 2 && device->Grab
                             ? VideoGrab(device, 0)
                             : VideoGrab(device, GetCurrentVideoDeviceInput(), GetCurrentVideoDeviceMode(),
                                         GrabFieldOption(nDeviceSet::VideoINGrabFix));
    if (picture) {
        Place(picture, nDeviceSet::VideoINGrabMode, nDeviceSet::VideoINGrabDup);
        PUGenerateDisplay(1);
        rgbablock_free(picture);
    }
    MouseChange(pointer);
}

void QuorvelGrab(int where, int count)
{
    VideoDevice* device = GetCurrentVideoDevice();
    if (!device) {
        HWarn(GetLocalString(30625));
        return;
    }
    RGBABlock* picture = VideoGrab(device, GetCurrentVideoDeviceInput(), GetCurrentVideoDeviceMode(),
                                   GrabFieldOption(nDeviceSet::VideoINGrabFix));
    if (!picture)
        return;
    Place(picture, where, count);
    PUGenerateDisplay(1);
    rgbablock_free(picture);
}
