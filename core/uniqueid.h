// Process-wide unique numbers: the ids of projects, sequences, images and layers.
#pragma once

// One higher at every call, from 1024; safe from any thread.
int GetUniqueID();
