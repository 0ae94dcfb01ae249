// Images, blocks, texts and files for plug-ins.
#include "blend/blendpixels.h"
#include "blend/pixelmix.h"
#include "core/auid.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "display/displaydata.h"
#include "blend/perspectivewarp.h"
#include "formats/getsize.h"
#include "formats/loadimage.h"
#include "platform/textdrawing.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/pifilterinfo.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "projectfile/filebrowser.h"
#include "raster/colourspace.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

char const* Text(intptr_t word)
{
    // A null word gives a null pointer, so each caller tests the result before reading through it.
    return reinterpret_cast<char const*>(word);
}

RGBABlock* Block(intptr_t word)
{
    return reinterpret_cast<RGBABlock*>(word);
}

Pixel* Pixels(intptr_t word)
{
    return reinterpret_cast<Pixel*>(word);
}

cWString Wide(char const* text)
{
    // Text from plug-ins is taken as UTF-8; GetImageID and FileRequester encode their replies the
    // same way.
    return cWString(text, cWString::eUTF8);
}

bool Usable(RGBABlock const* b)
{
    // The sides are read only once the block itself is known to be there. The caller must still
    // ensure that the pixel buffer is as large as the sides say.
    return b && b->pixels && b->width > 0 && b->height > 0;
}

// Code 629: the base run into the destination, then the layer run over it.
intptr_t BlendMode(intptr_t* block)
{
    Pixel const* base = Pixels(block[0]);
    Pixel const* layer = Pixels(block[1]);
    Pixel* dst = Pixels(block[2]);
    int const n = int(block[3]);
    if (!base || !layer || !dst || n < 1)
        return 0;
    // The blend functions work in place on the destination, so the base has to be there before the
    // switch. memmove allows the two runs to overlap in part, and a base that already is the
    // destination needs no copy.
    if (base != dst)
        std::memmove(dst, base, std::size_t(n) * sizeof(Pixel));
    // Bit 16 is dropped before the mode is chosen, so 0x10003 selects the same blend as 3. Mode 0
    // and values above 11 end in the plain blend.
    switch (block[4] & ~intptr_t(0x10000)) {
    case 1:
        BlendPixels_Add(layer, dst, n);
        break;
    case 2:
        BlendPixels_Sub(layer, dst, n);
        break;
    case 3:
        BlendPixels_Behind(layer, dst, n);
        break;
    case 4:
        BlendPixels_Multiply(layer, dst, n);
        break;
    case 5:
        BlendPixels_Screen(layer, dst, n);
        break;
    case 6:
        BlendPixels_Replace(layer, dst, n);
        break;
    case 7:
        BlendPixels_Colorize(layer, dst, n);
        break;
    case 8:
        BlendPixels_Tint(layer, dst, n);
        break;
    case 9:
        BlendPixels_Erase(layer, dst, n);
        break;
    case 10:
        BlendPixels_Shade(layer, dst, n);
        break;
    case 11:
        BlendPixels_Light(layer, dst, n);
        break;
    default:
        BlendPixels_Blend(layer, dst, n);
        break;
    }
    return 1;
}

// Code 628: the second rectangle over the first into the destination.
intptr_t ColorBlend(intptr_t* block)
{
    Pixel const* a = Pixels(block[0]);
    Pixel const* b = Pixels(block[2]);
    Pixel* dst = Pixels(block[4]);
    int const w = int(block[5]), h = int(block[6]);
    int const pitchA = int(block[7]), pitchB = int(block[8]), pitchDst = int(block[9]);
    // The pitches count pixels from one row to the next and must cover the width, because the gap
    // handed on below is pitch minus width: a width of 100 with a pitch of 128 leaves 28.
    if (!a || !b || !dst || w < 1 || h < 1 || pitchA < w || pitchB < w || pitchDst < w)
        return 0;
    int const densityA = int(block[1]), densityB = int(block[3]);
    // A base at full density that is also the destination needs no mixing of its own, so the
    // second rectangle is brushed straight onto it. Every other case goes through the general mix
    // of two densities into a third rectangle.
    if (a == dst && densityA > 254)
        FoncAeroBrushRect(dst, b, w, h, std::clamp(densityB, 0, 255), pitchDst - w, pitchB - w);
    else
        AeroMixRectDest(a, densityA, b, densityB, dst, w, h, pitchA - w, pitchB - w, pitchDst - w);
    // The reply is 0 after drawing as well as after a refusal, so a plug-in cannot read success
    // from it.
    return 0;
}

