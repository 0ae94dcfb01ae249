// Parameters holding a second image's source and a sequence of sprite images.
// The choice is not animated: the image source has one channel only so that
// keys can be placed on it, and it tells its value the frame being rendered;
// the sequence source is always static.
#pragma once

#include "filterstack/imagesource.h"
#include "filterstack/sequencesource.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterImageSource : public cSimpleParameter<cImageSource> {
public:
    cParameterImageSource(cFilter* filter, cWString const& name, cImageSource const& value, bool isStatic, int keyId,
                          eDisplay display, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int> ids) override;
    void KeysChanged() override;
    // Keys come only from the key list's own operations.
    void CreateKey() override {}
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    // The chosen source at time t.
    cImageSource ValueTime(double time) const override;
};

class cParameterSequenceSource : public cSimpleParameter<cSequenceSource> {
public:
    cParameterSequenceSource(cFilter* filter, cWString const& name, cSequenceSource const& value, eDisplay display,
                             cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void CreateKey() override {}
    void ValueKey() override;
    void RenderTime(double, double) override {}
};

} // namespace nFilterStack
