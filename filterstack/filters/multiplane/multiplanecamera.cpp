/*
 * A camera looking straight down the z axis at a list of image planes, with on-screen handles for
 * editing both. Render turns each plane group into a plain record and passes the records with the
 * camera values to RenderMultiPlaneCamera. On the camera tab one handle edits the camera, on the
 * planes tab each plane has its own. mHandles and mHandlePlanes run in parallel, while
 * mHandlesBuilt and mBuiltTab record what they were built for. Handles point at parameters, so
 * they are deleted before planes go and rebuilt afterwards, at once or at the next MetaDraw.
 */
#include "filterstack/filters/multiplane/multiplanecamera.h"

#include "filterstack/filters/multiplane/rendermultiplanecamera.h"
#include "filterstack/meta/filterstackmetampccamera.h"
#include "filterstack/meta/filterstackmetampcplane.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/keymove.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFMultiPlaneCamera, "MultiPlaneCamera")

namespace {

constexpr double kMPCDegree = M_PI / 180.0;
constexpr double kTargetDistance = 1000.0;
constexpr int kPlaneKind = 0;
using tTileParameter = cParameterEnum<cRenderMultiPlaneCamera::eTileMode>;
using tBlendingParameter = cParameterEnum<eBlendingModesRGBA>;

// Start and reset value of both position and target. The target's own z is then set by
// TargetFromPosition whenever handles are built.
cPathPoint3D const kCameraAt{0.0, 0.0, 1000.0, 0};

// Child i of a plane group, null when the group has fewer.
cParameter* Child(cParameterGroup const* plane, int i)
{
    // The index must not be negative; only the upper end is checked.
    return plane && i < plane->ParameterCount() ? plane->Parameter(i) : nullptr;
}

template <class T>
T* ChildAs(cParameterGroup const* plane, int i)
{
    // Gives null for a missing child as well as for one of another class, so callers need a single
    // test before they fall back to a default.
    return dynamic_cast<T*>(Child(plane, i));
}

// The value of one child with the keys of all its channels, when both are of class T.
template <class T>
void Copy(cParameter* to, cParameter const* from)
{
    auto* d = dynamic_cast<T*>(to);
    auto const* s = dynamic_cast<T const*>(from);
    if (!d || !s)
        return;
    d->Value(s->Value());
    // Each side uses the key list of its own filter, so the two parameters may belong to different
    // filters. If either has no filter or no keys, only the value is copied.
    KeyList const* source = s->Filter() ? s->Filter()->Keys() : nullptr;
    KeyList* destination = d->Filter() ? d->Filter()->Keys() : nullptr;
    if (!source || !destination)
        return;
    // Channels are paired by position, up to the shorter list. An id of 0 on either side skips
    // that channel.
    cArray<int> const to_ids = d->KeyIDs(), from_ids = s->KeyIDs();
    for (int k = 0; k < to_ids.Count() && k < from_ids.Count(); ++k)
        if (to_ids[k] != 0 && from_ids[k] != 0)
            kl_copyline(source, destination, from_ids[k], to_ids[k]);
    // Told once, after all lines are in place.
    d->KeysChanged();
}

cArray<int> Values(std::initializer_list<int> list)
{
    cArray<int> values;
    for (int v : list)
        values.Append(v);
    return values;
}

cArray<cWString> Texts(std::initializer_list<int> list)
{
    cArray<cWString> texts;
    for (int n : list)
        texts.Append(FilterText(n));
    return texts;
}

// The array of plane groups: one kind of entry, the plane; names numbered
// from a counter that only a deletion of all planes (or a load) sets back.
class cPlaneArray : public cParameterGroupArray {
public:
    cPlaneArray(cFilter* filter, cWString const& name, eDisplay display)
        : cParameterGroupArray(filter, name, display, cWString())
    {
    }

    cArray<cWString> ParameterList() override
    {
        // Filled on the first call and then kept, so the list does not grow with repeated calls.
        if (mKinds.Count() == 0)
            mKinds.Append(FilterText(44612));
        return mKinds;
    }
    void NewParameter(int kind) override;
    void CopyParameter(cParameter* destination, cParameter const* source, int kind) override;
    void DeleteCurrentParameter() override;
    void DeleteAllParameters() override;

