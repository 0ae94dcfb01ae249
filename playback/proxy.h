// A project's preview object: a proxy that keeps reduced frames (type 1 and up)
// or the direct renderer (type 0).
//
// Stand-in: until previews exist the object only keeps its type and whether it is active; it holds
// no frames, so change notices have nothing to drop.
#pragma once

class cMultiProject;

class cPPreview {
public:
    cPPreview(cMultiProject* project, int type) : mProject(project), mType(type) {}
    // The proxy checks its frames again (0, 0: against the frame descriptors).
    void Change(int, int) {}
    // Frames made (done) of those it keeps (total).
    void Stat(int& done, int& total) const { done = total = 0; }

    cMultiProject* mProject;
    int mType;
    bool mActive = false;
};

// A new preview object of a type for a project.
inline cPPreview* AllocProxy(cMultiProject* project, int type)
{
    return new cPPreview(project, type);
}
// Its type; 0 for null.
inline int ProxyType(cPPreview* proxy)
{
    return proxy ? proxy->mType : 0;
}
inline void ProxyDelete(cPPreview* proxy)
{
    delete proxy;
}
inline void ProxyActivate(cPPreview* proxy)
{
    if (proxy)
        proxy->mActive = true;
}
inline void ProxyInactivate(cPPreview* proxy)
{
    if (proxy)
        proxy->mActive = false;
}
// All frames, or frames first to last, changed.
inline void ProxyChange(cPPreview*) {}
inline void ProxyChange(cPPreview*, int, int) {}

// The size ratio of proxy frames (1 at start) and their storage mode (1 at
// start; 0 keeps 4 bytes a pixel, other values 2).
namespace nProxySettings {
inline int& Ratio()
{
    static int ratio = 1;
    return ratio;
}
inline int& Mode()
{
    static int mode = 1;
    return mode;
}
} // namespace nProxySettings
inline int ProxyGetRatio()
{
    return nProxySettings::Ratio();
}
inline void ProxySetRatio(int ratio)
{
    nProxySettings::Ratio() = ratio;
}
inline int GetProxyMode()
{
    return nProxySettings::Mode();
}
inline void SetProxyMode(int mode)
{
    nProxySettings::Mode() = mode;
}
