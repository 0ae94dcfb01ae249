// Registers the two preset item classes (filter presets and saved stacks)
// with the item registry; the registry calls it before its first lookup.
#pragma once

namespace nFilterStack {

void RegisterPresetBinables();

} // namespace nFilterStack
