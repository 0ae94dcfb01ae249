// Whether the forms built for 512-bit vectors (AVX-512) are used where the processor has
// them: on unless turned off, as tests do to compare them with the 256-bit forms.
#pragma once

namespace nWideVectors {

bool Enabled();
void SetEnabled(bool enabled);

} // namespace nWideVectors
