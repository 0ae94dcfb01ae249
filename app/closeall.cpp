/*
 * Shuts the program down in one pass that depends on its order. Projects and requesters go while
 * the screen still exists, then plug-ins, caches and shared lists, then the image and mask blocks
 * held in HImage, with the screen closed after the pointers into those blocks are cleared. Slots
 * in HImage become null as their blocks go, which lets a repeated call pass over them.
 */
#include "app/closeall.h"

#include "app/mainmenu.h"
#include "app/myfilereq.h"
#include "blend/pixelmix.h"
#include "colour/profilelist.h"
#include "filterstack/gui/stackgui.h"
#include "formats/hold.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "app/videodevices.h"
#include "playback/pifile.h"
#include "project/displaydevices.h"
#include "project/externaldisplay.h"
#include "playback/quicktime.h"
#include "pluginhost/filtertable.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxmsg.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "projectfile/filebrowser.h"
#include "projectfile/fileiconcache.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/polyfill.h"
#include "tools/custombrush/paper.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/reqbroadcast.h"
#include "requester/reqlist.h"
#include "tools/custombrush/fontlist.h"
#include "tools/metafonction.h"

namespace {

// Takes the slot by reference, so the caller's own pointer becomes null and a second call frees
// nothing.
void FreeImage(RGBABlock*& block)
{
    if (block)
        rgbablock_free(block);
    block = nullptr;
}

void FreeBytes(ByteBlock*& block)
{
    if (block)
        FreeByteBlock(block);
    block = nullptr;
}

} // namespace

void CloseAll()
{
    // Set before anything is freed: from here on InitQUIT opens no quit panel over a half-freed
    // system.
    Final = 1;

    CloseMetaFonction();
    ACBFree();
    CloseCacheFileIcon();
    if (cMultiProject::ProjectCount() > 0)
        MultiProject_Delete_All();
    CloseProxies();

    // Without a screen, as after a failed start or on a second call, this whole step is skipped.
    if (HImage.screen) {
        AllReqLockRefresh();
        CloseMultiMainMenu();
        CloseAllRequesters();
    }

    CloseAllDisplayDevices();
    FreeAllPlugIn();
    CloseProfileList();
    MultiProject_Shutdown();
    MultiUndo_ShutDown();
    ULShutDown();
    FreeCacheFile();
    FreeFilters();
    CloseRexxParse();
    nFilterStack::DeleteCurrentStackGUI();

    delete MyFileReqStruct;
    MyFileReqStruct = nullptr;
    FreeFileBrowserIcons();
    CloseAero();

    FreeImage(HImage.extraImage2);
    // The page image is the block made at start-up until the project model
    // replaces it, freeing the old one: the block in use now is freed, once.
    HImage.pageBlock = nullptr;
    FreeImage(HImage.page);
    FreeImage(HImage.extraImage1);
    FreeImage(HImage.spare);
    FreeBytes(HImage.stencil);
    // The flag goes off with its block, so the stencil is never marked on while its pointer is
    // null.
    HImage.stencilOn = 0;
    FreeBytes(HImage.stencilLayers);
    FreeImage(HImage.undo);
    if (HImage.ToolCtx.StrokeMask)
        FreeMaskBlock(HImage.ToolCtx.StrokeMask);
    // The drawing context pointed into the blocks just freed.
    HImage.ToolCtx.Image = nullptr;
    HImage.ToolCtx.UndoImage = nullptr;
    HImage.ToolCtx.Spare = nullptr;
    HImage.ToolCtx.StrokeMask = nullptr;
    // Nulling the screen afterwards also makes a later call skip the requester step above.
    if (HImage.screen)
        HCloseScreen(HImage.screen);
    HImage.screen = nullptr;
    FreePapier();
    FreeBytes(HImage.byteSlot);

    RemoveHold();
    FreePolyFill();
    FreeAllFont();
    CloseMacOSXVideoOut();
    QTExit();
    PIFile_Exit();
}
