// The list that entries of one kind join where they are defined, at start-up:
// `bool const registered = (Registry<T>().push_back({...}), true);`, in the
// order of registration.
#pragma once

#include <vector>

template <class T>
std::vector<T>& Registry()
{
    static std::vector<T> list;
    return list;
}
