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
    void Update(HReq* req, cParameter* parameter) const;
    // A button acted (201): moves to a key, or makes or deletes the key here; 1 when handled.
    int Message(HReq* req, int msg, void* data, cParameter* parameter) const;

    int previous = -1;
    int key = -1;
    int next = -1;
};

} // namespace nFilterStack
