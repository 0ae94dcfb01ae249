/*
 * Provides the grid warp as a filter: its parameters, the on-screen handles that edit them and the
 * call into the engine that draws the result. The grid parameter holds one source and one
 * destination point per node, row by row, and that element order is shared by the engine's nodes
 * and, in point editing, by the handle list. Changing the column or row count replaces all points
 * through BuildGrid, while the mode callbacks refresh the cached modes and remake the handles.
 * Render and MetaDraw both pass the points through FillEngine, so the drawn curves use the same
 * tangent mode as the picture. The rebuild lock holds back lattice and handle building while
 * several parameters change together.
 */
#include "filterstack/filters/warps/wrappinggrid.h"

#include "filterstack/filters/projectdefaults.h"
#include "filterstack/filters/warps/gridwarp.h"
#include "filterstack/filters/warps/wgicons.h"
#include "filterstack/meta/metaboundingbox.h"
#include "filterstack/meta/metagridhandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpanel.h"
#include "keyframes/keymove.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFWrappingGrid, "WrappingGrid")

namespace {

// Both the constructor and ResetAllValues start from this count, which gives 16 nodes.
constexpr int kGridCount = 4;
Pixel const kGridOtherColour = nPixel::Make(128, 64, 64, 128);
Pixel const kGridShownColour = nPixel::Make(255, 128, 255, 128);

cArray<int> GridNumbers(std::initializer_list<int> list)
{
    cArray<int> a;
    for (int v : list)
        a.Append(v);
    return a;
}

cArray<cWString> GridTexts(std::initializer_list<int> list)
{
    cArray<cWString> a;
    for (int v : list)
        a.Append(FilterText(v));
    return a;
}

// The format must take exactly two ints, and the text with its terminator has to fit 64
// characters.
cWString GridFormatted(wchar_t const* format, int a, int b)
{
    wchar_t text[64];
    std::swprintf(text, 64, format, a, b);
    return cWString(text);
}

// Copies a point's value and the keys of each of its channels.
void CopyGridPoint(cParameter* destination, cParameter const* source)
{
    auto* d = dynamic_cast<cParameterPointGrid3*>(destination);
    auto const* s = dynamic_cast<cParameterPointGrid3 const*>(source);
    if (!d || !s)
        return;
    d->Value(s->Value());
    // The value has been copied by now; a point without a filter or key list on either side just
    // gets no keys.
    KeyList const* from = s->Filter() ? s->Filter()->Keys() : nullptr;
    KeyList* to = d->Filter() ? d->Filter()->Keys() : nullptr;
    if (!from || !to)
        return;
    cArray<int> const sourceIds = s->KeyIDs(), destinationIds = d->KeyIDs();
    // Channels are paired by their position in the two id lists, because each point has key ids of
    // its own; the shorter list sets the end.
    for (int k = 0; k < destinationIds.Count() && k < sourceIds.Count(); ++k)
        kl_copyline(from, to, sourceIds[k], destinationIds[k]);
}

// Handles are stored as offsets from the centre, so the tip is their sum.
cPoint2D GridTip(cPoint3D const& centre, cPoint3D const& handle)
{
    return cPoint2D(centre.x + handle.x, centre.y + handle.y);
}

} // namespace

cWrappingGridArray::cWrappingGridArray(cFSFWrappingGrid* owner, cWString const& name, cWString const& help)
    : cParameterGroupArray(owner, name, eDisplayGroupArrayFlat, help), mOwner(owner)
{
}

// Makes one node's group with two point children, whose order matters because Point and
// CopyParameter reach them by index. The name is fixed here from the owner's current column count:
// index 6 with 4 columns ends in "02 - 01". A new column count therefore needs new elements, not
// just more of them.
cParameter* cWrappingGridArray::NewElement(int index) const
{
    int const c = mOwner->Columns();
    cWString name = FilterText(42424);
    name += GridFormatted(L" : %02d - %02d", index % c, index / c);
    auto* group = new cParameterGroup(mFilter, name, eDisplayGroupNoHeader, cWString());
    group->AddParameter(
        new cParameterPointGrid3(mFilter, FilterText(42420), cPointGrid3D(), false, eDisplayDefault, FilterText(42455)));
    group->AddParameter(
        new cParameterPointGrid3(mFilter, FilterText(42421), cPointGrid3D(), false, eDisplayDefault, FilterText(42456)));
    return group;
}

