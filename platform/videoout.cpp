/*
 * Draws pictures and video into an off-screen buffer of the current mode's size and hands that
 * buffer to a sink. OpenDisplay opens the sink and makes the buffer; the drawing calls clip, write
 * and end in Flush. While playback output is open, Flush pushes at once on the calling thread;
 * otherwise it marks a frame pending for the refresh thread. mLock is held while the buffer is
 * drawn, replaced or pushed, and is recursive because these methods call one another. InitVideoOut
 * makes the devices once and CloseVideoOut deletes them.
 */
#include "platform/videoout.h"

#include "core/clock.h"
#include "core/wstring.h"
#include "platform/v4l2list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kRefreshPeriod = 0.04;

// v × 65536 saturated to 0 .. 4294967295.
std::uint64_t Fixed(double v)
{
    double f = v * 65536.0;
    // The negated test turns not a number into 0 as well. A step of 1.5 gives 98304, a step of 1.0
    // gives 65536.
    if (!(f > 0.0))
        return 0;
    if (f >= 4294967295.0)
        return 4294967295u;
    return std::uint64_t(f);
}

// In field modes 1 and 2 the block's height counts the lines of one field, so 288 gives a picture
// of 576 lines; in other modes the height is taken as it stands.
std::intptr_t PictureLines(VideoBlock const* b)
{
    return (b->fieldMode == 1 || b->fieldMode == 2) ? 2 * b->height : b->height;
}

std::vector<cVideoOut*>& Devices()
{
    static std::vector<cVideoOut*> devices;
    return devices;
}
bool sgInited = false;

} // namespace

cVideoOut::cVideoOut(cWString const& name, std::vector<cVideoOutMode> modes, std::unique_ptr<cVideoOutSink> sink)
    : cVideoOutDeviceBaseClass(name, 720, 576, 1.0), mModes(std::move(modes)), mSink(std::move(sink))
{
    // Started in the body, when the lock, flags and sink that ThreadEntry uses are already built.
    StartThread();
}

cVideoOut::~cVideoOut()
{
    // The thread must have ended before the members it uses are destroyed.
    StopASAP();
    Join();
    CloseDisplay();
}

// The width of the buffer, not of the selected mode: 0 until a display has been opened, and
// unchanged by a mode selected while the display is closed.
int cVideoOut::ModeWidth() const
{
    return mBufferWidth;
}

int cVideoOut::ModeHeight() const
{
    return mBufferHeight;
}

// The size arguments are ignored; the current mode decides. An open display is closed first, so
// after a failure it stays closed.
int cVideoOut::OpenDisplay(int, int)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    CloseDisplay();
    if (mCurrentMode < 0 || mCurrentMode >= int(mModes.size()) || !mSink)
        return 0;
    cVideoOutMode const& m = mModes[std::size_t(mCurrentMode)];
    if (m.width < 1 || m.height < 1)
        return 0;
    // A refresh of 1638400 means 25.0 pictures a second; a mode that states none is opened at 25.
    double rate = m.refresh > 0 ? m.refresh / 65536.0 : 25.0;
    if (!mSink->Open(m.width, m.height, rate))
        return 0;
    if (mBufferWidth != m.width || mBufferHeight != m.height || mBuffer.Empty()) {
        // The old buffer is released before the new one is requested, so the two do not count
        // against the block budget together.
        mBuffer = cBlockBuffer();
        mBuffer = cBlockBuffer::Of<Pixel>(std::size_t(m.width) * std::size_t(m.height), true);
        mBufferWidth = mBuffer.Empty() ? 0 : m.width;
        mBufferHeight = mBuffer.Empty() ? 0 : m.height;
        if (mBuffer.Empty()) {
            mSink->Close();
            return 0;
        }
    }
    mDisplayOpen = true;
    return 1;
}

