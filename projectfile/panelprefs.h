// Preferences of the printer panel (section "Printer"), read at start-up and
// written at shut-down.
#pragma once

void LoadNewPrinterPrefs();
void SaveNewPrinterPrefs();
