#include "plugins/quorvel/vlcalls.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Every block holds this many words; the unused ones are zero.
constexpr int kBlockWords = 24;

intptr_t W(void const* p) { return reinterpret_cast<intptr_t>(p); }
template <class R, class... A> intptr_t W(R (*fn)(A...)) { return reinterpret_cast<intptr_t>(fn); }

// Calls the dispatcher with a block holding words in order; 0 without one.
intptr_t Send(PIFilter* f, uintptr_t code, std::initializer_list<intptr_t> words, intptr_t* out = nullptr)
{
    if (!f || !f->dispatcher)
        return 0;
    intptr_t block[kBlockWords] = {};
    int i = 0;
    for (intptr_t w : words)
        block[i++] = w;
    intptr_t const r = f->dispatcher(f, code, block);
    if (out)
        std::memcpy(out, block, sizeof block);
    return r;
}

intptr_t Send230(PIFilter* f, intptr_t sub, std::initializer_list<intptr_t> words, intptr_t* out = nullptr)
{
    if (!f || !f->dispatcher)
        return 0;
    intptr_t block[kBlockWords] = {};
    block[0] = sub;
    int i = 1;
    for (intptr_t w : words)
        block[i++] = w;
    intptr_t const r = f->dispatcher(f, kPIReqCmd, block);
    if (out)
        std::memcpy(out, block, sizeof block);
    return r;
}

} // namespace

intptr_t VLFixed(double x)
{
    double const v = std::trunc(x * 65536.0);
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return intptr_t(std::int32_t(v));
}

intptr_t VLFixedUnsigned(double x)
{
    if (!(x >= 0))
        return VLFixed(x);
    double const v = std::trunc(x * 65536.0);
    std::uint32_t const u = v < 18446744073709551616.0 ? std::uint32_t(std::uint64_t(v)) : 0xffffffffu;
    return intptr_t(std::int32_t(u));
}

extern "C" {

intptr_t VLOpenReq(PIFilter* f, intptr_t w, intptr_t h, intptr_t x, intptr_t y, intptr_t flags, char const* title)
{
    return Send(f, kPIOpenReq, {w, h, x, y, flags, W(title)});
}

intptr_t VLOpenReqEx(PIFilter* f, intptr_t w, intptr_t h, intptr_t x, intptr_t y, intptr_t flags, char const* title,
                     PIMsgProc msg)
{
    return Send(f, kPIOpenReqEx, {w, h, x, y, flags, W(title), W(msg)});
}

intptr_t VLOpenFilterReq(PIFilter* f, intptr_t w, intptr_t h, PIMsgProc msg, void* keys, intptr_t flags)
{
    return Send(f, kPIOpenFilterReq, {w, h, W(msg), W(keys), flags});
}

intptr_t VLOpenFilterReqEx(PIFilter* f, intptr_t w, intptr_t h, PIMsgProc msg, void* keys, intptr_t flags,
                           intptr_t options)
{
    return Send(f, kPIOpenFilterReq, {w, h, W(msg), W(keys), flags, options});
}

intptr_t VLCloseReq(PIFilter* f, intptr_t req) { return Send(f, kPICloseReq, {req}); }

intptr_t VLReadReqData(PIFilter* f, uint32_t* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t modulo,
                       intptr_t req)
{
    return Send(f, kPIReadReqData, {W(buffer), x, y, w, h, modulo, req});
}

intptr_t VLWriteReqData(PIFilter* f, uint32_t const* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h,
                        intptr_t modulo, intptr_t req)
{
    return Send(f, kPIWriteReqData, {W(buffer), x, y, w, h, modulo, req});
}

intptr_t VLInfoReq(PIFilter* f, intptr_t req, intptr_t* x, intptr_t* y, intptr_t* w, intptr_t* h)
{
    intptr_t block[kBlockWords];
    intptr_t const r = Send230(f, kPIReqInfo, {req, 0, 0, 0, 0}, block);
    if (r) {
        intptr_t* out[4] = {x, y, w, h};
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = block[2 + i];
    }
    return r;
}

intptr_t VLSetReqTitle(PIFilter* f, intptr_t req, char const* title) { return Send230(f, kPIReqSetTitle, {req, W(title)}); }
intptr_t VLReqToFront(PIFilter* f, intptr_t req) { return Send230(f, kPIReqToFront, {req}); }
intptr_t VLReqToBack(PIFilter* f, intptr_t req) { return Send230(f, kPIReqToBack, {req}); }
intptr_t VLMoveReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y) { return Send230(f, kPIReqMove, {req, x, y}); }

