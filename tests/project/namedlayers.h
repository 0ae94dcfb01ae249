// A project of count still layers named as the layer panel names new layers
// ("<base> 2", "<base> 3", ...), for the tests of work that grows with the layers.
#pragma once

#include "core/localstring.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"

#include <string>

inline cMultiProject* ProjectOfNamedLayers(char const* name, int width, int height, int count)
{
    std::string const base = GetLocalString(25090);
    cMultiProject* p = MultiProject_NewEx(width, height, name, 25.0, 1.0, 0, 0);
    for (int i = 2; p && i <= count; ++i)
        PUNewNamedLayer(p, nullptr, kLayerStill, (base + " " + std::to_string(i)).c_str());
    return p;
}
