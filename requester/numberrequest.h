// The modal number requesters: an integer, a real number and an angle, typed
// or stepped with a mini slider. Values outside the limits are clamped, never
// refused.
#pragma once

struct HReq;

// 0 when accepted (the value written back, clamped to minimum .. maximum),
// -1 when cancelled (the value unchanged). Title text 22810 when null.
int HIntRequest(char const* title, int* value, int minimum, int maximum);
// 1 accepted, -1 cancelled; with angle the field shows the degree unit and a
// compass dial follows the mini slider while it is held.
int OpenRequestDoublePanel(char const* title, double* value, double minimum, double maximum, int angle);
// 0 accepted, -1 cancelled.
int HDoubleRequest(char const* title, double* value, double minimum, double maximum);
int HAngleRequest(char const* title, double* value, double minimum, double maximum);
// Their message functions; return 1.
int AIRequestIntMsg(HReq* req, int message, void* data);
int AIRequestDoubleMsg(HReq* req, int message, void* data);
