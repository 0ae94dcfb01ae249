// The behaviour slots that opening installs in a requester: gadget input,
// move, depth, resize and key scan.
#pragma once

class cWString;
struct HMenu;
struct HReq;

int TravailMultiAIReq(HReq* req, HMenu* menu, int kind);
HReq* MoveMultiAIReq(HReq* req, int* x, int* y);
int DepthMultiAIReq(HReq* req);
HReq* FoncResizeAIReq(HReq* req, int* x, int* y, int* w, int* h, int edges);
int FoncScanKey(const cWString& keys, HMenu* menu, HReq* req, int code, int qualifiers);
