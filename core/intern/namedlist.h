// A list of records known by their name (a `char const* name` member), in the
// order they were added: one of a name already listed is left out.
#pragma once

#include <cstring>
#include <vector>

template <class T>
void AddNamed(std::vector<T>& list, T const& item)
{
    for (T const& listed : list)
        if (std::strcmp(listed.name, item.name) == 0)
            return;
    list.push_back(item);
}
