// Telling the requesters about project changes.
#pragma once

// Every requester learns that the current project changed (message 110).
void ReqProjectChange();
// Every requester learns that a project was activated (message 126).
// Until the requesters listen for it, nobody is told.
inline void AIActivateProject() {}
