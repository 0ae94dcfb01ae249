// Colour parameters: one channel of four doubles (red, green, blue, alpha, 0 to
// 255), read back as a Pixel. The opaque colour stores and keys only alpha 255.
#pragma once

#include "core/pixel.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

// The shared work of the two colour classes; opaque() says whether alpha is forced.
class cParameterPixel : public cSimpleParameter<Pixel> {
public:
    // Colours have their own id counter: channel -65544 - 256 * n.
    static int ChannelID(int n) { return -65544 - 256 * n; }

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    Pixel ValueTime(double time) const override;

protected:
    cParameterPixel(cFilter* filter, cWString const& name, Pixel value, eType type, bool isStatic, int keyId,
                    eDisplay display, cWString const& help);

private:
    double ChannelAlpha() const;
};

class cParameterColor : public cParameterPixel {
public:
    cParameterColor(cFilter* filter, cWString const& name, Pixel const& value, bool isStatic, int keyId,
                    eDisplay display, cWString const& help);

    bool IsValueOK(Pixel v) const override { return nPixel::Alpha(v) == 255; }
    bool AdjustValue(Pixel& v) const override;
};

class cParameterColorAlpha : public cParameterPixel {
public:
    cParameterColorAlpha(cFilter* filter, cWString const& name, Pixel const& value, bool isStatic, int keyId,
                         eDisplay display, cWString const& help);
};

} // namespace nFilterStack
