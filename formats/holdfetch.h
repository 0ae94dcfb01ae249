// Holding the current image in a temporary file and fetching it back.
//
// Stand-in: until the hold file exists nothing is held, so there is nothing to fetch.
#pragma once

inline void GereDHOLD() {}
inline void GereDFETCH() {}
