// The name of the script list file of the script panel.
//
// Stand-in: until the plug-in host exists the name is only kept.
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
// Sets the name (null is ignored).
inline void ChangeAGCConfigName(char const* name)
{
    if (name)
        nAGCConfig::Name() = name;
}
