// The range of one colour channel that a keyer selects: four channels of
// doubles (softness in, tolerance in, tolerance out, softness out); the active
// flag is not keyed. And the picker, a parameter without value that only places
// the widget with which the user picks the ranges on the canvas.
#pragma once

#include "filterstack/colorchannelrange.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterColorChannelRange : public cSimpleParameter<cColorChannelRange> {
public:
    cParameterColorChannelRange(cFilter* filter, cWString const& name, cColorChannelRange const& value,
                                bool isStatic, eDisplay display, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    // Ignored while the first three channels are being written.
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cColorChannelRange ValueTime(double time) const override;

private:
    int ChannelID(int i) const { return mKeyIDs.Count() > i ? mKeyIDs[i] : 0; }
    // The four bounds as the channels give them at a time (or the current
    // position), kept in order by the range's setters.
    [[nodiscard]] cColorChannelRange Read(bool atTime, double time) const;

    bool mWriting = false;
};

class cParameterColorRangePicker : public cParameter {
public:
    enum eColorSpace : int { eRGB = 0, eYUV = 1, eHSL = 2 };

    cParameterColorRangePicker(cFilter* filter, eDisplay display, cWString const& help);

    // The ranges of channels 0, 1 and 2 of the colour space that a picked
    // colour sets (any may be null; not owned).
    void SetChannels(cParameterColorChannelRange* c0, cParameterColorChannelRange* c1,
                     cParameterColorChannelRange* c2);
    // Channel 0 to 2; null for another index.
    cParameterColorChannelRange* Channel(int i) const { return i >= 0 && i < 3 ? mChannels[i] : nullptr; }
    // 0 RGB, 1 YUV, 2 HSL; RGB at start.
    int ColorSpace() const { return mColorSpace; }
    void ColorSpace(int space) { mColorSpace = space; }

    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override {}
    void CreateKey() override {}
    void ValueKey() override {}
    void BeginRenderRange(int, int) override {}
    void RenderTime(double, double) override {}
    void EndRenderRange(int, int) override {}

private:
    cParameterColorChannelRange* mChannels[3] = {nullptr, nullptr, nullptr};
    int mColorSpace = eRGB;
};

} // namespace nFilterStack
