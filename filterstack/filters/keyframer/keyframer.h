// The key framer: an image (the filter's input or another source) flown
// through 3D as a flat card with keyed position, anchor, heading, pitch,
// bank, size, jitter and perspective, warped onto the frame and optionally
// smeared along its own path. On the canvas: the card's outline, the motion
// path of its position and an orientation tripod. Its animation can also come
// from a key file (".akf").
#pragma once

#include "blend/blendingmodes.h"
#include "core/point3d.h"
#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

class cImageSource;

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterBoundedInteger;
class cParameterDouble;
class cParameterGroup;
class cParameterGroupBool;
class cParameterGroupEnum;
class cParameterImageSource;
class cParameterPoint3;
class cParameterRotationB;
class cParameterRotationH;
class cParameterRotationP;

class cFSFKeyFramer : public cFilter {
    VELMORA_FILTER_CLASS(cFSFKeyFramer)
public:
    explicit cFSFKeyFramer(cStack* stack);
    ~cFSFKeyFramer() override = default;

    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    cMetaContext* InstallMeta() override;
    void MetaDraw(cMetaContext* context) override;

    // Where the image's four corners land in a w x h frame at a time (x, y in
    // frame pixels, z the depth); the corners in the image's order (top left,
    // top right, bottom right, bottom left). aspect: the frame's pixel aspect.
    void Position(double time, cImageSource const& source, double w, double h, cPoint3D* corners, double aspect,
                  bool noise);
    // Replaces the keys of position, heading, pitch, bank, width, height,
    // noise, blur length and opacity with a key file's. False (no key changed)
    // when the file cannot be read or holds no key list.
    [[nodiscard]] bool LoadAKFFile(cWString const& path);

    cParameterGroupEnum* pages = nullptr;
    cParameterGroup* placement = nullptr;
    cParameterPoint3* position = nullptr;
    cParameterPoint3* anchor = nullptr;
    cParameterRotationH* heading = nullptr;
    cParameterRotationP* pitch = nullptr;
    cParameterRotationB* bank = nullptr;
    cParameterGroupEnum* sizeMode = nullptr; // 0 width and height, 1 size and aspect
    cParameterDouble* width = nullptr;       // percent
    cParameterDouble* height = nullptr;      // percent
    cParameterDouble* size = nullptr;        // percent
    cParameterDouble* aspect = nullptr;
    cParameterBoundedDouble* noise = nullptr; // jitter in pixels
    cParameterGroup* rendering = nullptr;
    cParameterImageSource* image = nullptr;
    cParameterEnum<eBlendingModesRGBA>* blending = nullptr;
    cParameterBoundedDouble* opacity = nullptr; // percent
    cParameterBool* tile = nullptr;
    cParameterGroupBool* motionBlur = nullptr;
    cParameterDouble* blurLength = nullptr; // percent of a frame
    cParameterBoundedInteger* steps = nullptr;
    cParameterBool* smooth = nullptr;
    cParameterBoundedDouble* distance = nullptr; // perspective viewing distance
};

} // namespace nFilterStack