    int Counter() const { return mCounter; }
    void Counter(int next) { mCounter = next; }

private:
    // Null when the owning filter is not this camera, so callers test it before touching handles.
    cFSFMultiPlaneCamera* Camera() const { return dynamic_cast<cFSFMultiPlaneCamera*>(mFilter); }

    cArray<cWString> mKinds;
    int mCounter = 1;
};

void cPlaneArray::NewParameter(int kind)
{
    if (kind != kPlaneKind)
        return;
    // Taken from the counter and not from the number of planes. After planes 1, 2 and 3, deleting
    // 2 and adding one gives plane 4, so a number still in use is not given out again.
    int const number = mCounter++;
    cWString name = FilterText(44612);
    char digits[16];
    // A space, at most 11 characters for a 32-bit int and the terminator make 13, so 16 bytes are
    // enough.
    std::snprintf(digits, sizeof digits, " %d", number);
    name += cWString(digits, cWString::eDefault);
    cWString const none;
    eDisplay const plain = eDisplayDefault;
    cWString const percent = FilterText(1050);

    auto* plane = new cParameterGroup(mFilter, name, eDisplayGroupNoHeader, none);
    // Render and BuildMeta accept a group as a plane only if it carries this mark.
    plane->UserData(kPlaneKind);
    // The order of the AddParameter calls from here on is the child index that kPlaneImage,
    // kPlaneTile and the others refer to. A child moved or inserted here needs the same change in
    // those indices, or lookups return null or the wrong parameter.
    plane->AddParameter(new cParameterImageSource(mFilter, FilterText(44613), cImageSource(cImageSource::kInput),
                                                  false, 0, plain, FilterText(44663)));
    // Values and texts are paired by position, so both lists must keep the same length and order.
    plane->AddParameter(new tTileParameter(mFilter, FilterText(44622), cRenderMultiPlaneCamera::kTileNone,
                                           Values({0, 1, 2, 3}), Texts({44623, 44624, 44625, 44626}), plain,
                                           FilterText(44672)));
    plane->AddParameter(
        new cParameterPoint2(mFilter, FilterText(44614), cPathPoint2D{}, false, 0, plain, FilterText(44664)));
    plane->AddParameter(
        new cParameterPoint3(mFilter, FilterText(44615), cPathPoint3D{}, false, 0, plain, FilterText(44665)));
    plane->AddParameter(new cParameterAngle(mFilter, FilterText(44616), 0.0, false, 0, plain, FilterText(44666)));
    // Scale, opacity and blur are percentages; Render divides them by 100, so the default of 100
    // becomes a factor of 1.
    plane->AddParameter(new cParameterBoundedDouble(mFilter, FilterText(44617), 100, 0, 10000, false, 0, plain,
                                                    FilterText(44667), percent, 1.0));
    plane->AddParameter(new cParameterBoundedDouble(mFilter, FilterText(44618), 100, 0, 100, false, 0, plain,
                                                    FilterText(44668), percent, 1.0));
    plane->AddParameter(new cParameterBoundedDouble(mFilter, FilterText(44619), 100, 0, 1000, false, 0, plain,
                                                    FilterText(44669), percent, 1.0));
    plane->AddParameter(new tBlendingParameter(mFilter, FilterText(44620), kBlendingBlend,
                                               GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(), plain,
                                               FilterText(44670)));
    plane->AddParameter(new cParameterColor(mFilter, FilterText(44621), nPixel::Make(255, 0, 0, 255), true, 0, plain,
                                            FilterText(44671)));
    // Added once it has all its children, so code that walks the list meets a complete plane.
    AddParameter(plane, kPlaneKind);

    // Only the new plane gets a handle here; those of the other planes remain. Without a context
    // there is nothing to edit on screen.
    if (cFSFMultiPlaneCamera* camera = Camera(); camera && camera->MetaContext())
        camera->BuildMeta(camera->MetaContext(), plane);
}

void cPlaneArray::CopyParameter(cParameter* destination, cParameter const* source, int kind)
{
    // Both must be groups, otherwise nothing is copied. Each child is matched by its index and
    // class, and takes its value and its keys from the source.
    auto* to = dynamic_cast<cParameterGroup*>(destination);
    auto const* from = dynamic_cast<cParameterGroup const*>(source);
    if (kind != kPlaneKind || !to || !from)
        return;
    using F = cFSFMultiPlaneCamera;
    Copy<cParameterImageSource>(Child(to, F::kPlaneImage), Child(from, F::kPlaneImage));
    Copy<tTileParameter>(Child(to, F::kPlaneTile), Child(from, F::kPlaneTile));
    Copy<cParameterPoint2>(Child(to, F::kPlanePivot), Child(from, F::kPlanePivot));
    Copy<cParameterPoint3>(Child(to, F::kPlanePosition), Child(from, F::kPlanePosition));
    Copy<cParameterAngle>(Child(to, F::kPlaneRotation), Child(from, F::kPlaneRotation));
    for (int i : {F::kPlaneScale, F::kPlaneOpacity, F::kPlaneBlur})
        Copy<cParameterBoundedDouble>(Child(to, i), Child(from, i));
    Copy<tBlendingParameter>(Child(to, F::kPlaneBlending), Child(from, F::kPlaneBlending));
    Copy<cParameterColor>(Child(to, F::kPlaneColour), Child(from, F::kPlaneColour));
}

void cPlaneArray::DeleteCurrentParameter()
{
    cFSFMultiPlaneCamera* camera = Camera();
    cMetaContext* context = camera ? camera->MetaContext() : nullptr;
    // The handles point into the plane about to go, so they are deleted first. DeleteMeta also
    // clears mHandlesBuilt, without which BuildAllMeta below would return at once.
    if (context)
        camera->DeleteMeta(context);
    cParameterGroupArray::DeleteCurrentParameter();
    if (context)
        camera->BuildAllMeta(context);
}

void cPlaneArray::DeleteAllParameters()
{
    // No handle may outlive the planes it edits.
    if (cFSFMultiPlaneCamera* camera = Camera(); camera && camera->MetaContext())
        camera->DeleteMeta(camera->MetaContext());
    cParameterGroupArray::DeleteAllParameters();
    mCounter = 1;
}

cPlaneArray* PlanesOf(cParameterGroupArray* planes)
{
    // Unchecked cast: it holds because the constructor makes planes a cPlaneArray. Making it
    // another class there would break this.
    return static_cast<cPlaneArray*>(planes);
}

void ProjectSize(int& w, int& h)
{
    // Without a current project the size is 0 by 0, which callers have to accept.
    cMultiProject const* project = cMultiProject::Current();
    w = project ? project->mWidth : 0;
    h = project ? project->mHeight : 0;
}

} // namespace

