// Telling the requesters about project changes.
//
// Until the requesters' notification slots exist, no requester listens.
#pragma once

// Every requester learns that the current project changed (message 110).
inline void ReqProjectChange() {}
// Every requester learns that a project was activated (message 126).
inline void AIActivateProject() {}
