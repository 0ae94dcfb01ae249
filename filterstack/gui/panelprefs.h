// The effect stack panel's preferences: section "EffectStackGUI" of the
// current configuration (place and size, open or not with its preview on or
// off, simple mode and the preview settings). Loading creates the stack and
// the panel first.
#pragma once

namespace nFilterStack {

void LoadStackPrefs();
// Writes the keys, then closes the panel when it is open.
void SaveStackPrefs();

} // namespace nFilterStack
