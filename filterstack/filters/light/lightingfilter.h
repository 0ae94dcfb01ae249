// Lighting: the image lit by a list of coloured lights (ambient, spots
// pointing down, spots aimed at a target), each spot placed, aimed and sized
// by handles on the canvas.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/light/handlelist.h"
#include "filterstack/filters/light/lighting.h"

#include <vector>

namespace nFilterStack {

class cMetaObject;
class cParameterGroup;

namespace nFSFLightingLOCAL {
class cLArray;
}

class cFSFLighting : public cFilter {
    VELMORA_FILTER_CLASS(cFSFLighting)
public:
    explicit cFSFLighting(cStack* stack);
    ~cFSFLighting() override = default;

    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    [[nodiscard]] bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section) override;
    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    cMetaContext* InstallMeta() override;
    void MetaStop(cMetaContext* context) override;

    // The handles of one light into a handle context (none for an ambient light).
    void BuildMeta(cMetaContext* context, cParameterGroup* light);
    // Removes every handle from the context and forgets them.
    void DeleteMeta(cMetaContext* context);
    // A touched handle makes its light the current one.
    void SelectCB(cMetaObject const* handle);

    nFSFLightingLOCAL::cLArray* Lights() const { return mLights; }
    cHandleList const& Handles() const { return mHandles; }
    bool HandlesBuilt() const { return mHandles.Built(); }
    // The engine's lights from the current values.
    std::vector<cLighting> PrepareLights() const;

private:
    nFSFLightingLOCAL::cLArray* mLights = nullptr;
    cHandleList mHandles;
};

} // namespace nFilterStack
