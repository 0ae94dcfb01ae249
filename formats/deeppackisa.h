// The packers and unpackers scan and copy with AVX2 where the processor has it, else with
// SSE2; tests use each in turn (internal to formats/). The choice never changes a result.
#pragma once

namespace nDeepPackIsa {

// Answers false (and changes nothing) when AVX2 is asked for and the processor lacks it.
bool UseAVX2(bool on);

} // namespace nDeepPackIsa
