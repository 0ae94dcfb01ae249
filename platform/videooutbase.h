// A display device made by the program itself: the object embeds a PIDisplay
// record whose operations forward to its virtual functions, so that the
// display-device registry treats it like a plug-in's device.
#pragma once

#include "raster/pivideo.h"

class cWString;

class cVideoOutDeviceBaseClass {
public:
    // Version 300, the name in 8-bit characters (owned), the size in all three
    // size pairs, the aspect and the sixteen forwarders.
    cVideoOutDeviceBaseClass(cWString const& name, int width, int height, double aspect);
    virtual ~cVideoOutDeviceBaseClass();
    cVideoOutDeviceBaseClass(cVideoOutDeviceBaseClass const&) = delete;
    cVideoOutDeviceBaseClass& operator=(cVideoOutDeviceBaseClass const&) = delete;

    // The record to install in the display-device registry.
    PIDisplay* Record() { return &mHolder.record; }
    // The object of a record made by this class.
    static cVideoOutDeviceBaseClass* Of(PIDisplay* record);

    void DeviceName(cWString const& name);
    void Width(int width) { mHolder.record.width = width; }
    void Height(int height) { mHolder.record.height = height; }
    void AspectRatio(double aspect) { mHolder.record.aspect = aspect; }

    virtual int OpenDisplay(int width, int height) = 0;
    virtual int CloseDisplay() = 0;
    [[nodiscard]] virtual int WritePIBlock(PIBlock const* block, int srcX, int srcY, int dstX, int dstY, int width, int height,
                                           unsigned long flags) = 0;
    [[nodiscard]] virtual int WritePixel(int x, int y, unsigned long value1, unsigned long value2) = 0;
    virtual int Clear(unsigned long value) = 0;
    virtual int RectFill(int x, int y, int width, int height, unsigned long value1, unsigned long value2) = 0;
    virtual int Cmd(char const* command, char* reply) = 0;
    [[nodiscard]] virtual int WriteVideoBlock(VideoBlock const* block, int srcX, int srcY, int dstX, int dstY, int width,
                                              int height) = 0;
    virtual int StretchVideoBlock(VideoBlock const* block, double srcX, double srcY, int dstX, int dstY, int width,
                                  int height, double stepX, double stepY) = 0;
    virtual int OpenOutput() = 0;
    virtual double OutputVideoBlock(VideoBlock const* block, int width, int height) = 0;
    virtual int CloseOutput() = 0;
    virtual bool BestVideoMode(VideoInfo* info) = 0;
    // A device of one mode: that mode whatever the index.
    virtual bool EnumVideoMode(int index, VideoInfo* info);
    virtual int GetCurrentVideoMode() { return 0; }
    virtual void SetCurrentVideoMode(int) {}

private:
    struct Holder {
        PIDisplay record;
        cVideoOutDeviceBaseClass* self;
    } mHolder;
};