double cFSFMultiPlaneCamera::DefaultFieldOfView()
{
    int w = 0, h = 0;
    ProjectSize(w, h);
    // The angle at which the project height just fills the view from a distance of 1000. A height
    // of 2000 gives 2 * atan(1) = 90 degrees; a height of 0 gives 0, which is raised to 1, the
    // parameter's lower limit.
    return std::clamp(2.0 * std::atan(h / 2000.0) / kMPCDegree, 1.0, 179.0);
}

cFSFMultiPlaneCamera::cFSFMultiPlaneCamera(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("MultiPlaneCamera"), true)
{
    cWString const none;
    cParameter::eDisplay const plain = cParameter::eDisplayDefault;

    action = new cParameterAction(this, none, 0, Values({1, 2}), Texts({44604, 44628}),
                                  cParameter::eDisplayActionButtons, none);
    tabs = new cParameterGroupEnum(this, cWString(L"TABS"), kCameraTab, cParameter::eDisplayTabsGroupEnum,
                                   FilterText(44652));
    cameraGroup = new cParameterGroup(this, FilterText(44602), cParameter::eDisplayGroupNoHeader, none);
    position = new cParameterPoint3(this, FilterText(44605), kCameraAt, false, 0, plain, FilterText(44655));
    // Hidden because it is derived: TargetFromPosition overwrites it from the position.
    target = new cParameterPoint3(this, FilterText(44606), kCameraAt, false, 0, cParameter::eDisplayHidden,
                                  FilterText(44656));
    roll = new cParameterAngle(this, FilterText(44607), 0.0, false, 0, plain, FilterText(44657));
    auto* separator = new cParameterSeparator(this, plain);
    // The default depends on the project current at construction; ResetParameter computes it
    // afresh, so a later reset can give another value.
    fieldOfView = new cParameterBoundedDouble(this, FilterText(44608), DefaultFieldOfView(), 1, 179, false, 0, plain,
                                              FilterText(44658), FilterText(1051), 1.0);
    depthBlur = new cParameterBoundedDouble(this, FilterText(44609), 0, 0, 1000, false, 0, plain, FilterText(44659),
                                            none, 0.1);
    focus = new cParameterBoundedDouble(this, FilterText(44610), 1000, 1, 1000000, false, 0, plain,
                                        FilterText(44660), none, 1.0);
    planesGroup = new cParameterGroup(this, FilterText(44603), cParameter::eDisplayGroupNoHeader, none);
    planes = new cPlaneArray(this, FilterText(44611), plain);

    AddParameter(action);
    AddParameter(tabs);
    tabs->AddParameter(cameraGroup);
    cameraGroup->AddParameter(position);
    cameraGroup->AddParameter(target);
    cameraGroup->AddParameter(roll);
    cameraGroup->AddParameter(separator);
    cameraGroup->AddParameter(fieldOfView);
    cameraGroup->AddParameter(depthBlur);
    cameraGroup->AddParameter(focus);
    tabs->AddParameter(planesGroup);
    planesGroup->AddParameter(planes);

    // Connected after the tree is complete, so building it cannot call them.
    action->SetValueChangedCB(cFunctor0(this, &cFSFMultiPlaneCamera::Open3DViewCB));
    tabs->SetValueChangedCB(cFunctor0(this, &cFSFMultiPlaneCamera::TabsCB));
}

