// The plug-in side of the host dispatcher: one function per service, which
// packs its arguments into a block of words and calls the dispatcher of the
// record. Doubles go out as 16.16 words: F saturates, U wraps values from
// 32768 on into the upper half.
#pragma once

#include "pluginhost/piinterface.h"

// 16.16 conversions.
intptr_t VLFixed(double x);         // F
intptr_t VLFixedUnsigned(double x); // U

extern "C" {

// Requesters and gadgets.
intptr_t VLOpenReq(PIFilter* f, intptr_t w, intptr_t h, intptr_t x, intptr_t y, intptr_t flags, char const* title);
intptr_t VLOpenReqEx(PIFilter* f, intptr_t w, intptr_t h, intptr_t x, intptr_t y, intptr_t flags, char const* title,
                     PIMsgProc msg);
intptr_t VLOpenFilterReq(PIFilter* f, intptr_t w, intptr_t h, PIMsgProc msg, void* keys, intptr_t flags);
intptr_t VLOpenFilterReqEx(PIFilter* f, intptr_t w, intptr_t h, PIMsgProc msg, void* keys, intptr_t flags,
                           intptr_t options);
intptr_t VLCloseReq(PIFilter* f, intptr_t req);
intptr_t VLReadReqData(PIFilter* f, uint32_t* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t modulo,
                       intptr_t req);
intptr_t VLWriteReqData(PIFilter* f, uint32_t const* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h,
                        intptr_t modulo, intptr_t req);
intptr_t VLInfoReq(PIFilter* f, intptr_t req, intptr_t* x, intptr_t* y, intptr_t* w, intptr_t* h);
intptr_t VLSetReqTitle(PIFilter* f, intptr_t req, char const* title);
intptr_t VLReqToFront(PIFilter* f, intptr_t req);
intptr_t VLReqToBack(PIFilter* f, intptr_t req);
intptr_t VLMoveReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y);
intptr_t VLResizeReq(PIFilter* f, intptr_t req, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
intptr_t VLAddButtonReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                        intptr_t flags, void const* label);
intptr_t VLRemoveButtonReq(PIFilter* f, intptr_t req, intptr_t id);
intptr_t VLChangeButtonReq(PIFilter* f, intptr_t req, intptr_t id, intptr_t flags, char const* text);
intptr_t VLSetButtonInfoText(PIFilter* f, intptr_t req, intptr_t id, char const* text);
intptr_t VLTextReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, char const* text, intptr_t flags,
                   uint32_t colour, uint32_t background);
intptr_t VLRectangleReq(PIFilter* f, intptr_t req, intptr_t x0, intptr_t y0, intptr_t x1, intptr_t y1, intptr_t flags,
                        uint32_t colour);
intptr_t VLAADrawReq(PIFilter* f, intptr_t req, double x0, double y0, double x1, double y1, intptr_t width1,
                     intptr_t width2, intptr_t mode, uint32_t colour, intptr_t cx0, intptr_t cy0, intptr_t cx1,
                     intptr_t cy1);
intptr_t VLGetButtonString(PIFilter* f, intptr_t req, intptr_t id, char* buffer, intptr_t size);
intptr_t VLPutButtonString(PIFilter* f, intptr_t req, intptr_t id, char const* text);
intptr_t VLGrabCoords(PIFilter* f, intptr_t req, intptr_t on);
intptr_t VLTextReqClip(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, char const* text, intptr_t flags,
                       uint32_t colour, uint32_t background, intptr_t cx0, intptr_t cy0, intptr_t cx1, intptr_t cy1);