void cWrappingGridArray::NewParameter(int)
{
    // The count before adding is the index of the new element.
    AddParameter(NewElement(ParameterCount()), 0);
}

// Adds the elements in one batch. Their names count from 0, so the array should be empty
// beforehand, as BuildGrid leaves it.
void cWrappingGridArray::NewALotOfParameters(int n)
{
    if (n < 1)
        return;
    cArrayPtr<cParameter> elements;
    cArray<int> types;
    for (int i = 0; i < n; ++i) {
        elements.Append(NewElement(i));
        types.Append(0);
    }
    AddParameters(elements, types);
}

void cWrappingGridArray::CopyParameter(cParameter* destination, cParameter const* source, int)
{
    auto* d = dynamic_cast<cParameterGroup*>(destination);
    auto const* s = dynamic_cast<cParameterGroup const*>(source);
    if (!d || !s)
        return;
    for (int child = 0; child < 2 && child < d->ParameterCount() && child < s->ParameterCount(); ++child)
        CopyGridPoint(d->Parameter(child), s->Parameter(child));
}

// Returns null for an element outside the array, a child past the group's end or a parameter of
// another type, so callers test the result.
cParameterPointGrid3* cWrappingGridArray::Point(int element, int child) const
{
    if (element < 0 || element >= ParameterCount())
        return nullptr;
    auto* group = dynamic_cast<cParameterGroup*>(Parameter(element));
    if (!group || child >= group->ParameterCount())
        return nullptr;
    return dynamic_cast<cParameterPointGrid3*>(group->Parameter(child));
}

cFSFWrappingGrid::cFSFWrappingGrid(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("WrappingGrid"), true)
{
    // The bounds 2 and 100 are repeated in Columns() and Rows() and have to change together with
    // them.
    columns = new cParameterBoundedInteger(this, FilterText(42410), kGridCount, 2, 100, true, 0, cParameter::eDisplayDefault,
                                           FilterText(42450), cWString());
    AddParameter(columns);
    rows = new cParameterBoundedInteger(this, FilterText(42411), kGridCount, 2, 100, true, 0, cParameter::eDisplayDefault,
                                        FilterText(42451), cWString());
    AddParameter(rows);
    // Numbers and texts are matched by position, so value 1 shows text 25892.
    splineMode = new cParameterEnum<eSplineMode>(this, FilterText(42415), kSmoothCells, GridNumbers({0, 1, 2}),
                                                 GridTexts({25890, 25892, 25891}), cParameter::eDisplayDefault, FilterText(42452));
    AddParameter(splineMode);
    // The icons follow the order of the mode numbers 0 to 4: points, box, the two copies, swap.
    cArrayPtr<RGBABlock> icons;
    for (RGBABlock* icon : {WGEditPointIcon(), WGEditBoxIcon(), WGSrcToDestIcon(), WGDestToSrcIcon(),
                            WGSwapSrcDestIcon()})
        icons.Append(icon);
    editMode = new cParameterEnum<eEditMode>(this, cWString(), kEditPoints, GridNumbers({0, 1, 2, 3, 4}),
                                             GridTexts({42460, 42461, 42462, 42463, 42464}), icons, cParameter::eDisplayEnumIcons,
                                             cWString());
    AddParameter(editMode);
    separator = new cParameterSeparator(this, cParameter::eDisplayDefault);
    AddParameter(separator);
    displayMode = new cParameterEnum<eDisplayMode>(this, FilterText(42422), kShowDestination, GridNumbers({0, 1}),
                                                   GridTexts({42420, 42421}), cParameter::eDisplayDefault, FilterText(42453));
    AddParameter(displayMode);
    grid = new cWrappingGridArray(this, FilterText(42423), FilterText(42454));
    AddParameter(grid);

    // The callbacks are connected only once all parameters exist, since BuildGrid and the handle
    // code use the grid and the edit mode as well as the counts.
    editMode->SetValueChangedCB(cFunctor0(this, &cFSFWrappingGrid::EditModeCB));
    columns->SetValueChangedCB(cFunctor0(this, &cFSFWrappingGrid::BuildGrid));
    rows->SetValueChangedCB(cFunctor0(this, &cFSFWrappingGrid::BuildGrid));
    displayMode->SetValueChangedCB(cFunctor0(this, &cFSFWrappingGrid::DisplayModeCB));
    splineMode->SetValueChangedCB(cFunctor0(this, &cFSFWrappingGrid::SplineModeCB));
    // The cached modes must be set before BuildGrid, which goes on to InitMetaHandles, where they
    // are read.
    mDisplayMode = displayMode->Value();
    mSplineMode = splineMode->Value();
    BuildGrid();
}

