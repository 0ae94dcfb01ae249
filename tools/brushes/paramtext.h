// Reading and writing the brushes' settings as text: numbers of script words
// and stored keys, pen connection and curve texts.
#pragma once

#include <string>

class cProfile;

namespace nParamText {

// The name of a pen connection code.
std::string ConnectionName(int code);
// The curve as text; empty without one.
std::string ProfileText(cProfile const* profile);

} // namespace nParamText
