// The requester toolkit's calls into the shell and the later subsystems,
// installed by the shell at start-up (SetRequesterHooks). Until then, and for
// every slot left empty, they do the least: no key is bound to an action, a
// pointer message keeps the buttons and the window position but maps nothing
// into a project, the main window is not iconified and an image offered as the
// custom brush is freed.
#pragma once

struct IntuiMessage;
struct RGBABlock;
struct ToolContext;

struct cRequesterHooks {
    // The shell's keyboard shortcuts: the name of the first key bound to the action.
    char const* (*getFoncShortCut)(char const* action) = nullptr;
    // The shell's pointer and button handling (app/messagemouse.h).
    int (*gereMessageMouse)(IntuiMessage* message, int newPress) = nullptr;
    void (*keyIconify)() = nullptr;
    // The custom brush: makes it from the block, which it takes over.
    void (*custombrush16FromBlock)(ToolContext* context, RGBABlock* block) = nullptr;
};

void SetRequesterHooks(const cRequesterHooks& hooks);

namespace nRequesterHooks {
char const* GetFoncShortCut(char const* action);
int GereMessageMouse(IntuiMessage* message, int newPress);
void Key_Iconify();
void Custombrush16FromBlock(ToolContext* context, RGBABlock* block);
} // namespace nRequesterHooks