cFSFMultiPlaneCamera::~cFSFMultiPlaneCamera()
{
    // The filter owns the view; deleting a null pointer does nothing.
    delete mView3D;
}

bool cFSFMultiPlaneCamera::Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section)
{
    cPlaneArray* array = PlanesOf(planes);
    // Remembered for a load that fails. The counter starts at 1 beforehand, so planes created
    // while loading are numbered from 1.
    int const counter = array->Counter();
    array->Counter(1);
    // Handles go before the load, which may replace the planes they point to. MetaDraw builds new
    // ones afterwards.
    DeleteMeta(MetaContext());
    bool const loaded = cFilter::Load(config, folder, section);
    // A section of another class loads nothing: the planes keep their numbering.
    if (!loaded)
        array->Counter(counter);
    return loaded;
}

void cFSFMultiPlaneCamera::ResetParameter(cParameter* parameter)
{
    // Each branch repeats the constructor's default, so a default changed there must be changed
    // here too. Parameters not named here, such as those inside a plane, are left to the base
    // class.
    if (parameter == position)
        position->Value(kCameraAt);
    else if (parameter == target)
        target->Value(kCameraAt);
    else if (parameter == roll)
        roll->Value(0.0);
    else if (parameter == fieldOfView)
        fieldOfView->Value(DefaultFieldOfView());
    else if (parameter == depthBlur)
        depthBlur->Value(0.0);
    else if (parameter == focus)
        focus->Value(1000.0);
    else
        cFilter::ResetParameter(parameter);
}

