// A project's playback controller.
//
// Stand-in: until playback exists nothing plays: stopping, activating and image notices have
// nothing to do.
#pragma once

class cMultiProject;

class cRemoteControl {
public:
    explicit cRemoteControl(cMultiProject* project) : mProject(project) {}
    cRemoteControl(cRemoteControl const&) = delete;
    cRemoteControl& operator=(cRemoteControl const&) = delete;

    // The playback settings (section "Remote").
    static void LoadPrefs() {}
    static void SavePrefs() {}

    // Stops playing and waits for the player to stop.
    void StopAll() {}
    // Its project became the current one.
    void ActivateProject() {}
    // The current image changed.
    void ImageChange() {}
    // Takes the project's frame rate again.
    void ResetFPS() {}
    // Releases the controller (once its player has stopped).
    void AutoDelete() { delete this; }

    cMultiProject* Project() const { return mProject; }

private:
    ~cRemoteControl() = default;
    cMultiProject* mProject;
};
