// The pictures of the grid warp's edit-mode buttons: point editing and box
// editing (17 x 17), copying a grid onto the other and swapping them
// (19 x 19). Each is a new block the caller owns; null when memory is short.
#pragma once

struct RGBABlock;

RGBABlock* WGEditPointIcon();
RGBABlock* WGEditBoxIcon();
RGBABlock* WGSrcToDestIcon();
RGBABlock* WGDestToSrcIcon();
RGBABlock* WGSwapSrcDestIcon();