cFSFWrappingGrid::~cFSFWrappingGrid() = default;

// The clamp holds whatever the parameter contains, so dividing by the count or by the count less
// one cannot hit zero.
int cFSFWrappingGrid::Columns() const
{
    return std::clamp(columns->Value(), 2, 100);
}

int cFSFWrappingGrid::Rows() const
{
    return std::clamp(rows->Value(), 2, 100);
}

// Gives a node's place in the regular lattice over the project's size, with handles a third of the
// spacing long. In a project 720 wide with 4 columns the spacing is 240, so element 5 lies in
// column 1, row 1, at x = 240 with horizontal handles of 80.
cPointGrid3D cFSFWrappingGrid::RestPoint(int element) const
{
    cProjectDefaults const project = CurrentProjectDefaults();
    int const c = Columns();
    double const dx = double(project.width) / (c - 1), dy = double(project.height) / (Rows() - 1);
    cPointGrid3D p;
    p.center = cPoint3D((element % c) * dx, (element / c) * dy, 0);
    p.left = cPoint3D(-dx / 3, 0, 0);
    p.right = cPoint3D(dx / 3, 0, 0);
    p.top = cPoint3D(0, -dy / 3, 0);
    p.bottom = cPoint3D(0, dy / 3, 0);
    return p;
}

// Throws away all points and makes new ones at rest, so edits to the old grid are lost. Source and
// destination start out equal, which maps each cell onto itself.
void cFSFWrappingGrid::BuildGrid()
{
    if (mRebuildLock)
        return;
    grid->DeleteAllParameters();
    int const n = Columns() * Rows();
    grid->NewALotOfParameters(n);
    for (int i = 0; i < n; ++i) {
        cPointGrid3D const rest = RestPoint(i);
        if (auto* p = grid->Source(i))
            p->Value(rest);
        if (auto* p = grid->Destination(i))
            p->Value(rest);
    }
    // The former handles were made for points that are gone now, so new ones are needed.
    InitMetaHandles(MetaContext());
}

// Sends a grid point back to its own place in the lattice, which depends on its element index;
// other parameters get the base class's reset.
void cFSFWrappingGrid::ResetParameter(cParameter* parameter)
{
    for (int i = 0; i < grid->ParameterCount(); ++i) {
        for (cParameterPointGrid3* p : {grid->Source(i), grid->Destination(i)})
            if (p && p == parameter) {
                p->Value(RestPoint(i));
                grid->KeysChanged();
                return;
            }
    }
    cFilter::ResetParameter(parameter);
}

void cFSFWrappingGrid::ResetAllValues()
{
    cFilter::ResetAllValues();
    grid->DeleteAllParameters();
    DeleteMeta(MetaContext());
    if (auto* hud = dynamic_cast<cMetaHudContext*>(MetaContext()))
        hud->DrawAll();
    // Under the lock the count callbacks build no lattice and the mode callbacks make no handles,
    // though the latter still refresh the cached modes. The single BuildGrid after it then sees
    // all four values in place.
    mRebuildLock = true;
    splineMode->Value(kSmoothCells);
    displayMode->Value(kShowDestination);
    columns->Value(kGridCount);
    rows->Value(kGridCount);
    mRebuildLock = false;
    BuildGrid();
}

bool cFSFWrappingGrid::Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section)
{
    // The handles go before loading replaces the points they were made for.
    DeleteMeta(MetaContext());
    // The counts load before the points: no lattice is built in between.
    mRebuildLock = true;
    bool const ok = cFilter::Load(config, folder, section);
    mRebuildLock = false;
    // Has to follow the unlocking, because InitMetaHandles returns at once while the lock is set.
    // It runs after a failed load too.
    InitMetaHandles(MetaContext());
    return ok;
}

