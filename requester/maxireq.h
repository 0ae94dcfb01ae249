// Maximizable requesters (in practice project views): each lives either as an
// ordinary floating requester or in the maximized layout, where one of them
// fills the area the docked requesters leave and the others wait hidden. The
// program-wide maximize mode (HImage.maximizeMode) chooses the layout. The
// views react to messages 112 (hide), 113 (leave the maximized layout) and
// 114 (take the maximized area).
#pragma once

#include <cstdint>

struct HReq;

// Bits of a requester's maximize state.
enum : std::uint32_t {
    kMaxiMaximizable = 2,
    kMaxiFloating = 4,
    kMaxiMaximized = 8,
    kMaxiGhost = 16,
};

// Mode off: an ordinary requester at priority 1000 when panels stay in front
// of display windows, else 0, floating. Mode on: the views shown so far are
// hidden and a docked requester fills the free area, maximized. Message 100
// once in either mode. Null in any other mode or when it cannot be opened.
HReq* AIOpenMaxiReq(int w, int h, int x, int y, unsigned long flags, char* title,
                    int (*msgfn)(HReq*, int, void*));
// Whether AIOpenMaxiReq opens a floating requester now (mode off).
bool AIMaxiReqOpensFloating();
// An invisible 10 x 10 placeholder parked off the screen, a ghost.
HReq* AIOpenMaxiGhostReq(char* title, int (*msgfn)(HReq*, int, void*));
// 0 ghost, 1 floating (also for requesters that are not maximizable or carry
// none of the three states), 2 maximized.
int AIGetMaxiReqMode(HReq* req);
// In maximize mode a maximizable requester that is not maximized is asked to
// take the maximized area (114); otherwise it comes to the front. Nothing for
// an invalid requester or while the maximize lock is raised.
void AIMaxiReqToFront(HReq* req, int flash);
// Switches the maximize mode; req (may be null) is the requester that takes
// the maximized area (mode 1) or comes to the front (mode 0). Nothing when
// the mode is already in force.
void ChangeMaxiReqMode(int mode, HReq* req);
// Sends 113 to every maximized or ghost maximizable requester, front-most
// first, once each.
void ShowAllMaximizableReq();
// Sends 112 to every floating or maximized maximizable requester but except,
// front-most first, clearing their floating and maximized bits.
void HideAllMaximizableReq(HReq* except);
// A docked requester left the dock: in maximize mode another view takes the
// area when the leaving one was maximizable.
void MaximizeReqRemove(HReq* req);
// The maximize lock: raised while the layout sends its own messages.
int MaximizeLockCount();