intptr_t VLResizeReq(PIFilter* f, intptr_t req, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    return Send230(f, kPIReqResize, {req, a, b, c, d});
}

intptr_t VLAddButtonReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                        intptr_t flags, void const* label)
{
    return Send230(f, kPIReqAddButton, {req, x, y, w, h, id, flags, W(label)});
}

intptr_t VLRemoveButtonReq(PIFilter* f, intptr_t req, intptr_t id) { return Send230(f, kPIReqRemoveButton, {req, id}); }

intptr_t VLChangeButtonReq(PIFilter* f, intptr_t req, intptr_t id, intptr_t flags, char const* text)
{
    return Send230(f, kPIReqChangeButton, {req, id, flags, W(text)});
}

intptr_t VLSetButtonInfoText(PIFilter* f, intptr_t req, intptr_t id, char const* text)
{
    return Send230(f, kPIReqButtonInfo, {req, id, W(text)});
}

intptr_t VLTextReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, char const* text, intptr_t flags,
                   uint32_t colour, uint32_t background)
{
    return Send230(f, kPIReqText, {req, W(text), x, y, flags, intptr_t(colour), intptr_t(background)});
}

intptr_t VLRectangleReq(PIFilter* f, intptr_t req, intptr_t x0, intptr_t y0, intptr_t x1, intptr_t y1, intptr_t flags,
                        uint32_t colour)
{
    return Send230(f, kPIReqRectangle, {req, x0, y0, x1, y1, flags, intptr_t(colour)});
}

intptr_t VLAADrawReq(PIFilter* f, intptr_t req, double x0, double y0, double x1, double y1, intptr_t width1,
                     intptr_t width2, intptr_t mode, uint32_t colour, intptr_t cx0, intptr_t cy0, intptr_t cx1,
                     intptr_t cy1)
{
    return Send230(f, kPIReqAADraw,
                   {req, VLFixed(x0), VLFixed(y0), VLFixed(x1), VLFixed(y1), width1, width2, mode, intptr_t(colour),
                    cx0, cy0, cx1, cy1});
}

intptr_t VLGetButtonString(PIFilter* f, intptr_t req, intptr_t id, char* buffer, intptr_t size)
{
    return Send230(f, kPIReqGetString, {req, id, W(buffer), size});
}

intptr_t VLPutButtonString(PIFilter* f, intptr_t req, intptr_t id, char const* text)
{
    return Send230(f, kPIReqPutString, {req, id, W(text)});
}

intptr_t VLGrabCoords(PIFilter* f, intptr_t req, intptr_t on) { return Send230(f, kPIReqGrabCoords, {req, on}); }

intptr_t VLTextReqClip(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, char const* text, intptr_t flags,
                       uint32_t colour, uint32_t background, intptr_t cx0, intptr_t cy0, intptr_t cx1, intptr_t cy1)
{
    return Send230(f, kPIReqTextClip,
                   {req, W(text), x, y, flags, intptr_t(colour), intptr_t(background), cx0, cy0, cx1, cy1});
}

intptr_t VLGrabTicks(PIFilter* f, intptr_t req, intptr_t on) { return Send230(f, kPIReqGrabTicks, {req, on}); }

intptr_t VLTextLength(PIFilter* f, intptr_t unused, char const* text, intptr_t count)
{
    return Send230(f, kPIReqTextLength, {unused, W(text), count});
}

intptr_t VLPutButtonStringUnit(PIFilter* f, intptr_t req, intptr_t id, char const* unit)
{
    return Send230(f, kPIReqPutStringUnit, {req, id, W(unit)});
}

intptr_t VLPutButtonImage(PIFilter* f, intptr_t req, intptr_t id, PIBlock* image, intptr_t own)
{
    return Send230(f, kPIReqPutImage, {req, id, W(image), own});
}

intptr_t VLAddSliderReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                        intptr_t flags, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6)
{
    return Send230(f, kPIReqAddSlider, {req, x, y, w, h, id, flags, v1, v2, v3, v4, v5, v6});
}

intptr_t VLChangeSliderReq(PIFilter* f, intptr_t req, intptr_t id, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t v5, intptr_t v6)
{
    return Send230(f, kPIReqChangeSlider, {req, id, v1, v2, v3, v4, v5, v6});
}

