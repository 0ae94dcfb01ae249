// The number of processors parallel runs spread over.
#pragma once

namespace nOS::nCPUInfo {

// The count in use: the fake count when one is set, else the system's count (1 when it
// cannot be read); always between 1 and 32.
int ProcessorCount();

// Overrides the count in use; 0 returns to the system's count. Values above 32 give 32.
void SetFakeProcessorCount(int count);

} // namespace nOS::nCPUInfo
