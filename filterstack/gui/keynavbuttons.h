// The three key buttons at the right end of an animatable parameter's line:
// previous key, key at the current time (a toggle), next key.
#pragma once

struct HReq;

namespace nHierarchicalGUI {
class cGUIContext;
}

namespace nFilterStack {

class cParameter;

class cKeyNavButtons {
public:
    // Creates the buttons at tab stop 6 and height y in req, then shows the key state.
    void Add(HReq* req, nHierarchicalGUI::cGUIContext& ctx, int y, cParameter* parameter);
    // Removes the present buttons; the counter advances once per button.
    void Remove(HReq* req, nHierarchicalGUI::cGUIContext& ctx);
    // Arrows full or hollow by the keys on either side; the toggle down on a key.
    void Update(HReq* req, cParameter* parameter);
    // A button acted (201): moves to a key, or makes or deletes the key here; 1 when handled.
    // The key button does what it showed when the press began: it makes (or
    // keeps) a key where it showed none, though the press closed a typed field
    // whose value made one, and deletes the key it showed.
    int Message(HReq* req, int msg, void* data, cParameter* parameter);
    // A press begins in the panel: what the key buttons show from now on was
    // not seen when it began.
    static void PressBegins() { ++sPress; }

    int previous = -1;
    int key = -1;
    int next = -1;

private:
    static unsigned sPress;
    // The key button as drawn (1 down, 0 up, -1 not yet), and as it was drawn
    // when the press numbered mPress began.
    int mShown = -1;
    int mShownAtPress = -1;
    unsigned mPress = 0;
};

} // namespace nFilterStack
