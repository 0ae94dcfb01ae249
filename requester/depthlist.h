// The depth order: a doubly linked list of requesters from the back-most
// (HImage.firstReq) to the front-most (HImage.lastReq). Along it the priority
// never increases; a smaller priority lies further in front. Every call takes
// the requester lock.
#pragma once

#include <utility>
#include <vector>

struct HReq;

// The requesters of the depth order with their ids, from the front or from
// the back: a requester freed by an earlier one's handler is skipped (by its
// id), even when a new one took its address.
std::vector<std::pair<HReq*, int>> ReqDepthOrder(bool frontFirst);

// Inserts req at the front of its priority band: in front of every requester
// whose priority is at least its own.
void AddList(HReq* req);
// Inserts req at the back of its priority band: behind every requester whose
// priority is at most its own.
void AddListBack(HReq* req);
// Unlinks req; a requester not in the order is left alone.
void RemList(HReq* req);
