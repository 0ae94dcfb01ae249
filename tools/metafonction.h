// Meta functions: a temporary shape mode with its own event and close callbacks.
//
// Stand-in: until shape modes exist none can run: there is nothing to start or end.
#pragma once

// Starts one (null callbacks end the running one).
inline void FaitMetaFonction(int (*event)(), void (*close)())
{
    (void)event, (void)close;
}
// Ends the running one and restores the shape mode before it.
inline void CloseMetaFonction() {}
