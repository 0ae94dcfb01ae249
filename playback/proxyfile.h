// The frame store of a proxy preview: reduced frames kept in fixed-size slots of
// a temporary file, converted on the way in to the store's size and pixel
// format and read back whole as a video block.
#pragma once

#include <vector>
#include "core/pixel.h"
#include "raster/blockbuffer.h"
#include "raster/field.h"
#include "raster/pivideo.h"

#include <cstdint>

struct RGBABlock;
struct HOSFile;

class cProxyFile {
public:
    cProxyFile(int width, int height, nField::eFieldOrder order, double rate, double aspect)
        : mWidth(width), mHeight(height), mFieldOrder(order), mFrameRate(rate), mAspect(aspect)
    {
    }
    virtual ~cProxyFile() = default;
    cProxyFile(cProxyFile const&) = delete;
    cProxyFile& operator=(cProxyFile const&) = delete;

    // The frame, valid until the next call of the store; null when absent or on failure.
    virtual VideoBlock* GetFrame(int frame) = 0;
    // Stores a frame; 0 when the store failed before or the image is null.
    [[nodiscard]] virtual int PutFrame(int frame, RGBABlock* image) = 0;
    // Makes the frame table cover position n.
    virtual void Size(int) {}

    int mWidth, mHeight;
    nField::eFieldOrder mFieldOrder;
    double mFrameRate;
    double mAspect;
};

class IO_ProxyField : public cProxyFile {
public:
    // 0: 32-bit pixels; 1: YUV 4:2:2; 2: YUV 4:2:2 and alpha rows.
    enum eMode { kRGBA = 0, kYUV = 1, kYUVAlpha = 2 };

    IO_ProxyField(int width, int height, nField::eFieldOrder order, double rate, double aspect);
    ~IO_ProxyField() override;

    VideoBlock* GetFrame(int frame) override;
    [[nodiscard]] int PutFrame(int frame, RGBABlock* image) override;
    void Size(int n) override;

    // Pixel format and size divisor of stores made later (1 and 1 at start).
    static eMode Mode() { return sgMode; }
    static void Mode(eMode mode) { sgMode = mode; }
    static int sgSize;

    bool Error() const { return mError; }
    std::int64_t SlotBytes() const { return mSlotBytes; }
    // The slot of a table position, or -1.
    int Slot(int position) const;
    int StoredWidth() const { return mW; }
    int StoredHeight() const { return mH; }

private:
    bool Fields() const { return mFieldOrder != nField::kNoFieldOrder; }
    bool CreateTempFile();
    void StretchField(RGBABlock* src);
    void ConvertRow(Pixel const* src, int srcW, unsigned char* dst, unsigned char* alpha);
    // The slot buffer, its bytes 128 when new; null (and the error set) when it cannot be had.
    unsigned char* Buffer();

    static eMode sgMode;

    std::vector<int> mTable;
    int mSize = 0;
    int mNextSlot = 0;
    HOSFile* mFile = nullptr;
    cBlockBuffer mBuffer; // the slots, a frame's size through the block budget
    Pixel* mRow = nullptr;
    std::int64_t mSlotBytes = 0;
    std::int64_t mBufferBytes = 0;
    int mRows = 0;
    eMode mMode;
    int mW = 0, mH = 0;
    int mRowBytes = 0, mAlphaRowBytes = 0;
    VideoBlock mBlock{};
    bool mError = false;
    std::int64_t mFileEnd = 0; // bytes written so far (the file's length)
};
