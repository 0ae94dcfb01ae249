/*
 * Answers the requests a plug-in filter makes to the host. Each request is a code and a block of
 * machine words whose meaning depends on the code: numbers, or pointers into the plug-in's memory.
 * VLPICallBack first turns away what may not run now, then serves the codes without a block, then
 * those that need one; small requests are answered in place and larger groups go to their own
 * handlers. A counter in the filter's info, raised while its worker threads run, decides which
 * codes are let through.
 */
#include "pluginhost/dispatcher.h"

#include "core/runmultiproc.h"
#include "core/warn.h"
#include "platform/videoinputs.h"
#include "playback/moduleprocs.h"
#include "pluginhost/filteralias.h"
#include "pluginhost/filterrun.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/hudcommands.h"
#include "pluginhost/metaplugin.h"
#include "pluginhost/pifilterinfo.h"
#include "pluginhost/pikeys.h"
#include "pluginhost/piprofile.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxmsg.h"
#include "project/displaydevices.h"
#include "project/displaypreview.h"
#include "project/multiproject.h"
#include "raster/blocklimits.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "requester/numberrequest.h"
#include "requester/textrequest.h"
#include "requester/workgauge.h"
#include "tools/custombrush/brushimage.h"

#include <algorithm>
#include <cstring>

// While this is nonzero, UpdateDisplay ignores requests from plug-ins.
int PIFilterRunning = 0;

namespace {

// Reads a block word as a pointer. Nothing checks that T fits the code, and a zero word becomes a
// null pointer, which callers test where they need one.
template <class T> T* Ptr(intptr_t word)
{
    return reinterpret_cast<T*>(word);
}

char const* Text(intptr_t word)
{
    return reinterpret_cast<char const*>(word);
}

// Keeps only what fits an int; where words have 64 bits the upper half is lost.
int Int(intptr_t word)
{
    return int(word);
}

// Codes a worker thread of code 968 may call.
bool ThreadSafe(uintptr_t code)
{
    return code == kPIPackRLE || code == kPIUnpackRLE || code == kPIBlockCmd || code == kPIPixelCmd ||
           code == kPIDDBlit || code == kPIHudCmd;
}

// Code 139: runs one script command line; copies at most word 2 bytes of the
// reply (terminator included) and answers the copied length + 1.
intptr_t SendCmd(PIFilter* filter, intptr_t* block)
{
    // Without a line nothing runs and the answer is 0. Without a usable reply buffer the command
    // still runs, and the answer is 0 too.
    char const* line = Text(block[0]);
    if (!line)
        return 0;
    // The inner scope destroys the message before the filter's info is filled again below.
    intptr_t result = 0;
    {
        RexxMsg msg;
        msg.line = line;
        GereRexxMsg(&msg);
        char* reply = Ptr<char>(block[1]);
        intptr_t const size = block[2];
        if (reply && size > 0) {
            // One byte is kept for the terminator, so a buffer of 8 takes at most 7 bytes of text.
            std::size_t n = std::min<std::size_t>(std::size_t(msg.reply.Length()), std::size_t(size - 1));
            // Moves the cut back so that it does not split a UTF-8 character: bytes of the form
            // 10xxxxxx continue one. Take "ab" and a two-byte letter, 4 bytes, with a buffer of 4:
            // n starts at 3, byte 3 is a continuation, n drops to 2, and "ab" is copied with
            // answer 3. A reply that fits whole skips the loop.
            while (n > 0 && n < std::size_t(msg.reply.Length()) &&
                   (static_cast<unsigned char>(msg.reply.Text()[n]) & 0xc0) == 0x80)
                --n;
            std::memcpy(reply, msg.reply.Text(), n);
            reply[n] = 0;
            // The added 1 makes an empty reply answer 1, distinct from the 0 of no reply.
            result = intptr_t(n) + 1;
        }
    }
    // The command may have changed what the info describes, so it is filled again before the
    // plug-in goes on.
    FillCurrentPIInfo(InfoOf(filter));
    return result;
}

intptr_t RunMultiThread(PIFilter* filter, intptr_t* block)
{
    auto worker = reinterpret_cast<PIWorker>(block[0]);
    if (!worker)
        return 0;
    PIFilterInfo* info = InfoOf(filter);
    // Raised before the workers start, so that their calls back into VLPICallBack meet the thread
    // test, and lowered once RunMultiProc has returned. A way out between the two would leave most
    // codes shut for this filter.
    ++info->multithread;
    int const r = RunMultiProc(worker, Int(block[1]), Int(block[2]), Ptr<void>(block[3]));
    --info->multithread;
    return r;
}

intptr_t UpdateDisplay(intptr_t* block)
{
    if (PIFilterRunning)
        return 0;
    PICallbacks_UpdateDisplay(Int(block[0]), Int(block[1]), Int(block[2]), Int(block[3]));
    return 0;
}

intptr_t MakeBrush(intptr_t* block)
{
    auto const* pixels = Ptr<Pixel const>(block[0]);
    int const w = Int(block[1]), h = Int(block[2]);
    // Sizes below 1 must stop here: a negative one would turn into a huge count in the copy below.
    if (!pixels || w < 1 || h < 1)
        return 0;
    RGBABlock* brush = AllocOutsideBlock(w, h);
    if (!brush)
        return 0;
    // The source must hold w * h pixels with no padding between rows. Widening before the
    // multiplication matters: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
    std::memcpy(brush->pixels, pixels, std::size_t(w) * std::size_t(h) * sizeof(Pixel));
    Custombrush16FromBlock(nHost::Page().context, brush);
    return 1;
}

} // namespace

