// Pixel blocks in which display windows and playback keep images ready for
// the screen. On this platform every block holds an RGBABlock.
#pragma once

#include <cstdint>

struct RGBABlock;
struct VideoBlock;
struct cPoint2D;

class cOSPixelBlock {
public:
    // 0 an RGBA block; 1 a screen buffer in a video pixel format (asked for by
    // video modes of the YUV formats; made as an RGBA block here).
    enum ePixelType : std::int32_t { kRGBA = 0, kScreenBuffer = 1 };

    // A block of the type; one of type 0 when that type holds no pixels; null
    // when no pixels can be had.
    static cOSPixelBlock* New(int w, int h, ePixelType type);

    virtual ~cOSPixelBlock() = default;

    // The whole source into the whole block (plain copy at the same size, else resampled).
    virtual void Copy(RGBABlock const* src) = 0;
    // A video frame converted into the block.
    virtual void Copy(VideoBlock const* src) = 0;
    // The source block's rectangle stretched (nearest pixel) into the block's rectangle.
    virtual void Blit(cOSPixelBlock const* src, double sx, double sy, double sw, double sh, int dx, int dy, int dw,
                      int dh) = 0;
    // Clipped copy.
    virtual void Blit(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h) = 0;
    // b laid over a into the block.
    virtual void Blit(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy, int w,
                      int h) = 0;
    // The source's image warped in perspective onto the quadrilateral p0-p3.
    virtual void Blit(cOSPixelBlock const* src, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                      cPoint2D const& p3) = 0;
    // Clipped premultiplied over.
    virtual void Blend(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h) = 0;
    // a laid over the block, then b.
    virtual void Blend(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy,
                       int w, int h) = 0;
    // The block's rectangle resampled into dst's rectangle; answers 1.
    virtual int BlitToBlock(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh,
                            RGBABlock* dst) const = 0;
    // The block's rectangle to the main window, stretched when the sizes differ; answers 1.
    virtual int BlitToScreen(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh) const = 0;

    std::int32_t width = 0;
    std::int32_t height = 0;
    ePixelType type = kRGBA;
};

class cMacOSXPixelBlock : public cOSPixelBlock {
public:
    cMacOSXPixelBlock(int w, int h, ePixelType type);
    // An RGBA block over the given block record, which it takes and frees; a record over
    // another's buffer (RGBABlock's buffer constructor) makes a view of that buffer.
    explicit cMacOSXPixelBlock(RGBABlock* block);
    ~cMacOSXPixelBlock() override;
    cMacOSXPixelBlock(cMacOSXPixelBlock const&) = delete;
    cMacOSXPixelBlock& operator=(cMacOSXPixelBlock const&) = delete;

    void Copy(RGBABlock const* src) override;
    void Copy(VideoBlock const* src) override;
    void Blit(cOSPixelBlock const* src, double sx, double sy, double sw, double sh, int dx, int dy, int dw,
              int dh) override;
    void Blit(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h) override;
    void Blit(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy, int w,
              int h) override;
    void Blit(cOSPixelBlock const* src, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
              cPoint2D const& p3) override;
    void Blend(RGBABlock const* src, int sx, int sy, int dx, int dy, int w, int h) override;
    void Blend(RGBABlock const* a, int ax, int ay, RGBABlock const* b, int bx, int by, int dx, int dy, int w,
               int h) override;
    int BlitToBlock(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh,
                    RGBABlock* dst) const override;
    int BlitToScreen(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh) const override;

    // The pixels (null when the block holds none).
    RGBABlock* Block() const { return mBlock; }

private:
    std::int32_t mScreenBuffer = 0; // never set: this platform makes no screen buffers
    std::int32_t mReserved = 0;
    void* mScreenPixMap = nullptr;
    RGBABlock* mBlock = nullptr;
};
