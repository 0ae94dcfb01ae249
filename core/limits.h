// Every bound the program applies to what a file, a setting, a template, a stack
// or a script can ask, named once with the reason for its value. Code and
// messages take their numbers from here.
#pragma once

namespace nLimits {

} // namespace nLimits
