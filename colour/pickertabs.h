// The colour picker's tabs as its message function builds and removes them.
#pragma once

struct HReq;

// Builds tab 0 ... 3 in the requester (nothing for another index).
void BuildPickerTab(HReq* req, int tab);
// Removes the gadgets first ... first + 99 of one tab and forgets the images it showed.
void RemovePickerGadgets(HReq* req, int first);
// Forgets every tab image (the requester is closing).
void ForgetPickerImages();
// The frame around the box of the edited pen.
void AddPenFrame(HReq* req);
