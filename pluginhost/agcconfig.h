// The name of the script list file of the script panel.
#pragma once

#include <string>

namespace nAGCConfig {
inline std::string& Name()
{
    static std::string name = "command.agc";
    return name;
}
} // namespace nAGCConfig

// The script list file's name; "command.agc" until changed.
inline char const* GetAGCConfigName()
{
    return nAGCConfig::Name().c_str();
}
// Sets the name (at most 255 bytes kept; null is ignored).
inline void ChangeAGCConfigName(char const* name)
{
    if (name)
        nAGCConfig::Name() = std::string(name).substr(0, 255);
}
