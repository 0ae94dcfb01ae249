// A 64-bit print of everything that decides a particle simulation: what the
// engine copied from the filter, the parameters it borrows (which ones and
// their values), every key of the filter's key list and the value of each
// channel without keys, and the obstacle's own print (what decides its images
// at every time; null for no obstacle). Two engines with the same print reach
// the same particles at every time. The key list's current position and the
// values it gives there are left out: moving in time changes no print.
#pragma once

#include <cstdint>

struct KeyList;

namespace nFilterStack {

class cRenderParticle;

std::uint64_t SimulationPrint(cRenderParticle const& engine, KeyList* keys, std::uint64_t const* obstaclePrint);

} // namespace nFilterStack