// Code 958: the source drawn onto a quadrilateral of the destination.
intptr_t WrapBlock(intptr_t* block)
{
    RGBABlock const* src = Block(block[0]);
    RGBABlock* dst = Block(block[1]);
    if (!Usable(src) || !Usable(dst))
        return 0;
    if (block[10])
        return 0; // the tiling wrapper is not there yet
    static eBlendingModesRGBA const kModes[12] = {kBlendingBlend,    kBlendingAdd,      kBlendingSub,
                                                  kBlendingBehind,   kBlendingMultiply, kBlendingScreen,
                                                  kBlendingReplace,  kBlendingColorize, kBlendingTint,
                                                  kBlendingErase,    kBlendingShade,    kBlendingLight};
    // The word holds the mode in its low bits and a switch in bit 16 that turns smoothing off:
    // 0x10004 is an unsmoothed multiply, 4 a smoothed one. Modes outside 1 to 11 become the plain
    // blend, which also keeps the index within kModes.
    intptr_t const mode = block[11] & ~intptr_t(0x10000);
    eBlendingModesRGBA const blending = (mode >= 1 && mode <= 11) ? kModes[mode] : kBlendingBlend;
    bool const smooth = !(block[11] & 0x10000);
    // Words 2 to 9 are four x, y pairs, each decoded by PIFixedValue and passed on in the order
    // given. A change of order would attach the source's corners to other points.
    cPoint2D const p[4] = {{PIFixedValue(block[2]), PIFixedValue(block[3])},
                           {PIFixedValue(block[4]), PIFixedValue(block[5])},
                           {PIFixedValue(block[6]), PIFixedValue(block[7])},
                           {PIFixedValue(block[8]), PIFixedValue(block[9])}};
    cPerspectiveWrappingPixel wrap(src, dst, p[0], p[1], p[2], p[3], smooth, nField::kFrame, blending, 256, false);
    wrap.Apply();
    return 1;
}

// Code 828: the size of an image file, and its pixels into a buffer.
intptr_t ReadImage(intptr_t* block)
{
    char const* path = Text(block[0]);
    if (!path)
        return 0;
    int w = 0, h = 0;
    if (GetSize(path, &w, &h) < 0 || w < 1 || h < 1)
        return 0;
    // The width sits above bit 15 and the height below it: 640 by 480 gives 640 * 65536 + 480 =
    // 41943520. Since both are at least 1, a successful reply cannot be confused with the 0 of a
    // failure.
    intptr_t const packed = (intptr_t(w) << 16) | intptr_t(h);
    Pixel* buffer = Pixels(block[1]);
    // Without a buffer the call only measures, so a plug-in can ask for the size first, provide
    // the memory and call again.
    if (!buffer)
        return packed;
    int const bw = int(block[2]), bh = int(block[3]);
    if (bw < 1 || bh < 1)
        return 0;
    // The block wraps the plug-in's own memory with the sides from words 2 and 3. The reply still
    // carries the size of the file, which may differ from them.
    RGBABlock over(bw, bh, buffer);
    return GereLoad2(path, &over, -1) >= 0 ? packed : 0;
}

// Code 1228: a localisation table found by name, beside the plug-in or in a
// folder above it.
intptr_t OpenLocalFile(PIFilter* filter, intptr_t* block)
{
    char const* name = Text(block[0]);
    if (!name || !*name)
        return 0;
    // The name is tried as it stands before any folder is searched. A table found here or below
    // goes back as a plain word, which the plug-in later returns with kPICloseLocalFile.
    if (Table32* t = nHost::LoadLocalTable(Wide(name)))
        return reinterpret_cast<intptr_t>(t);
    std::string folder = InfoOf(filter)->path;
    // Each pass cuts the last part off the path, the first one removing the plug-in's own file
    // name. For /a/b/c.plug and the name t.txt it tries /a/b/t.txt, then /a/t.txt, and then stops
    // because nothing is left of the folder.
    for (;;) {
        std::size_t const slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
        if (folder.empty())
            break;
        if (Table32* t = nHost::LoadLocalTable(Wide((folder + "/" + name).c_str())))
            return reinterpret_cast<intptr_t>(t);
    }
    return reinterpret_cast<intptr_t>(nHost::LoadLocalTable(Wide(name)));
}

// Code 1708: the identifiers of a layer's image and data at a frame.
intptr_t GetImageID(intptr_t* block)
{
    char* image = reinterpret_cast<char*>(block[3]);
    char* data = reinterpret_cast<char*>(block[4]);
    if (!image || !data)
        return 0;
    // Both replies are emptied before the lookups, so an unknown project or layer leaves two valid
    // empty strings.
    image[0] = data[0] = 0;
    cMultiProject* project = PUFindProjectFromID(int(block[0]));
    cLayer* layer = project ? PUFindLayerFromID(project, int(block[1])) : nullptr;
    if (!layer)
        return 0;
    cMBString const i(layer->ImageID(int(block[2])).WString(), cWString::eUTF8);
    cMBString const d(layer->DataID(int(block[2])).WString(), cWString::eUTF8);
    // At most 36 characters and the terminator are written, so the plug-in has to provide at least
    // 37 bytes for each of the two texts.
    std::snprintf(image, 37, "%s", i.Chars());
    std::snprintf(data, 37, "%s", d.Chars());
    return 1;
}

