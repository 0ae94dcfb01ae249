// The start panel: the choice of the first project.
//
// Stand-in: until the panel exists it chooses what a person most often does: a first project of the
// page size of the [Config] preferences (640 x 480 unless set).
#pragma once

// 1 when a first project was chosen (it is then current), 0 when the panel was
// closed without a choice.
int OpenStartMenu();
