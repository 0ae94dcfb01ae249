// The 16 x 16 arrow icons of disclosure and key buttons, the layer panel and
// the file browser's sort columns: opaque black on a transparent ground. Each
// is a new block owned by the caller; null when out of memory.
#pragma once

struct RGBABlock;

namespace nHierarchicalGUI {

RGBABlock* GetRightArrow();
RGBABlock* GetLeftArrow();
RGBABlock* GetDownArrow();
RGBABlock* GetUpArrow();
RGBABlock* GetRightArrowHollow();
RGBABlock* GetLeftArrowHollow();
// The down arrow when disclosed, else the right arrow.
RGBABlock* GetDisclosureArrow(bool disclosed);

} // namespace nHierarchicalGUI