// Codes 778 and 779: composites and layer images of a project.
intptr_t MakeDisplayImage(intptr_t* block)
{
    cMultiProject* project = cMultiProject::Current();
    Pixel* buffer = Pixels(block[0]);
    if (!project || !buffer)
        return 0;
    // Word 1 is the buffer's size in bytes, at four bytes per pixel: 1920 by 1080 needs 8294400.
    // The 4LL comes first so that the whole product is computed in 64 bits.
    long long const need = 4LL * project->mWidth * project->mHeight;
    int const frame = int(block[2]);
    // Frames count from 0 and the last image number is itself allowed.
    if (block[1] < need || frame < 0 || frame > ProjectGetLastImageNum(project))
        return 0;
    RGBABlock over(project->mWidth, project->mHeight, buffer);
    DUMakeDisplayImageToBlock(&over, project, frame, int(block[3]));
    return 1;
}

intptr_t ReadProjectImage(intptr_t* block)
{
    RGBABlock* dst = Block(block[0]);
    cMultiProject* project = PUFindProjectFromID(int(block[1]));
    // Neither path below is asked to scale, so the destination must have exactly the project's
    // size.
    if (!Usable(dst) || !project || dst->width != project->mWidth || dst->height != project->mHeight)
        return 0;
    // Layer -1 stands for the composite of the project; another value must be the identifier of
    // one of its layers.
    if (block[2] == -1) {
        DUMakeDisplayImageToBlock(dst, project, int(block[3]), 0);
        return 1;
    }
    cLayer* layer = PUFindLayerFromID(project, int(block[2]));
    if (!layer)
        return 0;
    return PUCopyProjectLayerImage(project, layer, int(block[3]), dst);
}

// Codes 928 to 930: the file requester record of a plug-in.
intptr_t FileRequester(PIFilter* filter, uintptr_t code, intptr_t* block)
{
    // The record belongs to the plug-in and links the three codes: allocation stores the browser
    // in it, opening uses that browser, and freeing deletes it. The plug-in therefore has to pass
    // the same record each time.
    auto* req = reinterpret_cast<PIFileReq*>(block[0]);
    if (!req)
        return 0;
    // The plug-in may have filled both texts to the last byte. Ending them here keeps the later
    // reads of the path inside the record.
    req->pattern[sizeof req->pattern - 1] = 0;
    req->path[sizeof req->path - 1] = 0;
    auto* browser = static_cast<cFileBrowser*>(req->browser);
    switch (code) {
    case kPIAllocFileReq:
        // A second allocation on the same record keeps the existing browser and only updates its
        // path, so the browser pointer must be null on the first call.
        if (!browser) {
            browser = new (std::nothrow) cFileBrowser;
            if (!browser)
                return 0;
            req->browser = browser;
        }
        if (req->path[0])
            browser->Path(Wide(req->path));
        return 1;
    case kPIFreeFileReq:
        delete browser;
        // With the pointer cleared, a repeated free deletes null, which does nothing, and a later
        // open is refused until a new allocation.
        req->browser = nullptr;
        return 0;
    default: { // kPIOpenFileReq
        if (!browser)
            return 0;
        if (req->path[0])
            browser->Path(Wide(req->path));
        req->filter = filter;
        // A title that begins with '<' asks for a file to load. A null, empty or other title
        // passes false.
        bool const load = req->title && req->title[0] == '<';
        if (!browser->Open(load))
            return 0;
        cMBString const chosen(browser->Path(), cWString::eUTF8);
        // The path is replaced only after a choice was made; a cancelled requester leaves the
        // plug-in's text alone. A longer path is cut to the field and still terminated.
        std::snprintf(req->path, sizeof req->path, "%s", chosen.Chars());
        return 1;
    }
    }
}

// Code 1628: whole-block resampling and blurs.
intptr_t BlockCommand(intptr_t* block)
{
    switch (block[0]) {
    case kPIBlockStretch: {
        RGBABlock* src = Block(block[1]);
        RGBABlock* dst = Block(block[2]);
        if (!Usable(src) || !Usable(dst))
            return 0;
        nField::BlitTrilinear(src, nField::kFrame, dst, nField::kFrame);
        return 1;
    }
    case kPIBlockBlur: {
        RGBABlock* b = Block(block[1]);
        if (!Usable(b))
            return 0;
        // Negative radii are raised to 0, and the result replaces the pixels of the block itself.
        GaussianBlurMode(std::max(PIFixedValue(block[2]), 0.0), std::max(PIFixedValue(block[3]), 0.0), b,
                         int(block[4]));
        return 1;
    }
    default:
        return 0;
    }
}

