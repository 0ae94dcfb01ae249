// The number of processors parallel runs spread over.
#pragma once

namespace nOS::nCPUInfo {

// The count in use: the fake count when one is set, else the system's count (taken once);
// always between 1 and 32.
int ProcessorCount();

// Overrides the count in use; 0 returns to the system's count. Values above 32 give 32.
void SetFakeProcessorCount(int count);

// The processors this process may use, read now: the CPUs of its affinity mask, fewer
// where a cgroup v2 CPU quota (cpu.max) allows less time; at least 1 (1 when nothing
// can be read).
int SystemProcessorCount();

// The whole processors a cpu.max line ("quota period" or "max period") allows, rounded
// up; 0 for no limit or a line that does not read.
int QuotaProcessors(char const* cpuMax);

// Whether the processor runs AVX2 instructions.
bool HasAVX2();

// Whether the processor runs AVX-512 F, BW and VBMI instructions (asked once).
bool HasAVX512VBMI();

} // namespace nOS::nCPUInfo
