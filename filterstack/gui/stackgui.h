// The effect stack panel.
//
// Stand-in: until the panel exists it is never open.
#pragma once

class cFileConfig;

namespace nFilterStack {

class cStackGUI {
public:
    // Saves the panel's stack into a settings store / loads it from one.
    void Export(cFileConfig*) {}
    void Import(cFileConfig*) {}
};

// The open effect stack panel, or null.
inline cStackGUI* GetCurrentStackGUI()
{
    return nullptr;
}

} // namespace nFilterStack