// The buffer is kept, so drawing calls still work on it; Push does nothing until the display is
// open again.
int cVideoOut::CloseDisplay()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (mDisplayOpen) {
        mSink->Close();
        mDisplayOpen = false;
    }
    return 0;
}

void cVideoOut::Push()
{
    if (mDisplayOpen && !mBuffer.Empty())
        mSink->Put(mBuffer.As<Pixel>());
}

// The last step of a drawing call, with mLock held. Several draws between two rounds of the thread
// set the same flag and cost one push.
void cVideoOut::Flush()
{
    if (mOutputOpen)
        Push();
    else
        mFramePending = true;
}

int cVideoOut::WritePIBlock(PIBlock const* block, int srcX, int srcY, int dstX, int dstY, int width, int height,
                            unsigned long)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (!block || !block->pixels || mBuffer.Empty())
        return 0;
    // Clipping one side moves the other: dstX -10, srcX 0 and width 100 become dstX 0, srcX 10 and
    // width 90.
    if (dstX < 0) {
        srcX -= dstX;
        width += dstX;
        dstX = 0;
    }
    if (dstY < 0) {
        srcY -= dstY;
        height += dstY;
        dstY = 0;
    }
    // Never read outside the block.
    if (srcX < 0) {
        dstX -= srcX;
        width += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        dstY -= srcY;
        height += srcY;
        srcY = 0;
    }
    width = std::min({width, ModeWidth() - dstX, int(block->width) - srcX});
    height = std::min({height, ModeHeight() - dstY, int(block->height) - srcY});
    if (width < 1 || height < 1)
        return 0;
    // Rows are copied singly because the two strides differ: the buffer's is its own width, the
    // block's is the block's width.
    for (int r = 0; r < height; ++r)
        std::memcpy(mBuffer.As<Pixel>() + std::size_t(dstY + r) * std::size_t(mBufferWidth) + std::size_t(dstX),
                    block->pixels + std::size_t(srcY + r) * std::size_t(block->width) + std::size_t(srcX),
                    std::size_t(width) * sizeof(Pixel));
    Flush();
    return 1;
}

int cVideoOut::RectFill(int x, int y, int width, int height, unsigned long, unsigned long value2)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (mBuffer.Empty())
        return 0;
    // Fills cover whole pairs of pixels that start at an even column: x 3 with width 2 becomes x 2
    // with width 4. This comes before clipping, so a negative x is paired the same way. The colour
    // is value2.
    if (x & 1) {
        --x;
        ++width;
    }
    if (width & 1)
        ++width;
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, ModeWidth() - x);
    height = std::min(height, ModeHeight() - y);
    if (width < 1 || height < 1)
        return 0;
    for (int r = 0; r < height; ++r) {
        Pixel* row = mBuffer.As<Pixel>() + std::size_t(y + r) * std::size_t(mBufferWidth) + std::size_t(x);
        std::fill(row, row + width, Pixel(value2));
    }
    Flush();
    return 1;
}

int cVideoOut::WritePixel(int x, int y, unsigned long value1, unsigned long value2)
{
    return RectFill(x, y, 1, 1, value1, value2);
}

int cVideoOut::Clear(unsigned long value)
{
    return RectFill(0, 0, ModeWidth(), ModeHeight(), value, 0);
}

int cVideoOut::Cmd(char const*, char*)
{
    return 0;
}

int cVideoOut::WriteVideoBlock(VideoBlock const* block, int srcX, int srcY, int dstX, int dstY, int width,
                               int height)
{
    return StretchVideoBlock(block, srcX, srcY, dstX, dstY, width, height, 1.0, 1.0);
}

