// The handlers of the page command families: projects, layers, marks, the
// spare page, image files, the interface and display, and the requesters.
#pragma once

// Gives the page command handlers one shape: a message, a writable argument text and an int
// result, so that one function pointer type fits them all. A caller can therefore keep them in a
// table and call whichever matches a command. RexxMsg is only named here, because the handlers
// take it by pointer; code that reads its fields needs the full type. The compiler can't tell one
// handler from another by type, so a wrong entry in such a table still compiles. A definition
// whose parameters differ, such as char const* arguments, becomes a separate overload and leaves
// the declared one undefined at link time.
struct RexxMsg;

// Projects.
int CMDloadproject(RexxMsg* msg, char* arguments);
int CMDsaveproject(RexxMsg* msg, char* arguments);
int CMDprojectcurrentid(RexxMsg* msg, char* arguments);
int CMDprojectenumid(RexxMsg* msg, char* arguments);
int CMDprojectinfo(RexxMsg* msg, char* arguments);
int CMDprojectselect(RexxMsg* msg, char* arguments);
int CMDprojectnew(RexxMsg* msg, char* arguments);
int CMDprojectclose(RexxMsg* msg, char* arguments);
int CMDprojectduplicate(RexxMsg* msg, char* arguments);
int CMDfirstimage(RexxMsg* msg, char* arguments);
int CMDlastimage(RexxMsg* msg, char* arguments);
int CMDframerate(RexxMsg* msg, char* arguments);
int CMDgetfield(RexxMsg* msg, char* arguments);
int CMDtcmode(RexxMsg* msg, char* arguments);
int CMDstartframe(RexxMsg* msg, char* arguments);
int CMDratio(RexxMsg* msg, char* arguments);
int CMDgetheight(RexxMsg* msg, char* arguments);
int CMDgetwidth(RexxMsg* msg, char* arguments);
// A name can't travel in the int result, so this handler has to hand its text back by another way
// than its return value.
int CMDgetprojectname(RexxMsg* msg, char* arguments);
int CMDresizepage(RexxMsg* msg, char* arguments);

// Layers and their images.
int CMDgetpixellayer(RexxMsg* msg, char* arguments);
int CMDlayeranim(RexxMsg* msg, char* arguments);
int CMDlayercopy(RexxMsg* msg, char* arguments);
int CMDlayercreate(RexxMsg* msg, char* arguments);
int CMDlayercurrentid(RexxMsg* msg, char* arguments);
int CMDlayercut(RexxMsg* msg, char* arguments);
int CMDlayerdensity(RexxMsg* msg, char* arguments);
int CMDlayerdisplay(RexxMsg* msg, char* arguments);
int CMDlayerduplicate(RexxMsg* msg, char* arguments);
int CMDlayergetid(RexxMsg* msg, char* arguments);
int CMDlayergetimage(RexxMsg* msg, char* arguments);
int CMDlayergetpos(RexxMsg* msg, char* arguments);
int CMDlayerimage(RexxMsg* msg, char* arguments);
int CMDlayerinfo(RexxMsg* msg, char* arguments);
int CMDlayerinsertimage(RexxMsg* msg, char* arguments);
int CMDlayerkill(RexxMsg* msg, char* arguments);
int CMDlayermove(RexxMsg* msg, char* arguments);
int CMDlayerpaste(RexxMsg* msg, char* arguments);
int CMDlayerselect(RexxMsg* msg, char* arguments);
int CMDlayerselectinfo(RexxMsg* msg, char* arguments);
int CMDlayerinvert(RexxMsg* msg, char* arguments);
int CMDlayerset(RexxMsg* msg, char* arguments);
int CMDlayershift(RexxMsg* msg, char* arguments);
int CMDlayermerge(RexxMsg* msg, char* arguments);
int CMDlayerstencil(RexxMsg* msg, char* arguments);
// A separate handler from CMDlayermerge, whose name is the start of this one. Code that matches
// handlers or commands by prefix has to test the longer name first or compare whole names.
int CMDlayermergeall(RexxMsg* msg, char* arguments);
int CMDlayerstretch(RexxMsg* msg, char* arguments);
int CMDlayerrename(RexxMsg* msg, char* arguments);
int CMDlayerfetch(RexxMsg* msg, char* arguments);
int CMDlayerhold(RexxMsg* msg, char* arguments);
int CMDimagepush(RexxMsg* msg, char* arguments);
// Push and pop share no handle or token in their signatures, so nothing at this level ties a pop
// to the push before it.
int CMDimagepop(RexxMsg* msg, char* arguments);

