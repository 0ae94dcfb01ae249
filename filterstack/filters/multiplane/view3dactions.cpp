// The camera's row of action buttons (the 3D view, the set-up wizard) and
// what the 3D view asks of the filter.
#include "filterstack/filters/multiplane/multiplanecamera.h"

#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"

namespace nFilterStack {

// Set while the action's callback runs: setting the action back to rest calls
// it again, and that call does nothing.
bool sInOpen3DViewCB = false;

namespace {

enum : int { kAction3DView = 1, kActionWizard = 2 };

void NameActions(cParameterAction* action, int viewText)
{
    cArray<int> values;
    values.Append(kAction3DView);
    values.Append(kActionWizard);
    cArray<cWString> names;
    names.Append(FilterText(viewText));
    names.Append(FilterText(44628));
    action->ValuesNames(values, names);
}

} // namespace

void cFSFMultiPlaneCamera::Open3DViewCB()
{
    if (sInOpen3DViewCB || action->Value() == 0)
        return;
    sInOpen3DViewCB = true;
    switch (action->Value()) {
    case kAction3DView:
        if (mView3D) {
            delete mView3D;
            mView3D = nullptr;
            NameActions(action, 44604);
        } else {
            mView3D = new cFSFMultiPlaneCamera3DView(this, planes);
            mView3D->Open();
            NameActions(action, 44627);
        }
        break;
    case kActionWizard:
        OpenWizard();
        break;
    default:
        break;
    }
    action->Value(0);
    sInOpen3DViewCB = false;
}

void cFSFMultiPlaneCamera::Close3DView()
{
    if (!mView3D)
        return;
    delete mView3D;
    mView3D = nullptr;
    NameActions(action, 44604);
}

void cFSFMultiPlaneCamera::SelectViewCB()
{
    tabs->Value(kCameraTab);
    tabs->CallUpdateGUICB(cParameter::eValueChanged);
}

void cFSFMultiPlaneCamera::SelectPlaneCB(int index)
{
    tabs->Value(kPlanesTab);
    tabs->CallUpdateGUICB(cParameter::eValueChanged);
    planes->Value(index);
    planes->CallUpdateGUICB(cParameter::eValueChanged);
}

void cFSFMultiPlaneCamera::ParameterChangedCB(cParameter*)
{
    if (mView3D)
        mView3D->NeedRedraw();
}

void cFSFMultiPlaneCamera::RedrawPreview()
{
    if (mView3D)
        mView3D->NeedRedraw();
}

} // namespace nFilterStack
