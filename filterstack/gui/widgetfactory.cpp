// The widget of each parameter type and display style. A type whose widget
// class is not built has no row: its parameters have no line.
#include "filterstack/gui/anglegui.h"
#include "filterstack/gui/boolactiongui.h"
#include "filterstack/gui/colorpickergui.h"
#include "filterstack/gui/colorrangegui.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/enumgui.h"
#include "filterstack/gui/groupenumgui.h"
#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/grouparraygui.h"
#include "filterstack/gui/groupwidgets.h"
#include "filterstack/gui/histogramgui.h"
#include "filterstack/gui/imagesourcegui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/gui/pointgui.h"
#include "filterstack/gui/quaterniongui.h"
#include "filterstack/gui/rotationgui.h"
#include "filterstack/gui/sequencesourcegui.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"

#include "filterstack/gui/colorgui.h"
#include "filterstack/gui/convolvegui.h"
#include "filterstack/gui/fontgui.h"
#include "filterstack/gui/gradientgui.h"
#include "filterstack/gui/previewpanelgui.h"
#include "filterstack/gui/profilegui.h"
#include "filterstack/gui/smhrangegui.h"
#include "filterstack/gui/strokegui.h"
#include "filterstack/gui/textgui.h"
#include "filterstack/gui/timecodegui.h"
#include "filterstack/gui/variationgui.h"

namespace nFilterStack {

namespace {

// Picks the number widget by display style. A style without a case, including one added to
// cParameter later, gets the default widget, so the result is never null. For example,
// eDisplaySliderRed gives cParameterDoubleSliderRedGUI and eDisplayPercent gives
// cParameterDoublePercentGUI.
nHierarchicalGUI::cGUILine* DoubleWidget(cGroupGUI* group, cParameterDouble* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayPercent:
        return new cParameterDoublePercentGUI(group, p);
    case cParameter::eDisplaySlider:
        return new cParameterDoubleSliderGUI(group, p);
    case cParameter::eDisplaySliderTemperature:
        return new cParameterDoubleSliderTemperatureGUI(group, p);
    case cParameter::eDisplaySliderMagenta:
        return new cParameterDoubleSliderMagentaGUI(group, p);
    case cParameter::eDisplaySliderLuma:
        return new cParameterDoubleSliderLumaGUI(group, p);
    case cParameter::eDisplaySliderRed:
        return new cParameterDoubleSliderRedGUI(group, p);
    case cParameter::eDisplaySliderGreen:
        return new cParameterDoubleSliderGreenGUI(group, p);
    case cParameter::eDisplaySliderBlue:
        return new cParameterDoubleSliderBlueGUI(group, p);
    case cParameter::eDisplaySliderAlpha:
        return new cParameterDoubleSliderAlphaGUI(group, p);
    default:
        return new cParameterDoubleDefaultGUI(group, p);
    }
}

// Falls back to cParameterEnumDefaultGUI in the same way, so an enum whose style is neither of the
// two named here still gets a line.
nHierarchicalGUI::cGUILine* EnumWidget(cGroupGUI* group, cParameterEnumA* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayEnumIcons:
        return new cParameterEnumIconsGUI(group, p);
    case cParameter::eDisplayEnumButtons:
        return new cParameterEnumButtonsGUI(group, p);
    default:
        return new cParameterEnumDefaultGUI(group, p);
    }
}

// Check boxes and tabs have classes of their own. The other styles share cParameterGUIGroupEnum,
// so a new style has to be given a case here or that class will show it.
nHierarchicalGUI::cGUILine* GroupEnumWidget(cGroupGUI* group, cParameterGroupEnum* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayCheckBoxGroupEnum:
        return new cParameterCheckBoxGUIGroupEnum(group, p);
    case cParameter::eDisplayTabsGroupEnum:
        return new cParameterTabsGUIGroupEnum(group, p);
    default:
        // The flag is false just for eDisplayGroupEnumFlat; a style not known here passes true and
        // so counts as not flat.
        return new cParameterGUIGroupEnum(group, p, p->Display() != cParameter::eDisplayGroupEnumFlat);
    }
}