// Marks.
int CMDbookmarksenum(RexxMsg* msg, char* arguments);
int CMDbookmarkset(RexxMsg* msg, char* arguments);
int CMDbookmarkclear(RexxMsg* msg, char* arguments);
int CMDbookmarktoggle(RexxMsg* msg, char* arguments);
int CMDbookmarknext(RexxMsg* msg, char* arguments);
int CMDbookmarkprev(RexxMsg* msg, char* arguments);

// The spare page.
int CMDloadspare(RexxMsg* msg, char* arguments);
int CMDsparetofront(RexxMsg* msg, char* arguments);
int CMDsparetoback(RexxMsg* msg, char* arguments);
// The name has three d's in a row, "add" followed by "density". Spelled with two, it is another
// function, and a call to it fails to compile.
int CMDspareadddensity(RexxMsg* msg, char* arguments);
int CMDsparesubdensity(RexxMsg* msg, char* arguments);
int CMDsparekill(RexxMsg* msg, char* arguments);
int CMDsparecopy(RexxMsg* msg, char* arguments);
int CMDspareswap(RexxMsg* msg, char* arguments);

// Image files, save and alpha modes, folders.
int CMDfileinfo(RexxMsg* msg, char* arguments);
int CMDloadimage(RexxMsg* msg, char* arguments);
int CMDloadpalette(RexxMsg* msg, char* arguments);
int CMDloadsequence(RexxMsg* msg, char* arguments);
int CMDsaveimage(RexxMsg* msg, char* arguments);
int CMDsavemode(RexxMsg* msg, char* arguments);
int CMDsavepalette(RexxMsg* msg, char* arguments);
int CMDsavesequence(RexxMsg* msg, char* arguments);
int CMDgetpath(RexxMsg* msg, char* arguments);
int CMDgethostpath(RexxMsg* msg, char* arguments);
int CMDgettemppath(RexxMsg* msg, char* arguments);
int CMDalphaloadmode(RexxMsg* msg, char* arguments);
// Loading and saving have a handler each, so a change to how the alpha mode is handled may have to
// be made in both this one and CMDalphaloadmode.
int CMDalphasavemode(RexxMsg* msg, char* arguments);
int CMDimagetoclipboard(RexxMsg* msg, char* arguments);
int CMDimagefromclipboard(RexxMsg* msg, char* arguments);

// The interface and the display.
int CMDsavedisplay(RexxMsg* msg, char* arguments);
// CMDgetpixellayer, among the layer handlers, has the same type, so using one in place of the
// other gives no compile error.
int CMDgetpixeldisplay(RexxMsg* msg, char* arguments);
int CMDdisplay(RexxMsg* msg, char* arguments);
int CMDvelmora2front(RexxMsg* msg, char* arguments);
int CMDvelmora2back(RexxMsg* msg, char* arguments);
int CMDgauge(RexxMsg* msg, char* arguments);
int CMDlockscreen(RexxMsg* msg, char* arguments);
// The lock and unlock handlers of this group come in pairs: screen, mouse, user and cache flush.
// Each is a plain call that returns an int, with no guard object, so a caller that leaves early
// has to make the matching unlock call itself.
int CMDunlockscreen(RexxMsg* msg, char* arguments);
int CMDlockmouse(RexxMsg* msg, char* arguments);
int CMDunlockmouse(RexxMsg* msg, char* arguments);
int CMDwaitbutton(RexxMsg* msg, char* arguments);
int CMDlockuser(RexxMsg* msg, char* arguments);
int CMDunlockuser(RexxMsg* msg, char* arguments);
int CMDupdateundo(RexxMsg* msg, char* arguments);
int CMDundo(RexxMsg* msg, char* arguments);
int CMDmenuhide(RexxMsg* msg, char* arguments);
int CMDmenushow(RexxMsg* msg, char* arguments);
int CMDgetmouse(RexxMsg* msg, char* arguments);
int CMDgetuser(RexxMsg* msg, char* arguments);
int CMDresetdisplay(RexxMsg* msg, char* arguments);
int CMDlockcacheflush(RexxMsg* msg, char* arguments);
int CMDunlockcacheflush(RexxMsg* msg, char* arguments);

// Requesters.
int CMDlistrequest(RexxMsg* msg, char* arguments);
int CMDreqfile(RexxMsg* msg, char* arguments);
int CMDreqnum(RexxMsg* msg, char* arguments);
// As with CMDreqstring, the int result can't hold the entered value as it is: a fraction would be
// cut off and a text doesn't fit.
int CMDreqfloat(RexxMsg* msg, char* arguments);
int CMDreqangle(RexxMsg* msg, char* arguments);
int CMDreqstring(RexxMsg* msg, char* arguments);
int CMDrequest(RexxMsg* msg, char* arguments);
int CMDwarn(RexxMsg* msg, char* arguments);
