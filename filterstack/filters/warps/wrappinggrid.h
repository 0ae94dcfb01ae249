// WrappingGrid: the image warped through two grids of the same shape, a source
// grid laid on the image and a destination grid saying where each source point
// goes. Every point is a keyable point-grid parameter of one element of the
// grid array (child 0 source, child 1 destination; element i at column i mod C,
// row i div C). On the canvas the displayed grid is edited point by point or
// as a whole through a bounding box, and the edit mode's buttons copy or swap
// the grids.
#pragma once

#include <vector>
#include "filterstack/filterclass.h"
#include "filterstack/meta/metaboundingboxproxy.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpointgrid.h"

class cRenderWrappingGrid;

namespace nFilterStack {

class cFSFWrappingGrid;
class cMetaObject;
class cParameterBoundedInteger;
class cParameterSeparator;

// The elements of both grids.
class cWrappingGridArray : public cParameterGroupArray {
public:
    cWrappingGridArray(cFSFWrappingGrid* owner, cWString const& name, cWString const& help);

    // No element types are offered: the grid's shape decides the elements.
    cArray<cWString> ParameterList() override { return {}; }
    // Appends one element named after its place at the current column count.
    void NewParameter(int type) override;
    // Appends n elements in one step.
    void NewALotOfParameters(int n);
    // Copies both points of an element, values and keys.
    void CopyParameter(cParameter* destination, cParameter const* source, int type) override;

    cParameterPointGrid3* Source(int element) const { return Point(element, 0); }
    cParameterPointGrid3* Destination(int element) const { return Point(element, 1); }
    cParameterPointGrid3* Point(int element, int child) const;

private:
    cParameter* NewElement(int index) const;
    cFSFWrappingGrid* mOwner;
};

class cFSFWrappingGrid : public cFilter, public cMetaBoundingBoxProxy {
    VELMORA_FILTER_CLASS(cFSFWrappingGrid)
public:
    enum eDisplayMode : int { kShowSource = 0, kShowDestination = 1 };
    enum eSplineMode : int { kStraightCells = 0, kSmoothCells = 1, kFreeTangents = 2 };
    enum eEditMode : int { kEditPoints = 0, kEditBox = 1, kSourceToDestination = 2, kDestinationToSource = 3, kSwap = 4 };

    explicit cFSFWrappingGrid(cStack* stack);
    ~cFSFWrappingGrid() override;

    [[nodiscard]] bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section) override;
    void ResetParameter(cParameter* parameter) override;
    void ResetAllValues() override;
    bool IsInPlace() const override { return false; }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;
    void MetaDraw(cMetaContext* context) override;

    // Both grids as the rest lattice over the current project, the handles placed again.
    void BuildGrid();
    // The rest value of element i at the current counts.
    cPointGrid3D RestPoint(int element) const;
    int Columns() const;
    int Rows() const;

    // The canvas handles of the current modes, in the context (none without one).
    void InitMetaHandles(cMetaContext* context);
    void DeleteMeta(cMetaContext* context);
    void SelectCB(cMetaObject const* object);
    void ResetCB(cMetaObject const* object);
    void EditModeCB();
    void SplineModeCB();
    void DisplayModeCB();
    std::vector<cMetaObject*> const& Handles() const { return mHandles; }

    // The displayed grid's centres as a whole.
    bool BoundingBox(cPoint2D& min, cPoint2D& max) override;
    void Stretch(cPoint2D const& anchor, cPoint2D const& scale) override;
    void Move(cPoint2D const& delta) override;
    void Rotate(cPoint2D const& centre, double angle) override;

    cWrappingGridArray* grid = nullptr;
    cParameterBoundedInteger* columns = nullptr;
    cParameterBoundedInteger* rows = nullptr;
    cParameterSeparator* separator = nullptr;
    cParameterEnum<eDisplayMode>* displayMode = nullptr;
    cParameterEnum<eSplineMode>* splineMode = nullptr;
    cParameterEnum<eEditMode>* editMode = nullptr;

private:
    // An engine holding both grids as the parameters give them now (at most
    // C x R elements; the rest keep the lattice).
    void FillEngine(cRenderWrappingGrid& engine) const;
    // The displayed point of an element.
    cParameterPointGrid3* Displayed(int element) const;
    int IndexOf(cMetaObject const* object) const;

    int mDisplayMode = kShowSource;
    int mSplineMode = kSmoothCells;
    bool mRebuildLock = false;
    int mHandleMode = kEditPoints;
    std::vector<cMetaObject*> mHandles;
};

} // namespace nFilterStack
