// The widget of each parameter type and display style. A type whose widget
// class is not built has no row: its parameters have no line.
#include "filterstack/gui/boolactiongui.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/enumgui.h"
#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/gui/parametergui.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"

namespace nFilterStack {

namespace {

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

nHierarchicalGUI::cGUILine* NewParameterWidget(cGroupGUI* group, cParameter* p)
{
    if (!p)
        return nullptr;
    if (p->Display() == cParameter::eDisplayHidden)
        return new cParameterGUINone(group, p);
    switch (p->Type()) {
    case cParameter::eInteger:
        if (p->Display() == cParameter::eDisplaySpreadSheetLetters)
            return new cParameterIntegerSpreadSheetLettersGUI(group, static_cast<cParameterInteger*>(p));
        return new cParameterIntegerDefaultGUI(group, static_cast<cParameterInteger*>(p));
    case cParameter::eDouble:
        return DoubleWidget(group, static_cast<cParameterDouble*>(p));
    case cParameter::eBool:
        return new cParameterBoolDefaultGUI(group, static_cast<cParameterBool*>(p));
    case cParameter::eEnum:
        return EnumWidget(group, static_cast<cParameterEnumA*>(p));
    case cParameter::eAction:
        return ActionWidget(group, static_cast<cParameterAction*>(p));
    default:
        return nullptr;
    }
}

} // namespace nFilterStack
