// The time-code widgets of the stack panel show time codes or frame numbers
// as the layer panel does.
//
// Stand-in: until the time-code widget exists there is nothing to switch.
#pragma once

namespace nFilterStack {

class cParameterTimeCodeDefaultGUI {
public:
    static void DisplayTimeCode(bool timeCode) { (void)timeCode; }
};

} // namespace nFilterStack
