// LensFlare: a lens flare painted over the image: a light and a lens point
// dragged on the canvas, a radius and intensity, an optional obscuration
// layer, a bladed lens, a draw order and a list of glow, streak and picture
// elements slid along the flare line.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/light/handlelist.h"
#include "filterstack/filters/light/renderlensflare.h"

#include <memory>

namespace nFilterStack {

class cMetaObject;
class cParameterAngle;
class cParameterBoundedDouble;
class cParameterBoundedInteger;
class cParameterGroup;
class cParameterGroupBool;
class cParameterGroupEnum;
class cParameterImageSource;
class cParameterPoint2;
template <class T>
class cParameterEnum;

namespace nFSFLensFlareLOCAL {
class cLFArray;
}

class cFSFLensFlare : public cFilter {
    VELMORA_FILTER_CLASS(cFSFLensFlare)
public:
    explicit cFSFLensFlare(cStack* stack);
    ~cFSFLensFlare() override = default;

    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    [[nodiscard]] bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section) override;
    void ResetAllValues() override;
    void ResetParameter(cParameter*) override {}
    cMetaContext* InstallMeta() override;
    void MetaStop(cMetaContext* context) override;
    void MetaDraw(cMetaContext* context) override;

    // A renderer of the current values; src feeds the obscuration layer.
    std::unique_ptr<cRenderLensFlare> BuildRenderer(RGBABlock const* src, cRenderContext const& context) const;

    // The light, lens point and radius handles and one per element (once per context).
    void BuildAllMeta(cMetaContext* context);
    // The handle of one element.
    void BuildMeta(cMetaContext* context, cParameterGroup* element);
    void DeleteMeta(cMetaContext* context);
    // A touched element handle makes its element the current one.
    void SelectCB(cMetaObject const* handle);

    cHandleList const& Handles() const { return mHandles; }

    cParameterPoint2* light = nullptr;
    cParameterPoint2* lens = nullptr;
    cParameterBoundedDouble* radius = nullptr;
    cParameterBoundedDouble* intensity = nullptr;
    cParameterGroupBool* obscuration = nullptr;
    cParameterEnum<cRenderLensFlare::eRenderMode>* obscurationMode = nullptr;
    cParameterBoundedDouble* obscurationRadius = nullptr;
    cParameterImageSource* obscurationLayer = nullptr;
    cParameterGroupEnum* lensShape = nullptr;
    cParameterBoundedInteger* lensBlades = nullptr;
    cParameterBoundedDouble* lensRoundness = nullptr;
    cParameterAngle* lensRotation = nullptr;
    cParameterEnum<cRenderLensFlare::eRenderOrder>* order = nullptr;
    nFSFLensFlareLOCAL::cLFArray* elements = nullptr;

private:
    cHandleList mHandles;
};

} // namespace nFilterStack
