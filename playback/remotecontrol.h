// A project's playback controller.
//
// Stand-in: until playback exists nothing plays: stopping, activating and image notices have
// nothing to do, and the playback panel never opens.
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
    // Seconds each image shows while flipping; setting it saves the settings.
    static double FlipDuration() { return FlipTime(); }
    static void FlipDuration(double seconds)
    {
        FlipTime() = seconds;
        SavePrefs();
    }

    // Stops playing and waits for the player to stop.
    void StopAll() {}
    // Its project became the current one.
    void ActivateProject() {}
    // The current image changed.
    void ImageChange() {}
    // Every buffered frame is stale.
    void AllChanged() {}
    // Scrubbing: starts, shows a position, ends there.
    void ScrubbDown() {}
    void ScrubbMove(int) {}
    void ScrubbRelease(int) {}
    // The playback panel.
    void OpenMainUI() {}
    void CloseMainUI() {}
    // Plays the project; plays the frames around the current image once; shows
    // the previous image for a moment.
    void Play() {}
    void FlipAnimation() {}
    void FlipPrevious() {}
    // Takes the project's frame rate again.
    void ResetFPS() {}
    // Releases the controller (once its player has stopped).
    void AutoDelete() { delete this; }

    cMultiProject* Project() const { return mProject; }

private:
    ~cRemoteControl() = default;
    static double& FlipTime()
    {
        static double seconds = 0.25;
        return seconds;
    }
    cMultiProject* mProject;
};
