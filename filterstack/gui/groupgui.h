// The common base of the lines that hold parameter widgets (the filter line
// and the group widgets): turns a list of parameters into child widgets
// through the factory, and carries key buttons for the group's own parameter.
#pragma once

#include "filterstack/gui/guiline.h"
#include "filterstack/gui/keynavbuttons.h"

namespace nFilterStack {

class cParameter;

class cGroupGUI : public nHierarchicalGUI::cGUIDisclosable {
public:
    // Builds nothing: derived constructors build their parameters' widgets.
    cGroupGUI(nHierarchicalGUI::cGUIGroup* parent, cParameter* parameter);

    virtual void BuildAllParameters(cArrayPtr<cParameter> const& parameters);
    // Appends the widget the parameter's type and display style choose; a
    // type without a widget adds nothing.
    virtual void BuildParameter(cParameter* parameter);
    virtual void RemoveAllParameters();
    // Takes the line out of the children and deletes it.
    virtual void RemoveParameter(nHierarchicalGUI::cGUILine* line);
    // Redraws the filter's canvas preview.
    virtual void RedrawPreview() = 0;
    virtual int AIKeyNavMsg(HReq* req, int msg, void* data);

    cParameter* GroupParameter() const { return mParameter; }

    // The key buttons of the group's parameter, in the context's requester.
    void AddKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y);
    void RemoveKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y);
    void UpdateKeyNavButtons();

private:
    cParameter* mParameter;
    HReq* mKeyReq = nullptr;
    cKeyNavButtons mKeys;
};

// The widget of a parameter, made for the group; null for a type without one.
nHierarchicalGUI::cGUILine* NewParameterWidget(cGroupGUI* group, cParameter* parameter);

} // namespace nFilterStack
