// Mounting the plug-ins, the filter table and the script parser.
//
// Stand-in: until the plug-in host exists no plug-in is mounted: there is nothing to mount or free.
#pragma once

// Start-up: the script plug-in, then every bundle of the plug-ins folder.
inline void InitFilters() {}
// Exit: closes and unmounts every plug-in.
inline void FreeAllPlugIn() {}
// Exit: the filter table.
inline void FreeFilters() {}
// Exit: the script drawing shape.
inline void CloseRexxParse() {}
