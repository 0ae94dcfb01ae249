// The round buttons drawn on the title-bar gadgets of floating panels: red on
// the close gadget, yellow on gadget -1, green on maximize and minimize.
#pragma once

struct RGBABlock;

// A new 14 x 14 block holding the icon; the caller deletes it. Null when out of memory.
RGBABlock* MacOSX_NewGreenIcon();
RGBABlock* MacOSX_NewRedIcon();
RGBABlock* MacOSX_NewYellowIcon();