// Copies the points into the engine and translates the spline mode. Nodes without a point keep
// what the engine held, so callers run Init first. Stored handles are copied in every mode, but
// the engine uses them only with kStoredTangents.
void cFSFWrappingGrid::FillEngine(cRenderWrappingGrid& engine) const
{
    int const n = std::min(grid->ParameterCount(), engine.NodeCount());
    for (int i = 0; i < n; ++i) {
        if (auto const* p = grid->Source(i))
            engine.UV(i) = p->Value();
        if (auto const* p = grid->Destination(i))
            engine.XY(i) = p->Value();
    }
    switch (mSplineMode) {
    case kStraightCells:
        engine.tangentMode = cRenderWrappingGrid::kStraight;
        break;
    case kFreeTangents:
        engine.tangentMode = cRenderWrappingGrid::kStoredTangents;
        break;
    default:
        engine.tangentMode = cRenderWrappingGrid::kAutomaticTangents;
        break;
    }
}

void cFSFWrappingGrid::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!src || !dst || !src->pixels || !dst->pixels)
        return;
    // Cleared here because the engine leaves uncovered pixels as they are, and once for all
    // fields, so that a later field does not wipe an earlier one. The early return below thus
    // leaves an empty picture.
    dst->Clear();
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || !scratch->pixels || scratch->width != src->width || scratch->height != src->height)
        return;
    cRenderWrappingGrid engine(float(src->width), float(src->height), Columns(), Rows());
    engine.Init();
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        // The points are read again for each field, so their values may differ between the fields.
        FillEngine(engine);
        // The engine samples this copy, in which the field has been written out as a frame,
        // instead of src itself.
        nField::Copy(src, field, scratch, nField::kFrame);
        engine.Render(scratch, dst, context.preview, field);
    });
}

// Any mode other than kShowSource counts as showing the destination. The result can be null, as
// from Point.
cParameterPointGrid3* cFSFWrappingGrid::Displayed(int element) const
{
    return mDisplayMode != kShowSource ? grid->Destination(element) : grid->Source(element);
}

// With point handles the position in the list is also the element index; -1 stands for null or an
// unknown object.
int cFSFWrappingGrid::IndexOf(cMetaObject const* object) const
{
    if (!object)
        return -1;
    auto const at = std::find(mHandles.begin(), mHandles.end(), object);
    return at == mHandles.end() ? -1 : int(at - mHandles.begin());
}

cMetaContext* cFSFWrappingGrid::InstallMeta()
{
    // The former handles went with the former context.
    mHandles.clear();
    auto* context = new cMetaHudContext(this);
    InitMetaHandles(context);
    return context;
}

// Deletes only the handles that the context lets go of, but forgets all of them, so no pointer in
// the list outlives this call.
void cFSFWrappingGrid::DeleteMeta(cMetaContext* context)
{
    if (auto* hud = dynamic_cast<cMetaHudContext*>(context))
        for (cMetaObject* handle : mHandles)
            if (hud->RemoveObject(handle))
                delete handle;
    mHandles.clear();
}

void cFSFWrappingGrid::InitMetaHandles(cMetaContext* context)
{
    // While the grid is being replaced the handles wait for the new points.
    if (mRebuildLock)
        return;
    if (!context) {
        // With no context there is nothing to remove the handles from, so the pointers are just
        // dropped.
        mHandles.clear();
        return;
    }
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (!hud)
        return;
    DeleteMeta(hud);
    // Outside point editing a single box stands for the whole grid.
    if (editMode->Value() != kEditPoints) {
        auto* box = new cMetaBoundingBox(this);
        hud->AddObject(box);
        mHandles.push_back(box);
        return;
    }
    if (mDisplayMode != kShowSource && mDisplayMode != kShowDestination)
        return;
    int const c = Columns();
    for (int i = 0; i < grid->ParameterCount(); ++i) {
        wchar_t const* format = mDisplayMode == kShowSource ? L"S %d - %d" : L"D %d - %d";
        // The label gives column, then row: element 6 of 4 columns shows "D 2 - 1". The tangent
        // flag is set only for free tangents, as the other modes ignore stored handles.
        auto* handle = new cMetaGridHandle(Displayed(i), 0, GridFormatted(format, i % c, i / c), 0,
                                           mSplineMode == kFreeTangents,
                                           cMetaObject::tCallback(this, &cFSFWrappingGrid::SelectCB));
        handle->Reset(cMetaObject::tCallback(this, &cFSFWrappingGrid::ResetCB));
        hud->AddObject(handle);
        // One handle is added per element without skipping any; IndexOf relies on that.
        mHandles.push_back(handle);
        handle->GlobalDrag(true);
    }
}

