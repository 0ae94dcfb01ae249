// Layout of a requester's system gadgets and its title band.
#pragma once

struct HReq;

// Lays out the system gadgets and paints the title band; 0 without system gadgets.
int OrganizeSysMenu(HReq* req);
