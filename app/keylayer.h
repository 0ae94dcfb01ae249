// Keyboard actions on layers.
//
// Stand-in: until the keyboard actions exist they do nothing.
#pragma once

// A new empty layer above the current one.
inline void Key_NewLayer() {}
// The current layer becomes an animation layer.
inline void Key_LayerMakeAnim() {}