void cFSFMultiPlaneCamera::ResetAllValues()
{
    cFilter::ResetAllValues();
    // Also sets the plane counter back to 1, so the next plane is number 1 again.
    planes->DeleteAllParameters();
    for (cParameter* p : {static_cast<cParameter*>(position), static_cast<cParameter*>(target),
                          static_cast<cParameter*>(roll), static_cast<cParameter*>(fieldOfView),
                          static_cast<cParameter*>(depthBlur), static_cast<cParameter*>(focus)})
        ResetParameter(p);
    cMetaContext* context = MetaContext();
    // If deleting the planes has already removed the handles, this finds empty lists and only
    // resets the state. With mHandlesBuilt false, the next MetaDraw on the camera tab builds the
    // camera handle.
    DeleteMeta(context);
    if (auto* hud = dynamic_cast<cMetaHudContext*>(context))
        hud->DrawAll();
}

void cFSFMultiPlaneCamera::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!dst || !dst->pixels)
        return;
    // Cleared once, ahead of the loop over the fields, so that drawing a second field does not
    // wipe the first.
    dst->Clear();
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        // Read inside the callback, so position, planes and lens values are fetched again for each
        // field.
        cPathPoint3D const eye = position->Value();
        cArray<cRenderMultiPlaneCamera::cPlane> records;
        for (int i = 0; i < planes->ParameterCount(); ++i) {
            auto const* plane = dynamic_cast<cParameterGroup const*>(planes->Parameter(i));
            // Anything that is not a complete plane is passed over, so the child indices below are
            // in range.
            if (!plane || plane->UserData() != kPlaneKind || plane->ParameterCount() < kPlaneChildren)
                continue;
            auto const* where = ChildAs<cParameterPoint3>(plane, kPlanePosition);
            // The camera looks toward smaller z. With the eye at z 1000, a plane at 0 is drawn and
            // one at 1200 is left out.
            cPathPoint3D const at = where ? where->Value() : cPathPoint3D{};
            // Behind the camera; a plane at its very depth is kept (and left out by the renderer).
            if (at.z > eye.z)
                continue;
            auto const* image = ChildAs<cParameterImageSource>(plane, kPlaneImage);
            auto const* tile = ChildAs<tTileParameter>(plane, kPlaneTile);
            auto const* pivot = ChildAs<cParameterPoint2>(plane, kPlanePivot);
            auto const* angle = ChildAs<cParameterAngle>(plane, kPlaneRotation);
            auto const* scale = ChildAs<cParameterBoundedDouble>(plane, kPlaneScale);
            auto const* opacity = ChildAs<cParameterBoundedDouble>(plane, kPlaneOpacity);
            auto const* blur = ChildAs<cParameterBoundedDouble>(plane, kPlaneBlur);
            auto const* mode = ChildAs<tBlendingParameter>(plane, kPlaneBlending);
            cPathPoint2D const p = pivot ? pivot->Value() : cPathPoint2D{};
            // A child of an unexpected class falls back to the value a new plane starts with: the
            // input image, no tiling, angle 0 and factors of 1. Angles change from degrees to
            // radians here.
            records.Append(cRenderMultiPlaneCamera::cPlane(
                image ? image->Value() : cImageSource(cImageSource::kInput),
                tile ? tile->Value() : cRenderMultiPlaneCamera::kTileNone, cPoint2D(p.x, p.y),
                cPoint3D(at.x, at.y, at.z), (angle ? angle->Value() : 0.0) * kMPCDegree,
                (scale ? scale->Value() : 100.0) / 100.0, (opacity ? opacity->Value() : 100.0) / 100.0,
                (blur ? blur->Value() : 100.0) / 100.0, mode ? mode->Value() : kBlendingBlend));
        }
        cPoint3D const from(eye.x, eye.y, eye.z);
        // The view direction is computed from the eye and not read from the target parameter, so a
        // target that has not been updated cannot tilt the picture.
        cPoint3D const toward(eye.x, eye.y, eye.z - kTargetDistance);
        RenderMultiPlaneCamera(src, dst, from, toward, roll->Value() * kMPCDegree, fieldOfView->Value() * kMPCDegree,
                               depthBlur->Value(), focus->Value(), records, context, field);
    });
}

void cFSFMultiPlaneCamera::TargetFromPosition()
{
    cPathPoint3D p = position->Value();
    // Keeps x and y and steps 1000 down, so a camera at z 1000 gets its target at z 0.
    p.z -= kTargetDistance;
    target->Value(p);
}

