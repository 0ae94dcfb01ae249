// Particles: a particle system drawn over each frame. A world page (overlay
// switch, seed, gravity, wind, an obstacle image) and a page of emitters, each
// with its own particle types. A render range builds one engine from the
// parameters and steps it frame by frame (field by field when interlaced).
#pragma once

#include "filterstack/filterclass.h"

#include <memory>
#include <vector>

namespace nFilterStack {

class cMetaObject;
class cOverlaySimulation;
class cParameter;
class cParameterAngle;
class cParameterBool;
class cParameterDouble;
class cParameterGroup;
class cParameterGroupBool;
class cParameterGroupEnum;
class cParameterImageSource;
class cParameterInteger;
class cParameterPreviewPanel;
class cParticlesBrowser;
class cRenderParticle;

namespace nFSFEmittersLOCAL {
class cEM_Array;
}

class cFSFParticles : public cFilter {
    VELMORA_FILTER_CLASS(cFSFParticles)
public:
    explicit cFSFParticles(cStack* stack);
    // The same world, emitters and particle types with their keys; a detached
    // copy belongs to no stack and calls none back.
    cFSFParticles(cFSFParticles const& source, bool detached);
    ~cFSFParticles() override;

    [[nodiscard]] bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section) override;
    // No emitters, the world page as a new filter has it.
    void ResetAllValues() override;
    bool IsInPlace() const override { return true; }
    void BeginRenderRange(int first, int last) override;
    void EndRenderRange(int first, int last) override;
    using cFilter::Render;
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    void RedrawPreview() override;
    cFunctor0 CBBrowseObjects() override;
    void BrowseObjects();

    // Replaces the world, the emitters and the particle types by those of an
    // old preset file (".set"); a missing file leaves no emitter.
    void LoadSETFile(cFileSystemPath const& path);
    // The same from the file's configuration.
    void LoadSET(cFileConfig* file);

    // What an engine takes from the project: the time its range starts
    // (seconds) and the vertical aspect of its pixels.
    struct cEngineProject {
        double rangeStart = 0.0;
        double verticalAspect = 1.0;
    };
    // Those of the current project (read on the interface thread).
    static cEngineProject CurrentEngineProject();
    // A new engine from the current parameters; the caller owns it.
    cRenderParticle* BuildRenderer() const { return BuildRenderer(CurrentEngineProject()); }
    // The same for the project's values given (on any thread).
    cRenderParticle* BuildRenderer(cEngineProject const& project) const;
    // A new handle context with the emitter handles.
    cMetaContext* InstallMeta() override;
    void MetaStop(cMetaContext* context) override;
    // The particles of the current time over the canvas, while the overlay switch is on.
    void MetaDraw(cMetaContext* context) override;
    // Removes the emitter handles from the context and forgets them.
    void DeleteMeta(cMetaContext* context);
    // Places the emitter handles on the context, once until they are removed.
    void BuildAllMeta(cMetaContext* context);
    // A pressed handle makes its emitter current.
    void SelectCB(cMetaObject const* object);
    // The centre parameter an emitter handle is bound to; null for another object.
    static cParameter* HandleCentre(cMetaObject const* object);
    int HandleCount() const { return static_cast<int>(mHandles.size()); }

    nFSFEmittersLOCAL::cEM_Array* Emitters() const { return mEmitters; }
    cRenderParticle* Engine() const { return mEngine; }
    int RangeDepth() const { return mRangeDepth; }

    cParameterGroupEnum* settings = nullptr;
    cParameterGroup* worldPage = nullptr;
    cParameterBool* overlay = nullptr;
    cParameterInteger* seed = nullptr;
    cParameterDouble* gravity = nullptr;
    cParameterAngle* windDirection = nullptr;
    cParameterDouble* windStrength = nullptr;
    cParameterGroupBool* obstacleOn = nullptr;
    cParameterImageSource* obstacle = nullptr;
    cParameterGroup* emittersPage = nullptr;
    cParameterPreviewPanel* preview = nullptr;

private:
    // The parameter tree, with the source's current values when one is given.
    void BuildParameters(cFSFParticles const* source);

    nFSFEmittersLOCAL::cEM_Array* mEmitters = nullptr;
    cRenderParticle* mEngine = nullptr;
    std::vector<cMetaObject*> mHandles;
    bool mHandlesInstalled = false;
    cMetaContext* mHandlesContext = nullptr;
    cParticlesBrowser* mBrowserWindow = nullptr;
    cParticlesBrowser* mPanelBrowser = nullptr;
    int mRangeDepth = 0;
    // The overlay's simulation between redraws.
    std::unique_ptr<cOverlaySimulation> mOverlay;
    // Whether the user was told that the particles' limits held a render back.
    bool mWarnedLimits = false;
};

} // namespace nFilterStack
