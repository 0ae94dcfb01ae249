#include "filterstack/filters/keying/lumarange.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametergradient.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLumaRange, "LumaRange")

namespace {

// The four loops of the engine, over bands of rows.
class cLumaRangeBands : public nOS::cParallelProcess {
public:
    cLumaRangeBands(RGBABlock const* src, RGBABlock* dst, int channel, bool replace, Pixel const* table)
        : mSrc(src), mDst(dst), mChannel(channel), mReplace(replace), mTable(table)
    {
    }
    void Apply() override { RunMulti(0, mDst->height - 1); }
    void Run(int first, int last) override
    {
        long const offset = long(first) * mDst->width;
        int const n = (last - first + 1) * mDst->width;
        Pixel const* s = mSrc->pixels + offset;
        Pixel* d = mDst->pixels + offset;
        switch (mChannel) {
        case cRenderLumaRange::eLuminosity: return Loop<cRenderLumaRange::eLuminosity>(s, d, n);
        case cRenderLumaRange::eAlpha: return Loop<cRenderLumaRange::eAlpha>(s, d, n);
        case cRenderLumaRange::eRed: return Loop<cRenderLumaRange::eRed>(s, d, n);
        case cRenderLumaRange::eGreen: return Loop<cRenderLumaRange::eGreen>(s, d, n);
        default: return Loop<cRenderLumaRange::eBlue>(s, d, n);
        }
    }
    using nOS::cParallelProcess::Run;

private:
    // The index of the straight (or, for opaque pixels, stored) colour.
    template <int Channel>
    static unsigned Index(unsigned a, unsigned r, unsigned g, unsigned b)
    {
        if constexpr (Channel == cRenderLumaRange::eLuminosity)
            return cRenderLumaRange::Luminosity(r, g, b);
        else if constexpr (Channel == cRenderLumaRange::eAlpha)
            return a;
        else if constexpr (Channel == cRenderLumaRange::eRed)
            return r;
        else if constexpr (Channel == cRenderLumaRange::eGreen)
            return g;
        else
            return b;
    }

    template <int Channel>
    void Loop(Pixel const* s, Pixel* d, int n) const
    {
        if (mReplace)
            Replace<Channel>(s, d, n);
        else
            Keep<Channel>(s, d, n);
    }

    template <int Channel>
    void Keep(Pixel const* s, Pixel* d, int n) const
    {
        nKeying::cUnmultiplyTable const& u = nKeying::UnmultiplyTable();
        for (int i = 0; i < n; ++i) {
            Pixel const p = s[i];
            unsigned const a = nPixel::Alpha(p);
            if (a == 0) {
                d[i] = 0;
            } else if (a == 255) {
                d[i] = mTable[Index<Channel>(a, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p))];
            } else {
                // Colour bytes above their alpha are held at a straight 255.
                Pixel const e = mTable[Index<Channel>(a, nKeying::Straight(nPixel::Red(p), a, u),
                                                      nKeying::Straight(nPixel::Green(p), a, u),
                                                      nKeying::Straight(nPixel::Blue(p), a, u))];
                d[i] = nPixel::Make(a, nPixel::Red(e) * a / 255u, nPixel::Green(e) * a / 255u,
                                    nPixel::Blue(e) * a / 255u);
            }
        }
    }

    template <int Channel>
    void Replace(Pixel const* s, Pixel* d, int n) const
    {
        for (int i = 0; i < n; ++i) {
            Pixel const p = s[i];
            unsigned const a = nPixel::Alpha(p);
            d[i] = a == 0 ? mTable[0] : mTable[Index<Channel>(a, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p))];
        }
    }

    RGBABlock const* mSrc;
    RGBABlock* mDst;
    int mChannel;
    bool mReplace;
    Pixel const* mTable;
};

} // namespace

cFSFLumaRange::cFSFLumaRange(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("LumaRange"), true)
{
    cArray<int> values;
    cArray<cWString> names;
    int const labels[] = {42611, 42615, 42612, 42613, 42614};
    for (int v = 1; v <= 5; ++v) {
        values.Append(v);
        names.Append(FilterText(labels[v - 1]));
    }
    channel = new cParameterEnum<cRenderLumaRange::eLumaRangeChannel>(this, FilterText(42610),
                                                                      cRenderLumaRange::eLuminosity, values, names,
                                                                      cParameter::eDisplayDefault, FilterText(42650));
    AddParameter(channel);
    replace = new cParameterBool(this, FilterText(42620), false, true, 0, cParameter::eDisplayDefault,
                                 FilterText(42651));
    AddParameter(replace);
    gradient = new cParameterGradient(this, FilterText(42625), cGradient(0), true, 0, cParameter::eDisplayDefault,
                                      FilterText(42652));
    AddParameter(gradient);
}

void cFSFLumaRange::ResetAllValues()
{
    cFilter::ResetAllValues();
    channel->Value(cRenderLumaRange::eLuminosity);
    replace->Value(false);
    gradient->Value(cGradient(0));
}

void cFSFLumaRange::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    if (!nKeying::Fit(src, dst))
        return;
    Pixel table[256];
    cGradient const g = gradient->Value();
    g.SampleGradients(nullptr, table, 256);
    cRenderLumaRange(src, dst, channel->Value(), replace->Value(), table);
}

} // namespace nFilterStack

cRenderLumaRange::cRenderLumaRange(RGBABlock const* src, RGBABlock* dst, eLumaRangeChannel channel, bool replace,
                                   Pixel const* table)
{
    using namespace nFilterStack;
    if (!table || !nKeying::Fit(src, dst))
        return;
    if (channel < eLuminosity || channel > eBlue) {
        // A channel no list offers (a damaged file): the image passes unchanged.
        nKeying::CopySource(src, dst);
        return;
    }
    cLumaRangeBands bands(src, dst, channel, replace, table);
    bands.Apply();
}
