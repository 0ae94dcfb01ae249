// The default names of new layers: "<text 25090> n" with the first n from 1 up
// that no layer of the project bears (names compared ignoring case). One walk of
// the project's layers finds it, and a run of new layers goes on from there.
#pragma once

#include <string>
#include <unordered_map>

class cLayer;
class cMultiProject;

class cDefaultLayerNames {
public:
    explicit cDefaultLayerNames(cMultiProject* project);

    // A layer as PUNewNamedLayer makes it, named with the first free number,
    // which it then bears; null when there is no project.
    cLayer* NewLayer(cLayer* after, int type);
    // A layer of the project was renamed from `before`.
    void Renamed(char const* before, char const* after);

    // The name a layer made now takes.
    std::string Next();

    // The default name of number n.
    static std::string Name(int n);

private:
    // n when the name is the default name of number n, else 0.
    int Number(char const* name) const;
    void Bear(char const* name, int change);

    cMultiProject* mProject;
    // The text before the number, cut so that any number fits the name.
    std::string mBase;
    // How many layers bear the name of each number that any bears.
    std::unordered_map<int, int> mBearers;
    // No number below this one is free.
    int mFirstFree = 1;
};
