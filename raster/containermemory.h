// The memory limit of the control group (container) the process runs in: the
// smallest cgroup v2 "memory.max" from its group up to the root of its
// hierarchy, or the cgroup v1 "memory.limit_in_bytes" likewise.
#pragma once

#include <cstdint>
#include <string>

// The limit in bytes; 0 when no group sets one. Read once and kept.
std::uint64_t ContainerMemoryLimitBytes();

// Reads the limit anew from the process files (/proc/self/cgroup and
// /proc/self/mountinfo) and group files under root, "" for the real tree, and
// keeps it: a test standing for another container.
void ReadContainerMemoryLimit(std::string const& root);

// The same from the texts of /proc/self/cgroup and /proc/self/mountinfo, with
// the group files read under root ("" for the real tree). Read anew each call.
std::uint64_t ContainerMemoryLimitBytes(std::string const& cgroups, std::string const& mountinfo,
                                        std::string const& root);