intptr_t VLGrabTicks(PIFilter* f, intptr_t req, intptr_t on);
intptr_t VLTextLength(PIFilter* f, intptr_t unused, char const* text, intptr_t count);
intptr_t VLPutButtonStringUnit(PIFilter* f, intptr_t req, intptr_t id, char const* unit);
intptr_t VLPutButtonImage(PIFilter* f, intptr_t req, intptr_t id, PIBlock* image, intptr_t own);
intptr_t VLAddSliderReq(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                        intptr_t flags, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6);
intptr_t VLChangeSliderReq(PIFilter* f, intptr_t req, intptr_t id, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                           intptr_t v5, intptr_t v6);
intptr_t VLChangeButtonName(PIFilter* f, intptr_t req, intptr_t id, char const* label, intptr_t placement);
intptr_t VLChangeButtonFlags(PIFilter* f, intptr_t req, intptr_t id, intptr_t flags);
intptr_t VLAddTabs(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                   intptr_t count, intptr_t selected, char const* const* labels);
intptr_t VLChangeTabs(PIFilter* f, intptr_t req, intptr_t id, intptr_t selected);
intptr_t VLGetButtonImage(PIFilter* f, intptr_t req, intptr_t id, intptr_t argument);
intptr_t VLRefreshButtonImage(PIFilter* f, intptr_t req, intptr_t id, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
intptr_t VLCompassOpen(PIFilter* f, intptr_t req, intptr_t id, double angle);
intptr_t VLCompassChange(PIFilter* f, double angle);
intptr_t VLCompassClose(PIFilter* f);
intptr_t VLAddVideoButton(PIFilter* f, intptr_t req, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t id,
                          intptr_t device, intptr_t a, intptr_t b);

// Progress, messages and questions.
intptr_t VLWorkOn(PIFilter* f, char const* title);
intptr_t VLWorkTrace(PIFilter* f, intptr_t position, intptr_t total);
intptr_t VLWorkOff(PIFilter* f);
intptr_t VLWarning(PIFilter* f, char const* text);
intptr_t VLDemand(PIFilter* f, char const* question, char const* first, char const* second);
intptr_t VLDemandInt(PIFilter* f, char const* title, int* value, intptr_t min, intptr_t max);
intptr_t VLDemandText(PIFilter* f, char const* title, char* buffer, intptr_t size);
intptr_t VLDemandDouble(PIFilter* f, char const* title, double* value, double min, double max);
intptr_t VLPopup(PIFilter* f, PIPopupItem const* items, intptr_t count, intptr_t initial);

// Runs, commands and display. VLSendCmd copies at most size bytes of the
// reply (terminator included) and answers the copied length + 1.
intptr_t VLExecute(PIFilter* f);
intptr_t VLUpdateDisplay(PIFilter* f, intptr_t x0, intptr_t y0, intptr_t x1, intptr_t y1);
intptr_t VLSendCmd(PIFilter* f, char const* line, char* reply, intptr_t size);
intptr_t VLMakeBrush(PIFilter* f, uint32_t const* pixels, intptr_t w, intptr_t h);
intptr_t VLInstallFunction(PIFilter* f, intptr_t type);
intptr_t VLCloseFunction(PIFilter* f);
intptr_t VLCreateFilterAlias(PIFilter* f, char const* name, char const* line);
intptr_t VLRunMultiThread(PIFilter* f, PIWorker worker, intptr_t first, intptr_t last, void* user);

// Layers, images and sequences.
intptr_t VLReadLayerData(PIFilter* f, uint32_t* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h, intptr_t modulo,
                         intptr_t source);
intptr_t VLWriteLayerData(PIFilter* f, uint32_t const* buffer, intptr_t x, intptr_t y, intptr_t w, intptr_t h,
                          intptr_t modulo, intptr_t refresh);
intptr_t VLMakeDisplayImage(PIFilter* f, uint32_t* buffer, intptr_t size, intptr_t frame, intptr_t flag);
intptr_t VLReadProjectImage(PIFilter* f, PIBlock* block, intptr_t project, intptr_t layer, intptr_t frame);
intptr_t VLReadImage(PIFilter* f, char const* path, uint32_t* buffer, intptr_t w, intptr_t h);
intptr_t VLGetImageID(PIFilter* f, intptr_t project, intptr_t layer, intptr_t frame, char* imageId, char* dataId);
PIImageSequence* VLOpenImageSequence(PIFilter* f, char const* path, intptr_t alphaMode);

// Pixel blocks and pixel services.
intptr_t VLPackRLE(PIFilter* f, uint32_t const* pixels, signed char* bytes, intptr_t count);
intptr_t VLUnpackRLE(PIFilter* f, signed char const* bytes, uint32_t* pixels, intptr_t count);
PIBlock* VLAllocPIBlock(PIFilter* f, intptr_t w, intptr_t h, intptr_t fast);
intptr_t VLFreePIBlock(PIFilter* f, PIBlock* block);
intptr_t VLWrapPIBlock(PIFilter* f, PIBlock* src, PIBlock* dst, double x0, double y0, double x1, double y1, double x2,
                       double y2, double x3, double y3);
intptr_t VLWrapPIBlockMode(PIFilter* f, PIBlock* src, PIBlock* dst, double x0, double y0, double x1, double y1,
                           double x2, double y2, double x3, double y3, intptr_t tile, intptr_t mode);
intptr_t VLColorBlend(PIFilter* f, uint32_t const* a, intptr_t densityA, uint32_t const* b, intptr_t densityB,
                      uint32_t* dst, intptr_t w, intptr_t h, intptr_t pitchA, intptr_t pitchB, intptr_t pitchDst);
intptr_t VLColorBlendMode(PIFilter* f, uint32_t const* base, uint32_t const* layer, uint32_t* dst, intptr_t count,
                          intptr_t mode);
intptr_t VLTextBlock(PIFilter* f, PIBlock* block, intptr_t x, intptr_t y, char const* text, uint32_t colour);
intptr_t VLBlockStretch(PIFilter* f, PIBlock* src, PIBlock* dst);
intptr_t VLBlockBlur(PIFilter* f, PIBlock* block, double rx, double ry, intptr_t border);
intptr_t VLOpenPIFont(PIFilter* f, intptr_t a, intptr_t b, intptr_t c);
intptr_t VLRGBAToYUV(PIFilter* f, uint32_t const* src, void* first, void* second, intptr_t count);
intptr_t VLYUVToRGBA(PIFilter* f, void const* luma, void const* chroma, uint32_t* dst, intptr_t count);
intptr_t VLRGBAUnmultiply(PIFilter* f, uint32_t const* src, uint32_t* dst, intptr_t count);
intptr_t VLRGBAPremultiply(PIFilter* f, uint32_t const* src, uint32_t* dst, intptr_t count);
intptr_t VLDDBlit(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                  intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11);

// Stored strings.
intptr_t VLWriteUserString(PIFilter* f, char const* section, char const* key, char const* value);
intptr_t VLReadUserString(PIFilter* f, char const* section, char const* key, char* buffer, char const* def,
                          intptr_t size);
intptr_t VLEraseUserSection(PIFilter* f, char const* section);
intptr_t VLWriteProjectString(PIFilter* f, char const* section, char const* key, char const* value);
intptr_t VLReadProjectString(PIFilter* f, char const* section, char const* key, char* buffer, char const* def,
                             intptr_t size);
intptr_t VLEraseProjectSection(PIFilter* f, char const* section);
intptr_t VLOpenStringFile(PIFilter* f, char const* path, intptr_t create);
intptr_t VLCloseStringFile(PIFilter* f, intptr_t handle, intptr_t unused);
intptr_t VLReadStringFile(PIFilter* f, intptr_t handle, char const* section, char const* key, char* buffer,
                          char const* def, intptr_t size);
intptr_t VLWriteStringFile(PIFilter* f, intptr_t handle, char const* section, char const* key, char const* value);
intptr_t VLEraseFileSection(PIFilter* f, intptr_t handle, char const* section);

// File requesters and localisation.
intptr_t VLAllocFileReq(PIFilter* f, PIFileReq* req);
intptr_t VLFreeFileReq(PIFilter* f, PIFileReq* req);
intptr_t VLOpenFileReq(PIFilter* f, PIFileReq* req);
intptr_t VLOpenLocalFile(PIFilter* f, char const* name, intptr_t unused);
intptr_t VLCloseLocalFile(PIFilter* f, intptr_t table);
char const* VLGetLocalString(PIFilter* f, intptr_t table, intptr_t number);

// Devices.
intptr_t VLAddDisplayDevice(PIFilter* f, void* device, intptr_t second);
intptr_t VLEnumDisplayDevice(PIFilter* f, intptr_t index, intptr_t flags);
intptr_t VLLockDisplayDevice(PIFilter* f, char const* name, intptr_t flags);
intptr_t VLUnlockDisplayDevice(PIFilter* f, void* device);
intptr_t VLAddVideoDevice(PIFilter* f, void* device);
intptr_t VLEnumVideoDevice(PIFilter* f, intptr_t index);

// Keys, profiles and colour picking.
intptr_t VLAllocKeys(PIFilter* f, char const* name, intptr_t argument);
intptr_t VLAllocProfile(PIFilter* f, char const* name, intptr_t preset);
intptr_t VLPickColor(PIFilter* f, void* result);

// Head-up display and previews.
intptr_t VLHudRedraw(PIFilter* f);
intptr_t VLHudLine(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5);
intptr_t VLHudSpline(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                     intptr_t a7);
intptr_t VLHudText(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6);
intptr_t VLHudHandle(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5);
intptr_t VLHudImage(PIFilter* f, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                    intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11);
intptr_t VLPreviewLine(PIFilter* f, double x0, double y0, double x1, double y1, uint32_t colour);
intptr_t VLPreviewHandle(PIFilter* f, double x, double y, double size, uint32_t colour);
intptr_t VLPreviewText(PIFilter* f, double x, double y, char const* text, uint32_t colour);

// A pixel of the given channel values laid out as the record's word 81 says.
uint32_t VLMakeRGBAPixel(PIFilter* f, intptr_t r, intptr_t g, intptr_t b, intptr_t a);

} // extern "C"
