// The quit flag: 0 while the program runs; the main loop ends once it is above 0.
#pragma once

extern int Final;