intptr_t VLChangeButtonName(PIFilter* f, intptr_t req, intptr_t id, char const* label, intptr_t placement)
{
    return Send230(f, kPIReqButtonName, {req, id, W(label), placement});
}

intptr_t VLChangeButtonFlags(PIFilter* f, intptr_t req, intptr_t id, intptr_t flags)
{
    return Send230(f, kPIReqButtonFlags, {req, id, flags});
}

intptr_t VLAddTabs(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                   intptr_t count, intptr_t selected, char const* const* labels)
{
    return Send230(f, kPIReqAddTabs, {req, x, y, w, h, id, count, selected, W(labels)});
}

intptr_t VLChangeTabs(PIFilter* f, intptr_t req, intptr_t id, intptr_t selected)
{
    return Send230(f, kPIReqChangeTabs, {req, id, selected});
}

intptr_t VLGetButtonImage(PIFilter* f, intptr_t req, intptr_t id, intptr_t argument)
{
    return Send230(f, kPIReqGetImage, {req, id, argument});
}

intptr_t VLRefreshButtonImage(PIFilter* f, intptr_t req, intptr_t id, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    return Send230(f, kPIReqRefreshImage, {req, id, a, b, c, d});
}

intptr_t VLCompassOpen(PIFilter* f, intptr_t req, intptr_t id, double angle)
{
    return Send230(f, kPIReqCompassOpen, {req, id, VLFixed(angle)});
}

intptr_t VLCompassChange(PIFilter* f, double angle) { return Send230(f, kPIReqCompassChange, {VLFixed(angle)}); }
intptr_t VLCompassClose(PIFilter* f) { return Send230(f, kPIReqCompassClose, {}); }

intptr_t VLAddVideoButton(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                          intptr_t device, intptr_t a, intptr_t b)
{
    return Send230(f, kPIReqAddVideo, {req, x, y, w, h, id, device, a, b});
}

intptr_t VLWorkOn(PIFilter* f, char const* title) { return Send(f, kPIWorkOn, {W(title)}); }
intptr_t VLWorkTrace(PIFilter* f, intptr_t position, intptr_t total) { return Send(f, kPIWorkTrace, {position, total}); }

intptr_t VLWorkOff(PIFilter* f)
{
    if (!f || !f->dispatcher)
        return 0;
    return f->dispatcher(f, kPIWorkOff, nullptr);
}

intptr_t VLWarning(PIFilter* f, char const* text) { return Send(f, kPIWarning, {W(text)}); }

intptr_t VLDemand(PIFilter* f, char const* question, char const* first, char const* second)
{
    return Send(f, kPIDemand, {W(question), W(first), W(second)});
}

intptr_t VLDemandInt(PIFilter* f, char const* title, int* value, intptr_t min, intptr_t max)
{
    return Send(f, kPIDemandInt, {W(title), W(value), min, max});
}

intptr_t VLDemandText(PIFilter* f, char const* title, char* buffer, intptr_t size)
{
    return Send(f, kPIDemandText, {W(title), W(buffer), size});
}

intptr_t VLDemandDouble(PIFilter* f, char const* title, double* value, double min, double max)
{
    double lo = min, hi = max;
    return Send(f, kPIDemandDouble, {W(title), W(value), W(&lo), W(&hi)});
}

intptr_t VLPopup(PIFilter* f, PIPopupItem const* items, intptr_t count, intptr_t initial)
{
    return Send(f, kPIPopup, {W(items), count, initial});
}

intptr_t VLExecute(PIFilter* f) { return Send(f, kPIExecute, {}); }

intptr_t VLUpdateDisplay(PIFilter* f, intptr_t x0, intptr_t y0, intptr_t x1, intptr_t y1)
{
    return Send(f, kPIUpdateDisplay, {x0, y0, x1, y1});
}

intptr_t VLSendCmd(PIFilter* f, char const* line, char* reply, intptr_t size)
{
    return Send(f, kPISendCmd, {W(line), W(reply), reply ? size : 0});
}

intptr_t VLMakeBrush(PIFilter* f, uint32_t const* pixels, intptr_t w, intptr_t h)
{
    return Send(f, kPIMakeBrush, {W(pixels), w, h});
}

intptr_t VLInstallFunction(PIFilter* f, intptr_t type) { return Send(f, kPIInstallFunction, {type}); }
intptr_t VLCloseFunction(PIFilter* f) { return Send(f, kPICloseFunction, {}); }

intptr_t VLCreateFilterAlias(PIFilter* f, char const* name, char const* line)
{
    return Send(f, kPICreateFilterAlias, {W(name), W(line)});
}

