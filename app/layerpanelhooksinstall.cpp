/*
 * Fills a cLayerPanelHooks record with small functions that pass the layer panel's requests on to
 * the shell, then hands it over in one call. Open flags become separate open and close calls, and
 * key actions go through one switch.
 */
#include "app/layerpanelhooksinstall.h"

#include "app/bookmarks.h"
#include "app/keyedit.h"
#include "app/keygeneral.h"
#include "app/keylayers.h"
#include "app/keypanels.h"
#include "app/mainbar.h"
#include "app/paneltoggles.h"
#include "layerpanel/layerpanelhooks.h"

void InstallLayerPanelHooks()
{
    // The functions below capture nothing, so none of them depends on this local record staying
    // alive.
    cLayerPanelHooks hooks;
    // A nonzero flag opens and zero closes.
    hooks.previewSetToggle = [](int open) {
        if (open)
            OpenPreviewSetPanelToogle();
        else
            ClosePreviewSetPanelToogle();
    };
    hooks.proxyChange = [](cMultiProject* project) { MMBProxyChange(project, 0); };
    hooks.layerPanelToggle = [](int open) {
        if (open)
            OpenLayerPanelToogle();
        else
            CloseLayerPanelToogle();
    };
    // An action without a case here is silently passed by, so a new action constant also needs its
    // case in this switch.
    hooks.keyAction = [](int action) {
        switch (action) {
        case cLayerPanelHooks::kNewLayer:
            Key_NewLayer();
            break;
        case cLayerPanelHooks::kLayerMakeAnim:
            Key_LayerMakeAnim();
            break;
        case cLayerPanelHooks::kImportSequence:
            Key_ImportSequence();
            break;
        case cLayerPanelHooks::kToggleLTPanel:
            Key_ToggleLTPanel();
            break;
        case cLayerPanelHooks::kSelectBetweenBookmarks:
            Key_SelectImagesBetwinBookmarks();
            break;
        case cLayerPanelHooks::kCopy:
            Key_Copy();
            break;
        case cLayerPanelHooks::kCut:
            Key_Cut();
            break;
        case cLayerPanelHooks::kPaste:
            Key_Paste();
            break;
        case cLayerPanelHooks::kSelectAll:
            Key_SelectAll();
            break;
        case cLayerPanelHooks::kLayerDuplicate:
            Key_LayerDuplicate();
            break;
        case cLayerPanelHooks::kAlignLeft:
            Key_LayersAlignLeft();
            break;
        case cLayerPanelHooks::kAlignRight:
            Key_LayersAlignRight();
            break;
        default:
            break;
        }
    };
    // Comes last, once the four functions above are set.
    SetLayerPanelHooks(hooks);
}
