// Telling the requesters about project changes.
#pragma once

// Unless the program is quitting: the gadget-work slot of every requester,
// front-most first, with no gadget and kind 12 (message 110).
void ReqProjectChange();
// Message 126 to every requester, from the back-most to the front-most.
void AIActivateProject();