intptr_t VLRunMultiThread(PIFilter* f, PIWorker worker, intptr_t first, intptr_t last, void* user)
{
    if (!f || !worker)
        return 0;
    bool const above5 = f->hostVersion > 5 || (f->hostVersion == 5 && f->hostRevision > 0);
    if (!above5)
        return worker(nullptr, int(first), int(last), user);
    return Send(f, kPIRunMultiThread, {W(worker), first, last, W(user)});
}

intptr_t VLReadLayerData(PIFilter* f, uint32_t* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t modulo,
                         intptr_t source)
{
    return Send(f, kPIReadLayerData, {W(buffer), x, y, w, h, modulo, source});
}

intptr_t VLWriteLayerData(PIFilter* f, uint32_t const* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h,
                          intptr_t modulo, intptr_t refresh)
{
    return Send(f, kPIWriteLayerData, {W(buffer), x, y, w, h, modulo, refresh});
}

intptr_t VLMakeDisplayImage(PIFilter* f, uint32_t* buffer, intptr_t size, intptr_t frame, intptr_t flag)
{
    return Send(f, kPIMakeDisplayImage, {W(buffer), size, frame, flag});
}

intptr_t VLReadProjectImage(PIFilter* f, PIBlock* block, intptr_t project, intptr_t layer, intptr_t frame)
{
    return Send(f, kPIReadProjectImage, {W(block), project, layer, frame});
}

intptr_t VLReadImage(PIFilter* f, char const* path, uint32_t* buffer, intptr_t w, intptr_t h)
{
    return Send(f, kPIReadImage, {W(path), W(buffer), w, h});
}

intptr_t VLGetImageID(PIFilter* f, intptr_t project, intptr_t layer, intptr_t frame, char* imageId, char* dataId)
{
    return Send(f, kPIGetImageID, {project, layer, frame, W(imageId), W(dataId)});
}

PIImageSequence* VLOpenImageSequence(PIFilter* f, char const* path, intptr_t alphaMode)
{
    return reinterpret_cast<PIImageSequence*>(Send(f, kPIOpenImageSequence, {W(path), alphaMode}));
}

intptr_t VLPackRLE(PIFilter* f, uint32_t const* pixels, signed char* bytes, intptr_t count)
{
    return Send(f, kPIPackRLE, {W(pixels), W(bytes), count});
}

intptr_t VLUnpackRLE(PIFilter* f, signed char const* bytes, uint32_t* pixels, intptr_t count)
{
    return Send(f, kPIUnpackRLE, {W(bytes), W(pixels), count});
}

PIBlock* VLAllocPIBlock(PIFilter* f, intptr_t w, intptr_t h, intptr_t fast)
{
    return reinterpret_cast<PIBlock*>(Send(f, kPIAllocBlock, {w, h, fast}));
}

intptr_t VLFreePIBlock(PIFilter* f, PIBlock* block) { return Send(f, kPIFreeBlock, {W(block)}); }

intptr_t VLWrapPIBlock(PIFilter* f, PIBlock* src, PIBlock* dst, double x0, double y0, double x1, double y1, double x2,
                       double y2, double x3, double y3)
{
    return Send(f, kPIWrapBlock,
                {W(src), W(dst), VLFixed(x0), VLFixed(y0), VLFixed(x1), VLFixed(y1), VLFixed(x2), VLFixed(y2),
                 VLFixed(x3), VLFixed(y3)});
}

intptr_t VLWrapPIBlockMode(PIFilter* f, PIBlock* src, PIBlock* dst, double x0, double y0, double x1, double y1,
                           double x2, double y2, double x3, double y3, intptr_t tile, intptr_t mode)
{
    return Send(f, kPIWrapBlock,
                {W(src), W(dst), VLFixed(x0), VLFixed(y0), VLFixed(x1), VLFixed(y1), VLFixed(x2), VLFixed(y2),
                 VLFixed(x3), VLFixed(y3), tile, mode});
}

intptr_t VLColorBlend(PIFilter* f, uint32_t const* a, intptr_t densityA, uint32_t const* b, intptr_t densityB,
                      uint32_t* dst, intptr_t w, intptr_t h, intptr_t pitchA, intptr_t pitchB, intptr_t pitchDst)
{
    return Send(f, kPIColorBlend, {W(a), densityA, W(b), densityB, W(dst), w, h, pitchA, pitchB, pitchDst});
}