// Code 1648: colour conversions of pixel runs.
intptr_t PixelCommand(intptr_t* block)
{
    // The place of the count depends on the command: the conversions numbered up to 2 have it in
    // word 4, after three pointers, the others in word 3, after two. It must be read before the
    // switch, where each case then checks its own pointers.
    int const n = int(block[block[0] <= 2 ? 4 : 3]);
    if (n < 1)
        return 0;
    switch (block[0]) {
    case kPIRGBAToYUV:
        // Only the first two pointers are required; word 3 goes on as it came, null included. In
        // the opposite direction word 2 is the one left unchecked.
        if (!block[1] || !block[2])
            return 0;
        RGBAToYUV(Pixels(block[1]), reinterpret_cast<unsigned char*>(block[2]),
                  reinterpret_cast<unsigned char*>(block[3]), n);
        return 1;
    case kPIYUVToRGBA:
        if (!block[1] || !block[3])
            return 0;
        YUVToRGBA(reinterpret_cast<unsigned char const*>(block[1]), reinterpret_cast<unsigned char const*>(block[2]),
                  Pixels(block[3]), n);
        return 1;
    case kPIRGBAUnmultiply:
        if (!block[1] || !block[2])
            return 0;
        UnmultiplyRGBA(Pixels(block[1]), Pixels(block[2]), n);
        return 1;
    case kPIRGBAPremultiply:
        if (!block[1] || !block[2])
            return 0;
        PremultiplyRGBA(Pixels(block[1]), Pixels(block[2]), n);
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Chooses the service for a code and returns its reply, with 0 for an unknown code. The block is
// not tested here, so the caller must supply the words that the chosen service reads.
intptr_t GereCB_Images(PIFilter* filter, uintptr_t code, intptr_t* block)
{
    switch (code) {
    case kPIColorBlend:
        return ColorBlend(block);
    case kPIColorBlendMode:
        return BlendMode(block);
    case kPIMakeDisplayImage:
        return MakeDisplayImage(block);
    case kPIReadProjectImage:
        return ReadProjectImage(block);
    case kPIReadImage:
        return ReadImage(block);
    case kPIAllocBlock:
        // The sides are compared as full words before they are narrowed to int; otherwise a huge
        // value could wrap into an acceptable one. BlockSizeAllowed then judges the two together.
        if (block[0] < 1 || block[1] < 1 || block[0] > nLimits::kPageSide || block[1] > nLimits::kPageSide ||
            !BlockSizeAllowed(int(block[0]), int(block[1])))
            return 0;
        // The plug-in owns the new block until it hands it back with kPIFreeBlock.
        return reinterpret_cast<intptr_t>(block[2] == 1 ? AllocBlockFast(int(block[0]), int(block[1]))
                                                        : AllocBlock(int(block[0]), int(block[1])));
    case kPIFreeBlock:
        rgbablock_free(Block(block[0]));
        return 0;
    case kPIAllocFileReq:
    case kPIFreeFileReq:
    case kPIOpenFileReq:
        return FileRequester(filter, code, block);
    case kPIWrapBlock:
        return WrapBlock(block);
    case kPIOpenLocalFile:
        return OpenLocalFile(filter, block);
    case kPICloseLocalFile:
        FreeLocalTable(reinterpret_cast<void*>(block[0]));
        return 0;
    case kPIGetLocalString:
        if (!block[0])
            return 0;
        return reinterpret_cast<intptr_t>(GetLocalString(reinterpret_cast<void*>(block[0]), int(block[1])));
    case kPITextBlock: {
        RGBABlock* b = Block(block[0]);
        if (!Usable(b) || !Text(block[3]))
            return 0;
        // The text is placed 7 pixels above the given y, so y = 20 is passed on as 13. The colour
        // is the low 32 bits of word 4.
        HTextTrans(b, int(block[1]), int(block[2]) - 7, Wide(Text(block[3])), Pixel(uint32_t(block[4])));
        return 0;
    }
    case kPIBlockCmd:
        return BlockCommand(block);
    case kPIPixelCmd:
        return PixelCommand(block);
    case kPIGetImageID:
        return GetImageID(block);
    case kPIOpenImageSequence:
        return 0; // movie sequences are not there yet
    default:
        return 0;
    }
}