void cFSFWrappingGrid::SelectCB(cMetaObject const* object)
{
    int const index = IndexOf(object);
    // Selecting the current point again changes nothing and causes no update of the panel.
    if (index >= 0 && index != grid->Value()) {
        grid->Value(index);
        grid->CallUpdateGUICB(cParameter::eValueChanged);
    }
}

void cFSFWrappingGrid::ResetCB(cMetaObject const* object)
{
    int const index = IndexOf(object);
    // Only the point of the displayed grid is reset; its partner in the other grid stays.
    if (index >= 0)
        ResetParameter(Displayed(index));
}

void cFSFWrappingGrid::SplineModeCB()
{
    // The cached mode comes first, since InitMetaHandles decides from it whether handles show
    // tangents.
    mSplineMode = splineMode->Value();
    InitMetaHandles(MetaContext());
}

void cFSFWrappingGrid::DisplayModeCB()
{
    mDisplayMode = displayMode->Value();
    InitMetaHandles(MetaContext());
}

// Point and box editing are lasting modes and are remembered in mHandleMode. The copy and swap
// choices work as one-time commands: they change the points of both grids at once and then set the
// button back to the remembered mode.
void cFSFWrappingGrid::EditModeCB()
{
    int const v = editMode->Value();
    if (v == kEditPoints || v == kEditBox) {
        mHandleMode = v;
        InitMetaHandles(MetaContext());
        return;
    }
    if (v < kSourceToDestination || v > kSwap)
        return;
    for (int i = 0; i < grid->ParameterCount(); ++i) {
        cParameterPointGrid3* s = grid->Source(i);
        cParameterPointGrid3* d = grid->Destination(i);
        if (!s || !d)
            continue;
        // Both values are read before either is written; otherwise a swap would give both points
        // the same value.
        cPointGrid3D const sv = s->Value(), dv = d->Value();
        // A swap passes both tests, while each copy passes just one.
        if (v != kDestinationToSource)
            d->Value(sv);
        if (v != kSourceToDestination)
            s->Value(dv);
    }
    editMode->Value(eEditMode(mHandleMode));
}

