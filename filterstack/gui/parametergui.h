// The base of every parameter widget of the stack panel: the line bound to its
// parameter, the parameter's change notices and the key buttons of an
// animatable parameter. A widget creates its gadgets in Show with identifiers
// from the layout context, removes exactly those in Hide, writes its
// parameter through ValueGUI and refreshes from ParameterChanged.
#pragma once

#include "filterstack/gui/guiline.h"
#include "filterstack/gui/keynavbuttons.h"
#include "filterstack/parameter.h"
#include "filterstack/simpleparameter.h"

#include <initializer_list>

namespace nFilterStack {

class cGroupGUI;

class cParameterGUI : public nHierarchicalGUI::cGUILine {
public:
    // Installs ParameterChanged as the parameter's one update callback.
    cParameterGUI(cGroupGUI* group, cParameter* parameter);
    ~cParameterGUI() override = 0;

    // Serves the key buttons (201).
    int AIMsg(HReq* req, int msg, void* data) override;
    // The key buttons; then, unless only a key changed, the filter's preview.
    virtual void ParameterChanged(cParameter::eUpdateGUIReason reason);

    cParameter* BaseParameter() const { return mParameter; }
    cGroupGUI* Group() const { return mGroup; }

    // Nothing for a static parameter: no gadget, no identifier.
    void AddKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y);
    void RemoveKeyNavButtons(nHierarchicalGUI::cGUIContext& ctx, int& y);
    void UpdateKeyNavButtons();

protected:
    // The common Hide: takes the requester from the context, removes the
    // gadgets of the slots in order (the counter advancing once per slot, also
    // for empty ones), then the key buttons, and moves y on by the height.
    void HideSlots(nHierarchicalGUI::cGUIContext& ctx, std::initializer_list<int*> slots, int height);
    // The same for a line of a label, a list of buttons and a separator; the list is emptied.
    void HideListLine(nHierarchicalGUI::cGUIContext& ctx, int& label, cArray<int>& buttons, int& separator,
                      int height);

    cGroupGUI* mGroup;
    cParameter* mParameter;
    HReq* mReq = nullptr;
    cKeyNavButtons mKeys;
};

// The base seen through the parameter's typed class P (of value type T).
template <class T, class P = cSimpleParameter<T>>
class cSimpleParameterGUI : public cParameterGUI {
public:
    cSimpleParameterGUI(cGroupGUI* group, P* parameter) : cParameterGUI(group, parameter), mTyped(parameter) {}

protected:
    P* mTyped;
};

// An invisible parameter: no gadget, no height, no identifier; its changes
// still redraw the preview.
class cParameterGUINone : public cParameterGUI {
public:
    cParameterGUINone(cGroupGUI* group, cParameter* parameter) : cParameterGUI(group, parameter) {}
    ~cParameterGUINone() override = default;
};

} // namespace nFilterStack
