// Keyboard action: iconify the main window.
#pragma once

void Key_Iconify();