// Encloses the centres of the displayed grid; handles may stick out. An empty grid returns false
// and leaves min and max untouched.
bool cFSFWrappingGrid::BoundingBox(cPoint2D& min, cPoint2D& max)
{
    if (grid->ParameterCount() == 0)
        return false;
    // The box starts inside out, so the first centre replaces all four limits: centres at x = 10
    // and 50 give 10 to 50.
    float x0 = 2147483648.0f, y0 = 2147483648.0f, x1 = -2147483648.0f, y1 = -2147483648.0f;
    for (int i = 0; i < grid->ParameterCount(); ++i)
        if (cParameterPointGrid3 const* p = Displayed(i)) {
            auto const x = float(p->Value().center.x), y = float(p->Value().center.y);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    min = cPoint2D(x0, y0);
    max = cPoint2D(x1, y1);
    return true;
}

// Only the centres move; the handles are offsets and travel with them.
void cFSFWrappingGrid::Move(cPoint2D const& delta)
{
    for (int i = 0; i < grid->ParameterCount(); ++i)
        if (cParameterPointGrid3* p = Displayed(i)) {
            cPointGrid3D v = p->Value();
            // The place is narrowed to float before and after adding, so a moved centre keeps only
            // single precision.
            v.center.x = float(double(float(v.center.x)) + delta.x);
            v.center.y = float(double(float(v.center.y)) + delta.y);
            p->Value(v);
        }
}

// Turns the displayed grid about a centre. Heights are multiplied by the pixel ratio k before the
// turn and divided by it afterwards, so the shape is not skewed when pixels are not square. With k
// = 2, a quarter turn takes a node 10 to the right of the centre to 5 above it, as y grows
// downwards.
void cFSFWrappingGrid::Rotate(cPoint2D const& centre, double angle)
{
    if (angle == 0)
        return;
    double const c = std::cos(angle), s = std::sin(angle);
    cMultiProject const* project = cMultiProject::Current();
    double const k = SafeAspect(project ? project->mPixelRatio : 1.0);
    for (int i = 0; i < grid->ParameterCount(); ++i)
        if (cParameterPointGrid3* p = Displayed(i)) {
            cPointGrid3D v = p->Value();
            double const dx = v.center.x - centre.x, dy = (v.center.y - centre.y) * k;
            v.center.x = c * dx + s * dy + centre.x;
            v.center.y = (c * dy - s * dx) / k + centre.y;
            // Point 0 is the centre, already turned above. The handles turn about zero because
            // they are offsets.
            for (int h = 1; h < cPointGrid3D::kPoints; ++h) {
                cPoint3D& t = v.Point(h);
                double const hx = t.x, hy = t.y * k;
                t.x = c * hx + s * hy;
                t.y = (c * hy - s * hx) / k;
            }
            p->Value(v);
        }
}

// Scales the centres about the anchor and the handles by the factor alone. With anchor 100 and
// scale 2 a centre at 150 goes to 200 and a handle of 20 becomes 40; a negative scale mirrors
// both.
void cFSFWrappingGrid::Stretch(cPoint2D const& anchor, cPoint2D const& scale)
{
    for (int i = 0; i < grid->ParameterCount(); ++i)
        if (cParameterPointGrid3* p = Displayed(i)) {
            cPointGrid3D v = p->Value();
            v.center.x = (v.center.x - anchor.x) * scale.x + anchor.x;
            v.center.y = (v.center.y - anchor.y) * scale.y + anchor.y;
            for (int h = 1; h < cPointGrid3D::kPoints; ++h) {
                v.Point(h).x *= scale.x;
                v.Point(h).y *= scale.y;
            }
            p->Value(v);
        }
}

void cFSFWrappingGrid::MetaDraw(cMetaContext*)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(MetaContext());
    // This engine renders nothing; it only works out the handles for the tangent mode. Its size of
    // 1 x 1 matters just for nodes that FillEngine does not fill.
    cRenderWrappingGrid engine(1.0f, 1.0f, Columns(), Rows());
    engine.Init();
    FillEngine(engine);
    bool const straight = engine.tangentMode == cRenderWrappingGrid::kStraight;
    int const C = engine.Columns(), R = engine.Rows();
    for (int pass = 0; pass < 2; ++pass) {
        // The grid not shown first, then the shown one over it.
        bool const source = (mDisplayMode != kShowSource) == (pass == 0);
        Pixel const colour = pass == 0 ? kGridOtherColour : kGridShownColour;
        auto node = [&](int c, int r) { return source ? engine.FullUV(c, r) : engine.FullXY(c, r); };
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                cPointGrid3D const p = node(c, r);
                cPoint2D const start(float(p.center.x), float(p.center.y));
                // Draws half an edge, from this node to the middle; the neighbour draws the other
                // half when its turn comes. The argument opposite is the number of the neighbour's
                // handle that points back here.
                auto stroke = [&](bool exists, cPoint3D const& handle, int nc, int nr, int opposite) {
                    if (!exists || !hud)
                        return;
                    cPointGrid3D const n = node(nc, nr);
                    if (straight) {
                        hud->DrawLine(start, cPoint2D((p.center.x + n.center.x) / 2, (p.center.y + n.center.y) / 2),
                                      colour);
                        return;
                    }
                    cPoint2D const tip = GridTip(p.center, handle), other = GridTip(n.center, n.Point(opposite));
                    // Both halves end midway between the two tips, so they meet without a gap or
                    // kink: tips at x = 30 and 70 join at 50.
                    hud->DrawSpline(start, tip, cPoint2D((tip.x + other.x) / 2, (tip.y + other.y) / 2), colour);
                };
                // Handle numbers are 1 left, 2 right, 3 top and 4 bottom, so the upward stroke
                // pairs with the upper neighbour's handle 4. The tests leave out strokes beyond
                // the border, where the clamped index would return the node itself.
                stroke(r > 0, p.top, c, r - 1, 4);
                stroke(r < R - 1, p.bottom, c, r + 1, 3);
                stroke(c > 0, p.left, c - 1, r, 2);
                stroke(c < C - 1, p.right, c + 1, r, 1);
            }
    }
}

} // namespace nFilterStack
