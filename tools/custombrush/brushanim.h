// The custom brush animation: the brush images of the custom brush tool.
//
// Stand-in: until the custom brush exists there is no brush animation, so no
// brush image to map and nothing to advance.
#pragma once

struct ToolContext;
struct RGBABlock;
struct cb_ImageAnim;
class cPackAnim;

inline cb_ImageAnim* GetToolCustombrush16Anim(ToolContext*) { return nullptr; }
inline RGBABlock* cb_GetImage(cb_ImageAnim*, int) { return nullptr; }
inline void AnimBrushNextImage(ToolContext*) {}
// Makes sure the animated brush's frames are there; its frame sequence, or null
// when it has none.
// Stand-in: no brush animation has frames until the custom brush exists.
inline cPackAnim* cb_ActivatePackAnim(cb_ImageAnim*) { return nullptr; }
