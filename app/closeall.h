// Tearing the running system down.
#pragma once

// Sets the quit flag and frees everything in a fixed order: projects, requesters,
// plug-ins, caches, the page images and the screen. Copes with a half-built
// system and may be called again: every slot of the screen record is null
// afterwards and there is no screen.
void CloseAll();