intptr_t VLPICallBack(PIFilter* filter, uintptr_t code, intptr_t* block)
{
    if (!filter)
        return 0;
    // While this filter's workers run, other codes answer 0 and do nothing. That includes the code
    // that starts workers, so a worker cannot start more of them. The filter must be tested for
    // null first, since its info is read here.
    if (!ThreadSafe(code) && InfoOf(filter)->multithread > 0)
        return 0;
    // Codes that take no block.
    switch (code) {
    case kPIWorkOff:
        WorkOff();
        return 0;
    case kPIOpenFont:
        return 0;
    case kPIDDBlit:
        return 1;
    case kPIExecute:
        return GereCB_Execute(filter);
    case kPICloseFunction:
        CloseMetaPlugIn(InfoOf(filter));
        return 0;
    default:
        break;
    }
    // From here on each case may read its block words without testing the block itself.
    if (!block)
        return 0;
    switch (code) {
    case kPIWorkOn:
        WorkOn(Text(block[0]));
        return 0;
    case kPIWorkTrace: {
        // The progress is always passed on first; the user stop is asked only when TraceWork did
        // not report one. Either gives 1.
        int const stop = TraceWork(Int(block[0]), Int(block[1]));
        return stop || UserStop() ? 1 : 0;
    }
    case kPIWarning:
        if (Text(block[0]))
            HWarn(Text(block[0]));
        return 0;
    case kPIDemand:
        // A missing question answers 0, the same as a refusal.
        return Text(block[0]) && HDemande(Text(block[0]), Text(block[1]), Text(block[2])) ? 1 : 0;
    case kPIDemandInt:
        if (!Ptr<int>(block[1]))
            return 0;
        return HIntRequest(Text(block[0]), Ptr<int>(block[1]), Int(block[2]), Int(block[3]));
    case kPIDemandDouble: {
        double* value = Ptr<double>(block[1]);
        // The limits come by address because a block word is an integer and cannot carry a double
        // as such.
        double const* lo = Ptr<double const>(block[2]);
        double const* hi = Ptr<double const>(block[3]);
        if (!value || !lo || !hi)
            return 0;
        return HDoubleRequest(Text(block[0]), value, *lo, *hi);
    }
    case kPIDemandText: {
        char* buffer = Ptr<char>(block[1]);
        int const size = Int(block[2]);
        if (!buffer || size <= 0)
            return 0;
        // Here a result of 0 becomes 1 and any other becomes 0, while the two number requests hand
        // their result on unchanged.
        return HTextRequest(Text(block[0]), buffer, size) == 0 ? 1 : 0;
    }
    case kPIUpdateDisplay:
        return UpdateDisplay(block);
    case kPISendCmd:
        return SendCmd(filter, block);
    case kPICreateFilterAlias:
        return GereCB_CreateAlias(filter, block);
    case kPIReadLayerData:
        return GereCB_ReadLayerData(filter, block);
    case kPIWriteLayerData:
        return GereCB_WriteLayerData(filter, block);
    case kPIMakeBrush:
        return MakeBrush(block);
    case kPIAddDisplayDevice:
        return InstallDisplayDevice(Ptr<PIDisplay>(block[0]));
    case kPIEnumDisplayDevice:
        // The sign is tested on the full word, before Int narrows it.
        if (block[0] < 0)
            return 0;
        return reinterpret_cast<intptr_t>(EnumDisplayDevice(Int(block[0]), static_cast<unsigned long>(block[1])));
    case kPILockDisplayDevice:
        return reinterpret_cast<intptr_t>(LockDisplayDevice(Text(block[0]), static_cast<unsigned long>(block[1])));
    case kPIUnlockDisplayDevice:
        if (Ptr<PIDisplay>(block[0]))
            UnlockDisplayDevice(Ptr<PIDisplay>(block[0]));
        return 0;
    case kPIAddVideoDevice:
        AddVideoDevice(Ptr<VideoDevice>(block[0]));
        return 0;
    case kPIEnumVideoDevice:
        return reinterpret_cast<intptr_t>(EnumVideoDevice(Int(block[0])));
    case kPIPreviewLine:
        // Coordinates are converted by PIFixedValue. The last word goes through uint32_t so that a
        // negative one is not sign-extended where unsigned long has 64 bits: -1 arrives as
        // 4294967295.
        MultiProject_PreviewLine(PIFixedValue(block[0]), PIFixedValue(block[1]), PIFixedValue(block[2]),
                                 PIFixedValue(block[3]), static_cast<unsigned long>(uint32_t(block[4])));
        return 0;
    case kPIPreviewHandle:
        MultiProject_PreviewHandle(PIFixedValue(block[0]), PIFixedValue(block[1]), PIFixedValue(block[2]),
                                   static_cast<unsigned long>(uint32_t(block[3])));
        return 0;
    case kPIPreviewText:
        if (!Text(block[2]))
            return 0;
        MultiProject_PreviewText(PIFixedValue(block[0]), PIFixedValue(block[1]), Text(block[2]),
                                 static_cast<unsigned long>(uint32_t(block[3])));
        return 0;
    case kPIPackRLE:
        return GereCB_PackRLE(block);
    case kPIUnpackRLE:
        return GereCB_UnpackRLE(block);
    case kPIRunMultiThread:
        return RunMultiThread(filter, block);
    case kPIAllocKeys:
        return reinterpret_cast<intptr_t>(GereCB_Alloc_Keys(filter, block));
    case kPIInstallFunction:
        InstallMetaPlugIn(InfoOf(filter), block[0]);
        return 0;
    case kPIHudCmd:
        return GereCB_HudCMD(filter, block);
    case kPIPickColor:
        return GereCB_PickColor(filter, block);
    case kPIAllocProfile:
        return reinterpret_cast<intptr_t>(GereCB_AllocProfile(filter, block));
    // One handler serves all the string codes, so the code goes along to tell it which was asked.
    case kPIWriteUserString:
    case kPIReadUserString:
    case kPIEraseUserSection:
    case kPIWriteProjectString:
    case kPIReadProjectString:
    case kPIEraseProjectSection:
    case kPIOpenStringFile:
    case kPICloseStringFile:
    case kPIReadStringFile:
    case kPIWriteStringFile:
    case kPIEraseFileSection:
        return GereCB_Strings(filter, code, block);
    case kPIOpenReq:
    case kPICloseReq:
    case kPIReqCmd:
    case kPIReadReqData:
    case kPIWriteReqData:
    case kPIOpenReqEx:
    case kPIOpenFilterReq:
    case kPIPopup:
        return GereCB_Requesters(filter, code, block);
    // The block and pixel commands in this group are open to worker threads, so GereCB_Images can
    // be entered by several threads at once for those two codes.
    case kPIColorBlend:
    case kPIColorBlendMode:
    case kPIMakeDisplayImage:
    case kPIReadProjectImage:
    case kPIReadImage:
    case kPIAllocBlock:
    case kPIFreeBlock:
    case kPIAllocFileReq:
    case kPIFreeFileReq:
    case kPIOpenFileReq:
    case kPIWrapBlock:
    case kPIOpenLocalFile:
    case kPICloseLocalFile:
    case kPIGetLocalString:
    case kPITextBlock:
    case kPIBlockCmd:
    case kPIPixelCmd:
    case kPIOpenImageSequence:
    case kPIGetImageID:
        return GereCB_Images(filter, code, block);
    default:
        // Devices are not served yet.
        return 0;
    }
}
