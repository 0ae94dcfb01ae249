// The size of a popup menu: one column of 16-pixel lines, or several columns
// when the lines do not fit the monitor's height.
#pragma once

struct Pop;

struct cPopLayout {
    int columnWidth = 16;
    int rows = 1;      // lines per column
    int columns = 1;
    int width = 16;
    int height = 8;
};

// The layout of the menu opened in the placement mode beside a parent
// rectangle whose top is y and height h, on a monitor whose top is
// monitorTop and height monitorHeight (shortcut texts of the lines already
// looked up).
cPopLayout PopUpLayout(Pop const* pop, int mode, int y, int h, int monitorTop, int monitorHeight);
