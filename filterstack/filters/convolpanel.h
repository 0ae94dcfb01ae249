// The classic convolution filter's panel.
//
// Stand-in: until the convolution filter exists its panel does not open.
#pragma once

inline void OpenFilter_Convol() {}
