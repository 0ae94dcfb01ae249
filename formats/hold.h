// The temporary hold file.
//
// Until images are held on disk there is no hold file to remove.
#pragma once

inline void RemoveHold() {}
