// The particle preset browser of a Particles filter: in a window of its own,
// or inside the filter's preview panel.
//
// Stand-in: until the browser is built it shows nothing; Open, Reload and
// Close do nothing.
#pragma once

namespace nFilterStack {

class cFSFParticles;
class cParameterPreviewPanel;

class cParticlesBrowser {
public:
    cParticlesBrowser(cFSFParticles* filter, bool window, cParameterPreviewPanel* panel)
        : mFilter(filter), mWindow(window), mPanel(panel)
    {
    }
    ~cParticlesBrowser() { Close(); }
    cParticlesBrowser(cParticlesBrowser const&) = delete;
    cParticlesBrowser& operator=(cParticlesBrowser const&) = delete;

    void Open() {}
    void Reload() {}
    void Close() {}

    cFSFParticles* Filter() const { return mFilter; }
    bool Window() const { return mWindow; }
    cParameterPreviewPanel* Panel() const { return mPanel; }

private:
    cFSFParticles* mFilter;
    bool mWindow;
    cParameterPreviewPanel* mPanel;
};

} // namespace nFilterStack
