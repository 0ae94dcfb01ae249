// The command table: every word of the script language has a row with a
// handler, and the table holds no other.
#include "pluginhost/rexxmsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace nCommandTableTest {

char const* const kWords[] = {
    "vl_writepixel", "vl_dot", "vl_zdot", "vl_fastline", "vl_line", "vl_zline", "vl_zspline", "vl_rect",
    "vl_circle", "vl_ellipse", "vl_text", "vl_fill", "vl_setdrawmode", "vl_colorfactory", "vl_recorder",
    "vl_areainit", "vl_initarea", "vl_areamove", "vl_areadraw", "vl_areacircle", "vl_circlefill",
    "vl_areaellipse", "vl_ellipsefill", "vl_arearect", "vl_rectfill", "vl_densityon", "vl_densityoff",
    "vl_densitymodex", "vl_densitymodey", "vl_densitylinex", "vl_densityliney", "vl_densityx", "vl_densityy",
    "vl_rangeon", "vl_rangeoff", "vl_rangec", "vl_rangev", "vl_wrapx", "vl_wrapy", "vl_airpen", "vl_airbrush",
    "vl_airpower", "vl_pen", "vl_inkpen", "vl_penbrush", "vl_point", "vl_pointpower", "vl_propelling",
    "vl_oil", "vl_oilbrush", "vl_chalk", "vl_pencil", "vl_wetbrush", "vl_wet", "vl_warp", "vl_warpbrush",
    "vl_special", "vl_specialbrush", "vl_texttool", "vl_textbrush", "vl_brushinfo", "vl_getactivetool",
    "vl_getactiveshape", "vl_preserve", "vl_vfgetfont", "vl_vfgetscript", "vl_vfgetstyle", "vl_vftext",
    "vl_vfsetfont", "vl_vfstringsize", "vl_vfrotate", "vl_vfsize", "vl_vfspace", "vl_vfitalic",
    "vl_vftracking", "vl_vfscale", "vl_vfouline", "vl_vfborder", "vl_vfbordercolor", "vl_vfsmooth",
    "vl_vfglow", "vl_vfglowcolor", "vl_brush", "vl_brushcut", "vl_brushpoly", "vl_brushrestore",
    "vl_restorebrush", "vl_recut", "vl_brushrecut", "vl_systextbrush", "vl_brushpower", "vl_handle",
    "vl_brushstretch", "vl_brushrotate", "vl_smoothedge", "vl_flipx", "vl_flipy", "vl_brushoutline",
    "vl_ghostline", "vl_fileinfo", "vl_loadbrush", "vl_loadbrushanim", "vl_loadimage", "vl_loadlayer",
    "vl_loadpalette", "vl_loadproject", "vl_loadsequence", "vl_loadspare", "vl_savebrush", "vl_savebrushanim",
    "vl_savedisplay", "vl_saveimage", "vl_savelayer", "vl_savemode", "vl_savepalette", "vl_saveproject",
    "vl_savesequence", "vl_gethostpath", "vl_gettemppath", "vl_getpath", "vl_alphaloadmode",
    "vl_alphasavemode", "vl_rangegrab", "vl_rangeset", "vl_rangeclear", "vl_rangenoise", "vl_getapen",
    "vl_getbpen", "vl_getpixel", "vl_getpixeldisplay", "vl_piccolor", "vl_setapen", "vl_setbpen",
    "vl_setcolor", "vl_setpalette", "vl_getpalette", "vl_getpixellayer", "vl_projectcurrentid",
    "vl_projectenumid", "vl_projectinfo", "vl_projectselect", "vl_projectnew", "vl_projectclose",
    "vl_projectduplicate", "vl_bookmarksenum", "vl_bookmarkset", "vl_bookmarkclear", "vl_bookmarktoggle",
    "vl_bookmarknext", "vl_bookmarkprev", "vl_background", "vl_clear", "vl_display", "vl_firstimage",
    "vl_lastimage", "vl_layeranim", "vl_layercopy", "vl_layercreate", "vl_layercurrentid", "vl_layercut",
    "vl_layerdensity", "vl_layerdisplay", "vl_layerduplicate", "vl_layergetid", "vl_layergetimage",
    "vl_layergetpos", "vl_layerimage", "vl_layerinfo", "vl_layerinsertimage", "vl_layerkill", "vl_layermove",
    "vl_layerpaste", "vl_layerselect", "vl_layerselectinfo", "vl_layerinvert", "vl_layerset", "vl_layershift",
    "vl_layermerge", "vl_layerstencil", "vl_layermergeall", "vl_layerstretch", "vl_layerrename",
    "vl_framerate", "vl_getfield", "vl_tcmode", "vl_startframe", "vl_layerfetch", "vl_layerhold",
    "vl_imagepush", "vl_imagepop", "vl_velmora2front", "vl_velmora2back", "vl_pellux2front", "vl_pellux2back",
    "vl_host2front", "vl_host2back", "vl_gauge", "vl_lockscreen", "vl_unlockscreen", "vl_lockdisplay",
    "vl_unlockdisplay", "vl_lockmouse", "vl_unlockmouse", "vl_mouseon", "vl_mouseoff", "vl_nop", "vl_quit",
    "vl_waitbutton", "vl_listrequest", "vl_reqfile", "vl_reqnum", "vl_reqfloat", "vl_reqangle",
    "vl_reqstring", "vl_request", "vl_warn", "vl_selectshapetool", "vl_lockuser", "vl_unlockuser",
    "vl_updateundo", "vl_undo", "vl_menuhide", "vl_menushow", "vl_redo", "vl_stackopen", "vl_stackclose",
    "vl_stackloadbin", "vl_stackload", "vl_stacksavebin", "vl_stacksave", "vl_stackapply", "vl_stackclear",
    "vl_stackexecutebin", "vl_stackexecute", "vl_stackpreview", "vl_bump", "vl_chromakey", "vl_colorkey",
    "vl_lumakey", "vl_filter", "vl_plugin", "vl_lutsplinea", "vl_lutsplines", "vl_lutspliner",
    "vl_lutsplineg", "vl_lutsplineb", "vl_lutsplinel", "vl_lutspline", "vl_lutseta", "vl_lutsetr",
    "vl_lutsetg", "vl_lutsetb", "vl_lutsets", "vl_lutsetl", "vl_luta", "vl_lutr", "vl_lutg", "vl_lutb",
    "vl_luts", "vl_lutl", "vl_lut", "vl_setlut", "vl_setluta", "vl_setlutr", "vl_setlutg", "vl_setlutb",
    "vl_setluts", "vl_setlutl", "vl_setlut", "vl_convolve33", "vl_convolve55", "vl_fixmotion", "vl_mosaic",
    "vl_noise", "vl_pantoset", "vl_panto", "vl_panning", "vl_panninglayer", "vl_shadow", "vl_perswrap",
    "vl_smooth", "vl_smoothdensity", "vl_sparetofront", "vl_sparetoback", "vl_spareadddensity",
    "vl_sparesubdensity", "vl_twirl", "vl_tornado", "vl_wave", "vl_gblur", "vl_speed", "vl_blend",
    "vl_crazyblur", "vl_ratio", "vl_fieldcopy", "vl_fielddouble", "vl_getheight", "vl_getmouse",
    "vl_getprojectname", "vl_getuser", "vl_getwidth", "vl_readuserstring", "vl_writeuserstring",
    "vl_readprojectstring", "vl_writeprojectstring", "vl_resetdisplay", "vl_resizepage", "vl_sparekill",
    "vl_killspare", "vl_sparecopy", "vl_copytospare", "vl_spareswap", "vl_swap", "vl_version",
    "vl_flipimagex", "vl_flipimagey", "vl_magicnumber", "vl_plintercmd", "vl_grab", "vl_videodevice",
    "vl_strokesize", "vl_strokepoint", "vl_lockcacheflush", "vl_unlockcacheflush", "vl_brushtoclipboard",
    "vl_imagetoclipboard", "vl_brushfromclipboard", "vl_imagefromclipboard",
};

TEST(CommandTable, HoldsEveryWordOfTheLanguage)
{
    std::vector<std::string> table;
    for (RexxCommand const* r = rcl; r->word; ++r) {
        EXPECT_NE(r->handler, nullptr) << r->word;
        table.emplace_back(r->word);
    }
    std::vector<std::string> expected(std::begin(kWords), std::end(kWords));
    std::sort(table.begin(), table.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(table, expected);
}

} // namespace nCommandTableTest
