// The list that entries of one kind join where they are defined, at start-up,
// in the order of registration (the registers of core/panelloads.h and
// core/settingsreaders.h).
#pragma once

#include <vector>

template <class T>
std::vector<T>& Registry()
{
    static std::vector<T> list;
    return list;
}