// The menu is the fallback, so an action with a style not named here ends up as
// cParameterActionMenuGUI rather than without a widget.
nHierarchicalGUI::cGUILine* ActionWidget(cGroupGUI* group, cParameterAction* p)
{
    switch (p->Display()) {
    case cParameter::eDisplayActionButtons:
        return new cParameterActionButtonsGUI(group, p);
    case cParameter::eDisplayActionIcons:
        return new cParameterActionIconsGUI(group, p);
    default:
        return new cParameterActionMenuGUI(group, p);
    }
}

} // namespace

// Chooses the widget for a parameter in three steps: a null parameter gives null, a hidden one
// gets a cParameterGUINone, and otherwise Type selects the class, with Display refining the choice
// for some types. No record is kept here of what was made, so avoiding a second widget for the
// same parameter is up to the caller. The result can be null and has to be tested before use.
nHierarchicalGUI::cGUILine* NewParameterWidget(cGroupGUI* group, cParameter* p)
{
    if (!p)
        return nullptr;
    // Tested before the type, because cases such as eAngle do not look at Display and would give a
    // hidden parameter its full widget. It also means that a hidden parameter gets a line even
    // when its type has no case below.
    if (p->Display() == cParameter::eDisplayHidden)
        return new cParameterGUINone(group, p);
    // The casts below are unchecked, so they rest on Type matching the real class of the object; a
    // mismatch would be undefined behaviour. A new case must pair the type with the class that
    // reports it.
    switch (p->Type()) {
    case cParameter::eGroup:
        // Only the style without a header is singled out; any other style goes to
        // cParameterGUIGroup.
        if (p->Display() == cParameter::eDisplayGroupNoHeader)
            return new cParameterGUIGroupNoHeader(group, static_cast<cParameterGroup*>(p));
        return new cParameterGUIGroup(group, static_cast<cParameterGroup*>(p));
    case cParameter::eGroupBool:
        return new cParameterGUIGroupBool(group, static_cast<cParameterGroupBool*>(p));
    case cParameter::eGroupEnum:
        return GroupEnumWidget(group, static_cast<cParameterGroupEnum*>(p));
    // The last argument is true unless the style is eDisplayGroupArrayFlat, the same pattern as
    // for the enum group and the sequence source.
    case cParameter::eGroupArray:
        return new cParameterGUIGroupArray(group, static_cast<cParameterGroupArray*>(p),
                                           p->Display() != cParameter::eDisplayGroupArrayFlat);
    case cParameter::eAngle:
        return new cParameterAngleDefaultGUI(group, static_cast<cParameterAngle*>(p));
    // One class serves the three rotation types. Nothing passed here says which of them it is, so
    // the widget has to learn that from the parameter.
    case cParameter::eRotationH:
    case cParameter::eRotationP:
    case cParameter::eRotationB:
        return new cParameterRotationHPBDefaultGUI(group, static_cast<cParameterRotationHPB*>(p));
    case cParameter::ePoint2:
        return new cParameterPoint2DefaultGUI(group, static_cast<cParameterPoint2*>(p));
    case cParameter::ePoint3:
        return new cParameterPoint3DefaultGUI(group, static_cast<cParameterPoint3*>(p));
    case cParameter::ePointGrid3:
        return new cParameterPointGrid3DefaultGUI(group, static_cast<cParameterPointGrid3*>(p));
    case cParameter::eImageSource:
        return new cParameterImageSourceDefaultGUI(group, static_cast<cParameterImageSource*>(p));
    case cParameter::eImageChannel:
        return new cParameterImageChannelDefaultGUI(group, static_cast<cParameterImageChannel*>(p));
    case cParameter::eSequenceSource:
        return new cParameterSequenceSourceDefaultGUI(group, static_cast<cParameterSequenceSource*>(p),
                                                      p->Display() != cParameter::eDisplaySequenceSourceFlat);
    case cParameter::eQuaternion:
        return new cParameterQuaternionDefaultGUI(group, static_cast<cParameterQuaternion*>(p));
    // Both widgets take the same bounded parameter class, so the style alone decides:
    // eDisplayVariationProfile gets the row with the curve picture, any other style the plain row.
    case cParameter::eDoubleVariation:
        if (p->Display() == cParameter::eDisplayVariationProfile)
            return new cParameterDoubleVariationProfileGUI(group, static_cast<cParameterBoundedDoubleVariation*>(p));
        return new cParameterDoubleVariationDefaultGUI(group, static_cast<cParameterBoundedDoubleVariation*>(p));
    case cParameter::eColor:
        return new cParameterColorDefaultGUI(group, static_cast<cParameterColor*>(p));
    case cParameter::eColorAlpha:
        return new cParameterColorAlphaDefaultGUI(group, static_cast<cParameterColorAlpha*>(p));
    case cParameter::eProfile:
        return new cParameterProfileDefaultGUI(group, static_cast<cParameterProfile*>(p));
    case cParameter::eGradient:
        return new cParameterGradientDefaultGUI(group, static_cast<cParameterGradient*>(p));
    case cParameter::eSeparator:
        return new cParameterSeparatorDefaultGUI(group, static_cast<cParameterSeparator*>(p));
    case cParameter::eStroke:
        return new cParameterStrokeDefaultGUI(group, static_cast<cParameterStroke*>(p));
    case cParameter::eFont:
        return new cParameterFontDefaultGUI(group, static_cast<cParameterFont*>(p));
    case cParameter::eTimeCode:
        return new cParameterTimeCodeDefaultGUI(group, static_cast<cParameterTimeCode*>(p));
    case cParameter::eSMHRange:
        return new cParameterSMHRangeDefaultGUI(group, static_cast<cParameterSMHRange*>(p));
    case cParameter::ePreviewPanel:
        return new cParameterPreviewPanelDefaultGUI(group, static_cast<cParameterPreviewPanel*>(p));
    // The type is called eText, but the object behind it is a cParameterWString, the class its
    // widget is written for.
    case cParameter::eText:
        return new cParameterWStringDefaultGUI(group, static_cast<cParameterWString*>(p));
    case cParameter::eConvolveMatrix:
        return new cParameterConvolveMatrixDefaultGUI(group, static_cast<cParameterConvolveMatrix*>(p));
    case cParameter::eInteger:
        if (p->Display() == cParameter::eDisplaySpreadSheetLetters)
            return new cParameterIntegerSpreadSheetLettersGUI(group, static_cast<cParameterInteger*>(p));
        return new cParameterIntegerDefaultGUI(group, static_cast<cParameterInteger*>(p));
    // The helper takes the typed pointer, so the cast is done here. A double with
    // eDisplaySliderAlpha passes the hidden test, is cast on the next line and comes back from
    // DoubleWidget as a cParameterDoubleSliderAlphaGUI.
    case cParameter::eDouble:
        return DoubleWidget(group, static_cast<cParameterDouble*>(p));
    case cParameter::eBool:
        return new cParameterBoolDefaultGUI(group, static_cast<cParameterBool*>(p));
    case cParameter::eEnum:
        return EnumWidget(group, static_cast<cParameterEnumA*>(p));
    case cParameter::eAction:
        return ActionWidget(group, static_cast<cParameterAction*>(p));
    // The histogram and channel range widgets are made by functions of their own. Whatever those
    // return is passed on unchanged, null included.
    case cParameter::eHistogram:
        return NewHistogramWidget(group, static_cast<cParameterHistogram*>(p));
    case cParameter::eColorChannelRange:
        return NewColorRangeWidget(group, static_cast<cParameterColorChannelRange*>(p));
    case cParameter::eColorRangePicker:
        return new cParameterColorRangePickerDefaultGUI(group, static_cast<cParameterColorRangePicker*>(p));
    // This is the same null as for a missing parameter, so the result does not tell a caller which
    // of the two it was. A type added to cParameter without a case here ends up in this branch and
    // simply gets no widget.
    default:
        return nullptr;
    }
}

} // namespace nFilterStack
