// The movie library's life.
//
// Until movies are read and written through it there is nothing to end.
#pragma once

// Exit.
inline void QTExit() {}