intptr_t VLColorBlendMode(PIFilter* f, uint32_t const* base, uint32_t const* layer, uint32_t* dst, intptr_t count,
                          intptr_t mode)
{
    return Send(f, kPIColorBlendMode, {W(base), W(layer), W(dst), count, mode});
}

intptr_t VLTextBlock(PIFilter* f, PIBlock* block, intptr_t x, intptr_t y, char const* text, uint32_t colour)
{
    return Send(f, kPITextBlock, {W(block), x, y, W(text), intptr_t(colour)});
}

intptr_t VLBlockStretch(PIFilter* f, PIBlock* src, PIBlock* dst) { return Send(f, kPIBlockCmd, {kPIBlockStretch, W(src), W(dst)}); }

intptr_t VLBlockBlur(PIFilter* f, PIBlock* block, double rx, double ry, intptr_t border)
{
    return Send(f, kPIBlockCmd, {kPIBlockBlur, W(block), VLFixedUnsigned(rx), VLFixedUnsigned(ry), border});
}

intptr_t VLOpenPIFont(PIFilter* f, intptr_t a, intptr_t b, intptr_t c) { return Send(f, kPIOpenFont, {a, a, b, c}); }

intptr_t VLRGBAToYUV(PIFilter* f, uint32_t const* src, void* first, void* second, intptr_t count)
{
    return Send(f, kPIPixelCmd, {kPIRGBAToYUV, W(src), W(first), W(second), count});
}

intptr_t VLYUVToRGBA(PIFilter* f, void const* luma, void const* chroma, uint32_t* dst, intptr_t count)
{
    return Send(f, kPIPixelCmd, {kPIYUVToRGBA, W(luma), W(chroma), W(dst), count});
}

intptr_t VLRGBAUnmultiply(PIFilter* f, uint32_t const* src, uint32_t* dst, intptr_t count)
{
    return Send(f, kPIPixelCmd, {kPIRGBAUnmultiply, W(src), W(dst), count});
}

intptr_t VLRGBAPremultiply(PIFilter* f, uint32_t const* src, uint32_t* dst, intptr_t count)
{
    return Send(f, kPIPixelCmd, {kPIRGBAPremultiply, W(src), W(dst), count});
}

intptr_t VLDDBlit(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                  intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11)
{
    return Send(f, kPIDDBlit, {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11});
}

intptr_t VLWriteUserString(PIFilter* f, char const* section, char const* key, char const* value)
{
    return Send(f, kPIWriteUserString, {W(section), W(key), W(value)});
}

intptr_t VLReadUserString(PIFilter* f, char const* section, char const* key, char* buffer, char const* def,
                          intptr_t size)
{
    return Send(f, kPIReadUserString, {W(section), W(key), W(buffer), W(def), size});
}

intptr_t VLEraseUserSection(PIFilter* f, char const* section) { return Send(f, kPIEraseUserSection, {W(section)}); }

intptr_t VLWriteProjectString(PIFilter* f, char const* section, char const* key, char const* value)
{
    return Send(f, kPIWriteProjectString, {W(section), W(key), W(value)});
}

intptr_t VLReadProjectString(PIFilter* f, char const* section, char const* key, char* buffer, char const* def,
                             intptr_t size)
{
    return Send(f, kPIReadProjectString, {W(section), W(key), W(buffer), W(def), size});
}

intptr_t VLEraseProjectSection(PIFilter* f, char const* section) { return Send(f, kPIEraseProjectSection, {W(section)}); }

intptr_t VLOpenStringFile(PIFilter* f, char const* path, intptr_t create)
{
    return Send(f, kPIOpenStringFile, {W(path), create});
}

intptr_t VLCloseStringFile(PIFilter* f, intptr_t handle, intptr_t unused)
{
    return Send(f, kPICloseStringFile, {handle, unused});
}

intptr_t VLReadStringFile(PIFilter* f, intptr_t handle, char const* section, char const* key, char* buffer,
                          char const* def, intptr_t size)
{
    return Send(f, kPIReadStringFile, {handle, W(section), W(key), W(buffer), W(def), size});
}

intptr_t VLWriteStringFile(PIFilter* f, intptr_t handle, char const* section, char const* key, char const* value)
{
    return Send(f, kPIWriteStringFile, {handle, W(section), W(key), W(value)});
}

intptr_t VLEraseFileSection(PIFilter* f, intptr_t handle, char const* section)
{
    return Send(f, kPIEraseFileSection, {handle, W(section)});
}

