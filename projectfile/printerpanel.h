// The printer panel and its page setup.
//
// Stand-in: until printing exists neither opens.
#pragma once

inline void ConfigNewPrinter() {}
inline void OpenMultiNewPrinter() {}
