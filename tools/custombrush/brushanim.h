// The custom brush animation: the brush images of the custom brush tool.
//
// Stand-in: until the custom brush exists there is no brush animation, so no
// brush image to map and nothing to advance.
#pragma once

struct ToolContext;
struct RGBABlock;
struct cb_ImageAnim;

inline cb_ImageAnim* GetToolCustombrush16Anim(ToolContext*) { return nullptr; }
inline RGBABlock* cb_GetImage(cb_ImageAnim*, int) { return nullptr; }
inline void AnimBrushNextImage(ToolContext*) {}