cMetaContext* cFSFMultiPlaneCamera::InstallMeta()
{
    auto* context = new cMetaHudContext(this);
    // The lists are emptied and the flag cleared first, because BuildAllMeta does nothing while
    // mHandlesBuilt is set.
    mHandles.Remove(0, mHandles.Count());
    mHandlePlanes.Remove(0, mHandlePlanes.Count());
    mHandlesBuilt = false;
    BuildAllMeta(context);
    return context;
}

void cFSFMultiPlaneCamera::BuildAllMeta(cMetaContext* context)
{
    // Prevents a second set of handles on top of the first. To rebuild, call DeleteMeta before
    // this.
    if (mHandlesBuilt)
        return;
    int const tab = tabs->Value();
    if (tab == kCameraTab) {
        auto* hud = dynamic_cast<cMetaHudContext*>(context);
        // Leaves mHandlesBuilt false, so a later call with a suitable context can still build the
        // handle.
        if (!hud)
            return;
        // The handle is given the target parameter, so that has to match the position first.
        TargetFromPosition();
        cArray<cFilterStackMetaMPCCamera::cPlane> list;
        for (int i = 0; i < planes->ParameterCount(); ++i) {
            auto const* plane = dynamic_cast<cParameterGroup const*>(planes->Parameter(i));
            // Appended even when the entry is no group or lacks children, with the record's own
            // defaults, so list indices stay equal to plane indices.
            cFilterStackMetaMPCCamera::cPlane record;
            if (auto const* c = ChildAs<cParameterColor>(plane, kPlaneColour))
                record.colour = c->Value();
            if (auto const* t = ChildAs<tTileParameter>(plane, kPlaneTile))
                record.tile = t->ValueGUI();
            if (auto const* s = ChildAs<cParameterImageSource>(plane, kPlaneImage)) {
                record.width = s->ValuePtr()->Width();
                record.height = s->ValuePtr()->Height();
            }
            if (auto const* a = ChildAs<cParameterPoint2>(plane, kPlanePivot))
                record.anchor = cPoint2D(a->Value().x, a->Value().y);
            if (auto const* p = ChildAs<cParameterPoint3>(plane, kPlanePosition))
                record.position = cPoint3D(p->Value().x, p->Value().y, p->Value().z);
            // Passed on as the parameter holds it, while Render converts the same value to
            // radians.
            if (auto const* r = ChildAs<cParameterAngle>(plane, kPlaneRotation))
                record.angle = r->Value();
            if (auto const* s = ChildAs<cParameterBoundedDouble>(plane, kPlaneScale))
                record.scale = s->Value() / 100.0;
            list.Append(record);
        }
        int w = 0, h = 0;
        ProjectSize(w, h);
        auto* handle = new cFilterStackMetaMPCCamera(cMetaObject::tCallback(this, &cFSFMultiPlaneCamera::SelectCB), w,
                                                     h, position, target, roll, fieldOfView, list);
        hud->AddObject(handle);
        handle->GlobalDrag(true);
        mHandles.Append(handle);
        // The camera handle belongs to no plane. The null entry keeps both lists the same length,
        // and PlaneOfHandle answers -1 for it.
        mHandlePlanes.Append(nullptr);
        mBuiltTab = kCameraTab;
    } else if (tab == kPlanesTab) {
        for (int i = 0; i < planes->ParameterCount(); ++i)
            if (auto* plane = dynamic_cast<cParameterGroup*>(planes->Parameter(i)))
                BuildMeta(context, plane);
        mBuiltTab = kPlanesTab;
    }
    // Set even when there are no planes, since an empty planes tab counts as built.
    mHandlesBuilt = true;
}

