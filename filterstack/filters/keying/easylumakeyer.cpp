/*
 * Multiplies alpha by a mask derived from the brightness of a blurred copy. Render copies the
 * source into a scratch image, blurs it there, turns the luma range into a 256-entry table and
 * starts cKeyBands, whose bands fill the mask and the destination together. The blur therefore
 * softens only the mask, never the colours of the result. DoMaskFromHSL builds a mask alone, from
 * an image as given and without a blur.
 */
#include "filterstack/filters/keying/easylumakeyer.h"

#include "blend/rowisa.h"
#include "filterstack/filters/keying/easylumakeyerpixels.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parametercolorrange.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/maskblock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFEasyLumaKeyer, "EasyChromaKeyer")

namespace {

// Over bands of rows: the source unmultiplied into the destination, the mask
// made from the blurred copy, then either the alpha keyed and the band
// premultiplied, or the key shown as an opaque grey.
class cKeyBands : public nOS::cParallelProcess {
public:
    // Keeps the pointers without owning anything, so the images, mask and table must live until
    // Apply has finished.
    cKeyBands(RGBABlock const* src, RGBABlock* dst, RGBABlock const* blurred, MaskBlock* mask,
              unsigned char const* table, bool keyView)
        : mSrc(src), mDst(dst), mBlurred(blurred), mMask(mask), mTable(table), mKeyView(keyView)
    {
    }
    void Apply() override { RunMulti(0, mDst->height - 1); }
    void Run(int first, int last) override
    {
        // One offset serves all four buffers, so they must share one width and have no gaps
        // between rows; Render checks the scratch sizes for this.
        long const offset = long(first) * mDst->width;
        int const n = (last - first + 1) * mDst->width;
        Pixel* p = mDst->pixels + offset;
        std::uint16_t* m = mMask->samples + offset;
        bool const avx2 = nRowIsa::Level() == nRowIsa::kAVX2;
        auto const work = avx2 ? nKeying::LumaKeyPixelsAVX2 : nKeying::LumaKeyPixels;
        work(mSrc->pixels + offset, mBlurred->pixels + offset, p, m, n, mTable, mKeyView);
    }
    using nOS::cParallelProcess::Run;

private:
    RGBABlock const* mSrc;
    RGBABlock* mDst;
    RGBABlock const* mBlurred;
    MaskBlock* mMask;
    unsigned char const* mTable;
    bool mKeyView;
};

} // namespace

cFSFEasyLumaKeyer::cFSFEasyLumaKeyer(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("EasyChromaKeyer"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    // The loop counter stands for eResult, eSource and eKey, so the three consecutive texts must
    // stay in the order of the enum.
    for (int v = 0; v < 3; ++v) {
        values.Append(v);
        names.Append(FilterText(42205 + v));
    }
    display = new cParameterEnum<eCKDisplay>(this, FilterText(42210), eResult, values, names,
                                             cParameter::eDisplayDefault, FilterText(42250));
    AddParameter(display);
    picker = new cParameterColorRangePicker(this, cParameter::eDisplayDefault, FilterText(42253));
    AddParameter(picker);
    luma = new cParameterColorChannelRange(this, FilterText(42233), nKeying::DefaultRange(), false,
                                           cParameter::eDisplayRangeDefault, FilterText(42255));
    AddParameter(luma);
    // Only the third channel is connected, since this filter has no hue or saturation range.
    picker->SetChannels(nullptr, nullptr, luma);
    picker->ColorSpace(cParameterColorRangePicker::eHSL);
}

void cFSFEasyLumaKeyer::ResetAllValues()
{
    cFilter::ResetAllValues();
    display->Value(eResult);
    luma->Value(nKeying::DefaultRange());
}

void cFSFEasyLumaKeyer::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    eCKDisplay const mode = display->Value();
    // The display choice counts only in a preview; any other render gives the keyed result, even
    // with source or key selected.
    if (context.preview && mode == eSource) {
        nKeying::CopySource(src, dst);
        return;
    }
    bool const keyView = context.preview && mode == eKey;
    // The scratch images must be there and of the image's size; without them the
    // image passes unchanged.
    RGBABlock* block = context.RenderBlock();
    MaskBlock* mask = context.RenderMask();
    if (!block || !mask || !mask->samples || block->width != src->width || block->height != src->height ||
        mask->width != src->width || mask->height != src->height) {
        nKeying::CopySource(src, dst);
        return;
    }
    nField::Blit(src, nField::kFrame, block, nField::kFrame, 0, 0, src->width, src->height, 0);
    // The copy is still premultiplied, so the mask sees white at half alpha as a mid grey.
    GaussianBlur(1.5, 1.5, block);
    unsigned char table[256];
    luma->Value().RenderLUT(table);
    cKeyBands bands(src, dst, block, mask, table, keyView);
    bands.Apply();
}

void DoMaskFromHSL(MaskBlock* mask, RGBABlock const* image, cColorChannelRange const* range)
{
    if (!mask || !mask->samples || !image || !range)
        return;
    // Only the total number of samples is compared, and they are written without gaps at the
    // image's width. A 4 × 2 image thus fits an 8 × 1 mask, with its second row following the
    // first.
    long const n = long(image->width) * image->height;
    if (n <= 0 || n > long(mask->width) * mask->height)
        return;
    unsigned char table[256];
    range->RenderLUT(table);
    nKeying::MaskSamples(image->pixels, mask->samples, n, table);
}

} // namespace nFilterStack
