// The emitter handles of a Particles filter on the canvas.
//
// Stand-in: until the handles are built nothing is placed.
#include "filterstack/filters/particles/particlesfilter.h"

namespace nFilterStack {

void cFSFParticles::BuildAllMeta(cMetaContext*) {}

} // namespace nFilterStack