void cFSFMultiPlaneCamera::BuildMeta(cMetaContext* context, cParameterGroup* plane)
{
    auto* hud = dynamic_cast<cMetaHudContext*>(context);
    if (!hud || !plane)
        return;
    TargetFromPosition();
    // Another kind of group gets no handle but still counts as built.
    if (plane->UserData() != kPlaneKind) {
        mHandlesBuilt = true;
        return;
    }
    int w = 0, h = 0;
    ProjectSize(w, h);
    // The handle gets the parameters themselves, not copies as in the camera handle's list, so it
    // must not outlive the plane.
    auto* handle = new cFilterStackMetaMPCPlane(
        cMetaObject::tCallback(this, &cFSFMultiPlaneCamera::SelectCB), Child(plane, kPlaneColour),
        Child(plane, kPlaneTile), w, h, position, target, roll, fieldOfView, Child(plane, kPlaneImage),
        Child(plane, kPlanePivot), Child(plane, kPlanePosition), Child(plane, kPlaneRotation),
        Child(plane, kPlaneScale));
    hud->AddObject(handle);
    handle->GlobalDrag(true);
    // Both lists grow together; PlaneOfHandle relies on equal positions.
    mHandles.Append(handle);
    mHandlePlanes.Append(plane);
    mHandlesBuilt = true;
}

void cFSFMultiPlaneCamera::DeleteMeta(cMetaContext* context)
{
    if (mHandlesBuilt)
        if (auto* hud = dynamic_cast<cMetaHudContext*>(context))
            for (int i = 0; i < mHandles.Count(); ++i) {
                // Taken out of the context before it is deleted, so the context does not keep a
                // pointer to a dead object.
                hud->RemoveObject(mHandles[i]);
                delete mHandles[i];
            }
    // State is reset even when no handle was deleted. The camera tab as the built tab makes
    // MetaDraw see a mismatch on the planes tab and rebuild there.
    mHandles.Remove(0, mHandles.Count());
    mHandlePlanes.Remove(0, mHandlePlanes.Count());
    mHandlesBuilt = false;
    mBuiltTab = kCameraTab;
}

int cFSFMultiPlaneCamera::PlaneOfHandle(int handle) const
{
    // Looks for the plane by address and not by a stored index, because indices shift when an
    // earlier plane is deleted. The handle index must not be negative.
    cParameterGroup const* plane = handle < mHandlePlanes.Count() ? mHandlePlanes[handle] : nullptr;
    if (plane)
        for (int i = 0; i < planes->ParameterCount(); ++i)
            if (planes->Parameter(i) == plane)
                return i;
    return -1;
}

void cFSFMultiPlaneCamera::MetaDraw(cMetaContext* context)
{
    int const tab = tabs->Value();
    if (tab == kCameraTab) {
        // After a load or a reset the camera handle comes back at once.
        if (mBuiltTab != kCameraTab || !mHandlesBuilt) {
            DeleteMeta(context);
            BuildAllMeta(context);
        }
    } else if (tab == kPlanesTab) {
        // Checking the tab alone is enough here, since DeleteMeta sets mBuiltTab back to the
        // camera tab.
        if (mBuiltTab != kPlanesTab) {
            DeleteMeta(context);
            BuildAllMeta(context);
        }
        // Refreshed at every draw, so the mark follows the selected plane however the selection
        // was changed.
        for (int i = 0; i < mHandles.Count(); ++i)
            if (auto* handle = dynamic_cast<cFilterStackMetaMPCPlane*>(mHandles[i]))
                handle->IsCurrent(PlaneOfHandle(i) == planes->Value());
    }
}

void cFSFMultiPlaneCamera::TabsCB()
{
    // Without a context there are no handles to swap; otherwise the old tab's set goes before the
    // new one is built.
    if (cMetaContext* context = MetaContext()) {
        DeleteMeta(context);
        BuildAllMeta(context);
    }
}

void cFSFMultiPlaneCamera::SelectCB(cMetaObject const* handle)
{
    for (int i = 0; i < mHandles.Count(); ++i) {
        if (mHandles[i] != handle)
            continue;
        int const plane = PlaneOfHandle(i);
        // The camera handle gives -1 and leaves the selection alone.
        if (plane >= 0) {
            // The selection changes before the interface is told, so the update reads the new
            // plane.
            planes->Value(plane);
            planes->CallUpdateGUICB(cParameter::eValueChanged);
        }
        return;
    }
}

} // namespace nFilterStack