int cVideoOut::StretchVideoBlock(VideoBlock const* block, double srcX, double srcY, int dstX, int dstY, int width,
                                 int height, double stepX, double stepY)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (!block || mBuffer.Empty())
        return 0;
    // The step scales the skipped part: dstX -10 with stepX 2.0 moves srcX on by 20 and takes 10
    // off the width.
    if (dstX < 0) {
        srcX += -dstX * stepX;
        width += dstX;
        dstX = 0;
    }
    if (dstY < 0) {
        srcY += -dstY * stepY;
        height += dstY;
        dstY = 0;
    }
    width = std::min(width, ModeWidth() - dstX);
    height = std::min(height, ModeHeight() - dstY);
    if (width < 1 || height < 1)
        return 0;
    std::intptr_t const lines = PictureLines(block);
    std::intptr_t const blockWidth = block->width;
    if (block->pixelFormat == 0 && lines > 0 && blockWidth > 0) {
        std::uint64_t const s = Fixed(stepX);
        std::uint64_t const u = srcX > 0 ? Fixed(srcX) : 0;
        // Destination pixels whose source column lies inside the block's rows.
        std::uint64_t const limit = std::uint64_t(blockWidth) << 16;
        // A block 4 wide with u 0 and a step of 0.5 (s 32768) gives 262143 / 32768 + 1 = 8 pixels;
        // the rest of the row keeps its old content. With s 0 the source column does not move, so
        // no limit is needed.
        int n = width;
        if (u >= limit)
            n = 0;
        else if (s > 0)
            n = int(std::min<std::uint64_t>(std::uint64_t(width), (limit - 1 - u) / s + 1));
        bool const pal = ModeHeight() == 576;
        double y = srcY;
        // y advances for skipped rows too, so a negative srcY leaves the first rows untouched and
        // the later ones still line up.
        for (int d = dstY; d < dstY + height && y < double(lines); ++d, y += stepY) {
            if (y < 0)
                continue;
            std::intptr_t const line = std::min<std::intptr_t>(lines - 1, std::intptr_t(y));
            std::uint8_t const* base = nullptr;
            std::intptr_t row = line / 2;
            switch (block->fieldMode) {
            case 0:
                base = block->frame;
                row = line;
                break;
            case 1:
                base = block->field1;
                break;
            case 2:
                base = block->field2;
                break;
            default:
                // The field follows the parity of the buffer line, not of the source line: in a
                // buffer 576 high odd lines come from field2, in other heights even lines do.
                base = ((d & 1) == (pal ? 1 : 0)) ? block->field2 : block->field1;
                break;
            }
            if (!base)
                continue;
            auto const* src = reinterpret_cast<Pixel const*>(base + row * block->rowBytes);
            Pixel* dst = mBuffer.As<Pixel>() + std::size_t(d) * std::size_t(mBufferWidth) + std::size_t(dstX);
            if (s == 65536)
                std::memcpy(dst, src + (u >> 16), std::size_t(n) * sizeof(Pixel));
            else
                for (int i = 0; i < n; ++i)
                    dst[i] = src[(u + std::uint64_t(i) * s) >> 16];
        }
    }
    Flush();
    return 1;
}

// The thread is joined before mLock is taken, because it may itself be waiting for that lock;
// joining with it held would hang. From here on drawing calls push on the caller's thread.
int cVideoOut::OpenOutput()
{
    StopASAP();
    Join();
    std::lock_guard<std::recursive_mutex> hold(mLock);
    mOutputOpen = true;
    return 1;
}

int cVideoOut::CloseOutput()
{
    {
        std::lock_guard<std::recursive_mutex> hold(mLock);
        mOutputOpen = false;
    }
    // Started after mOutputOpen is cleared, so that the frames marked pending from then on have a
    // thread to push them.
    StartThread();
    return 1;
}

double cVideoOut::OutputVideoBlock(VideoBlock const* block, int width, int height)
{
    if (!block || width < 1 || height < 1)
        return 0.0;
    // Centred on even positions: 702 in 720 gives 9, lowered to 8. A picture larger than the
    // buffer gets a negative position, which StretchVideoBlock clips.
    int const x = ((ModeWidth() - width) / 2) & ~1;
    int const y = ((ModeHeight() - height) / 2) & ~1;
    int const done = StretchVideoBlock(block, 0.0, 0.0, x, y, width, height, double(block->width) / width,
                                       double(PictureLines(block)) / height);
    return done ? 0.04 : 0.0;
}

