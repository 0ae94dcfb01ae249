// The file browser's cache of file icons.
//
// Until the browser shows icons there is no cache to close.
#pragma once

// Exit: frees the cache and removes its data file.
inline void CloseCacheFileIcon() {}
