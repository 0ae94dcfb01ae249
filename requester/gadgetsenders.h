// The small senders through which mini sliders, big sliders, tabs and menu
// bars report to their panel.
#pragma once

struct HMenu;
struct HReq;

// 212 with the step; returns 0 (nothing of the step is left over).
int FoncMiniSlider(HReq* req, HMenu* g, int step);
// 216 with the id and qualifiers; 1 when the panel answered 0 (poll again at
// once), else 0 (wait for input).
int FoncMiniSliderRefresh(HReq* req, HMenu* g);
// A big slider pressed: 200 with the pointer relative to the content area;
// the answer.
int AIDownSlider(HReq* req, HMenu* g, void* user);
// A big slider's knob moved (213) or released (214) with its two positions;
// the answer.
int AIMoveSliderCB(HReq* req, HMenu* g, void* user);
int AIReleaseSliderCB(HReq* req, HMenu* g, void* user);
// 215 with the current tab; 1.
int TabsFonc(HReq* req, HMenu* g);
// 220 with the chosen title; the answer.
int MenuBarFonc(HReq* req, HMenu* g);
// Runs the mini-slider drag on the gadget, then sends 201; 1, or 0 when there
// is no such gadget.
int AISlideButton(HReq* req, int id);