bool cVideoOut::BestVideoMode(VideoInfo* info)
{
    return EnumVideoMode(0, info);
}

bool cVideoOut::EnumVideoMode(int index, VideoInfo* info)
{
    if (!info || index < 0 || index >= int(mModes.size()))
        return false;
    cVideoOutMode const& m = mModes[std::size_t(index)];
    std::memset(info, 0, sizeof *info);
    // The record was zeroed, so copying at most one less than its size keeps the name terminated.
    std::strncpy(info->name, m.name.c_str(), kVideoInfoNameSize - 1);
    info->width = m.width;
    info->height = m.height;
    info->bytesPerPixel = 4;
    info->pixelFormat = 0;
    info->aspect = double(float(5.0 / 6.0));
    info->frameRate = m.refresh / 65536.0;
    if (m.width == 720 && m.height == 576)
        info->aspect = 1.067;
    else if (m.width == 720 && (m.height == 486 || m.height == 480))
        info->aspect = 0.9;
    return true;
}

void cVideoOut::SetCurrentVideoMode(int index)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (index < 0 || index >= int(mModes.size()))
        return;
    mCurrentMode = index;
    cVideoOutMode const& m = mModes[std::size_t(index)];
    Width(m.width);
    Height(m.height);
    if (m.width == 720 && m.height == 576)
        AspectRatio(1.0 / 1.067);
    else if (m.width == 720 && (m.height == 486 || m.height == 480))
        AspectRatio(1.0 / 0.9);
    // An open display is reopened so that the sink and buffer take the new size; a closed one
    // takes it at its next OpenDisplay.
    if (mDisplayOpen)
        OpenDisplay(m.width, m.height);
}

void* cVideoOut::ThreadEntry()
{
    while (!NeedStopASAP()) {
        double const t0 = nOS::CurrentTime();
        // The flag is cleared before the push: a draw that comes later sets it again and gets its
        // own push. Clearing it afterwards could lose that draw.
        if (mFramePending.exchange(false)) {
            std::lock_guard<std::recursive_mutex> hold(mLock);
            Push();
        }
        // A push of 0.015 s leaves 0.025 s to sleep; one longer than the period leaves none.
        double wait = kRefreshPeriod - (nOS::CurrentTime() - t0);
        nOS::SleepSeconds(std::clamp(wait, 0.0, kRefreshPeriod));
    }
    return nullptr;
}

namespace {

// The modes a V4L2 output is offered in; the device takes the size it is opened with.
std::vector<cVideoOutMode> StandardModes()
{
    return {
        {720, 576, 72, 72, 25 << 16, 0, "PAL 720x576"},
        {720, 480, 72, 72, int(29.97 * 65536), 0, "NTSC 720x480"},
        {1280, 720, 72, 72, 50 << 16, 0, "HD 1280x720"},
        {1920, 1080, 72, 72, 25 << 16, 0, "HD 1920x1080"},
    };
}

} // namespace

void InitVideoOut()
{
    if (sgInited)
        return;
    sgInited = true;
    for (cV4L2Entry const& e : ListV4L2Devices(true)) {
        auto* device = new cVideoOut(cWString(e.name.c_str(), cWString::eUTF8), StandardModes(), NewV4L2Sink(e.path));
        Devices().push_back(device);
    }
}

void CloseVideoOut()
{
    if (!sgInited)
        return;
    // Each destructor joins its thread and closes its sink, so pointers taken from VideoOutDevices
    // are invalid after this.
    for (cVideoOut* d : Devices())
        delete d;
    Devices().clear();
    sgInited = false;
}

std::vector<cVideoOut*> const& VideoOutDevices()
{
    return Devices();
}
