// The shared curve editor as the brushes bind their fall-off curves to it.
//
// Stand-in: until the curve editor exists nothing is bound and no editor opens.
#pragma once

class cProfile;

// Binds a curve to the editor; change(data) runs after each edit.
inline void InstallProfLIST(cProfile*, void (*)(void*), void*) {}
inline void OpenEditProfile() {}
// Redraws the editor after its curve changed elsewhere.
inline void RedrawProfilePanel() {}