intptr_t VLAllocFileReq(PIFilter* f, PIFileReq* req) { return Send(f, kPIAllocFileReq, {W(req)}); }
intptr_t VLFreeFileReq(PIFilter* f, PIFileReq* req) { return Send(f, kPIFreeFileReq, {W(req)}); }
intptr_t VLOpenFileReq(PIFilter* f, PIFileReq* req) { return Send(f, kPIOpenFileReq, {W(req)}); }
intptr_t VLOpenLocalFile(PIFilter* f, char const* name, intptr_t unused) { return Send(f, kPIOpenLocalFile, {W(name), unused}); }
intptr_t VLCloseLocalFile(PIFilter* f, intptr_t table) { return Send(f, kPICloseLocalFile, {table}); }

char const* VLGetLocalString(PIFilter* f, intptr_t table, intptr_t number)
{
    return reinterpret_cast<char const*>(Send(f, kPIGetLocalString, {table, number}));
}

intptr_t VLAddDisplayDevice(PIFilter* f, void* device, intptr_t second) { return Send(f, kPIAddDisplayDevice, {W(device), second}); }
intptr_t VLEnumDisplayDevice(PIFilter* f, intptr_t index, intptr_t flags) { return Send(f, kPIEnumDisplayDevice, {index, flags}); }
intptr_t VLLockDisplayDevice(PIFilter* f, char const* name, intptr_t flags) { return Send(f, kPILockDisplayDevice, {W(name), flags}); }
intptr_t VLUnlockDisplayDevice(PIFilter* f, void* device) { return Send(f, kPIUnlockDisplayDevice, {W(device)}); }
intptr_t VLAddVideoDevice(PIFilter* f, void* device) { return Send(f, kPIAddVideoDevice, {W(device)}); }
intptr_t VLEnumVideoDevice(PIFilter* f, intptr_t index) { return Send(f, kPIEnumVideoDevice, {index}); }

intptr_t VLAllocKeys(PIFilter* f, char const* name, intptr_t argument) { return Send(f, kPIAllocKeys, {W(name), argument}); }
intptr_t VLAllocProfile(PIFilter* f, char const* name, intptr_t preset) { return Send(f, kPIAllocProfile, {W(name), preset}); }
intptr_t VLPickColor(PIFilter* f, void* result) { return Send(f, kPIPickColor, {W(result)}); }

intptr_t VLHudRedraw(PIFilter* f) { return Send(f, kPIHudCmd, {0}); }

intptr_t VLHudLine(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5)
{
    return Send(f, kPIHudCmd, {1, a1, a2, a3, a4, a5});
}

intptr_t VLHudSpline(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                     intptr_t a7)
{
    return Send(f, kPIHudCmd, {2, a1, a2, a3, a4, a5, a6, a7});
}

intptr_t VLHudText(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6)
{
    return Send(f, kPIHudCmd, {3, a1, a2, a3, a4, a5, a6});
}

intptr_t VLHudHandle(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5)
{
    return Send(f, kPIHudCmd, {4, a1, a2, a3, a4, a5});
}

intptr_t VLHudImage(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                    intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11)
{
    return Send(f, kPIHudCmd, {5, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11});
}

intptr_t VLPreviewLine(PIFilter* f, double x0, double y0, double x1, double y1, uint32_t colour)
{
    return Send(f, kPIPreviewLine,
                {VLFixedUnsigned(x0), VLFixedUnsigned(y0), VLFixedUnsigned(x1), VLFixedUnsigned(y1), intptr_t(colour)});
}

intptr_t VLPreviewHandle(PIFilter* f, double x, double y, double size, uint32_t colour)
{
    return Send(f, kPIPreviewHandle, {VLFixedUnsigned(x), VLFixedUnsigned(y), VLFixedUnsigned(size), intptr_t(colour)});
}

intptr_t VLPreviewText(PIFilter* f, double x, double y, char const* text, uint32_t colour)
{
    return Send(f, kPIPreviewText, {VLFixedUnsigned(x), VLFixedUnsigned(y), W(text), intptr_t(colour)});
}

uint32_t VLMakeRGBAPixel(PIFilter* f, intptr_t r, intptr_t g, intptr_t b, intptr_t a)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    intptr_t const values[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        unsigned const at = f ? f->channels[i] : unsigned(i);
        if (at < 4)
            bytes[at] = static_cast<unsigned char>(values[i] & 0xff);
    }
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

} // extern "C"
