// The handlers of the command table built so far.
#pragma once

// Declares the handlers that GereRexxMsg calls through the command table, so they share one
// signature and one contract. The reply is appended to the message, and the returned int is
// ignored. The argument text is a zero-ended, writable copy that starts at the blank after the
// command word, or is empty when only blanks follow. It lies in a work area that the next command
// of the line overwrites, so a handler must not keep a pointer into it after returning. A table
// row needs its word in lower case, since the typed word is lowered before the comparison.
struct RexxMsg;

// "vl_nop" and its sisters: replies the argument text after its blanks.
int CMDnop(RexxMsg* msg, char* arguments);
// "vl_redo": runs the remembered drawing command again, its reply dropped.
int CMDredo(RexxMsg* msg, char* arguments);
// Stored strings: user strings in the configuration, project strings in the
// current project.
int CMDreaduserstring(RexxMsg* msg, char* arguments);
// A text to store reaches its handler with its tabs intact only when the table row sets keepsTabs;
// without it, "a", a tab and "b" arrive as "a b".
int CMDwriteuserstring(RexxMsg* msg, char* arguments);
int CMDreadprojectstring(RexxMsg* msg, char* arguments);
// On a bracketed line the brackets in a stored text must balance, because the splitter counts them
// inside quotes too: "a[0]b" passes whole, while "a]b" ends its command at the "]".
int CMDwriteprojectstring(RexxMsg* msg, char* arguments);
// The effect stack panel and its stacks; a plug-in run over a rectangle.
int CMDstackopen(RexxMsg* msg, char* arguments);
int CMDstackclose(RexxMsg* msg, char* arguments);
int CMDstackloadbin(RexxMsg* msg, char* arguments);
int CMDstackload(RexxMsg* msg, char* arguments);
int CMDstacksavebin(RexxMsg* msg, char* arguments);
int CMDstacksave(RexxMsg* msg, char* arguments);
int CMDstackapply(RexxMsg* msg, char* arguments);
int CMDstackclear(RexxMsg* msg, char* arguments);
int CMDstackexecutebin(RexxMsg* msg, char* arguments);
// A handler that runs a further line gets a separate reply buffer for it, but args, argf,
// userreplied and ParseCrochet are shared. Numbers still needed afterwards must be copied out
// first, because a nested command may fill the same slots.
int CMDstackexecute(RexxMsg* msg, char* arguments);
int CMDstackpreview(RexxMsg* msg, char* arguments);
int CMDfilter(RexxMsg* msg, char* arguments);
// Plug-ins and the program.
int CMDplugin(RexxMsg* msg, char* arguments);
int CMDquit(RexxMsg* msg, char* arguments);
// An error reply does not stop the line: in "[a][b]" the second command still runs after the first
// replied ERROR, so a handler cannot rely on the one before it having succeeded.
int CMDversion(RexxMsg* msg, char* arguments);
int CMDmagicnumber(RexxMsg* msg, char* arguments);
int CMDplintercmd(RexxMsg* msg, char* arguments);
int CMDgrab(RexxMsg* msg, char* arguments);
int CMDvideodevice(RexxMsg* msg, char* arguments);
int CMDrecorder(RexxMsg* msg, char* arguments);
// Tools and draw modes, drawing, areas, brushes, fill mapping, vector text
// and colours. Commands that choose a tool or draw through it accept
// "toolmode" first: the tool then keeps its own draw mode instead of taking
// over the one in use before.
int CMDwritepixel(RexxMsg* msg, char* arguments);
// A drawing command that stores itself for "vl_redo" needs the start of its argument text, so that
// pointer has to be kept: the readers answer an advanced position, and storing that one would lose
// the arguments already read.
int CMDdot(RexxMsg* msg, char* arguments);
int CMDzdot(RexxMsg* msg, char* arguments);
int CMDfastline(RexxMsg* msg, char* arguments);
int CMDline(RexxMsg* msg, char* arguments);
int CMDzline(RexxMsg* msg, char* arguments);
int CMDzspline(RexxMsg* msg, char* arguments);
int CMDrect(RexxMsg* msg, char* arguments);
int CMDcircle(RexxMsg* msg, char* arguments);
int CMDellipse(RexxMsg* msg, char* arguments);
int CMDtext(RexxMsg* msg, char* arguments);
int CMDfill(RexxMsg* msg, char* arguments);
int CMDsetdrawmode(RexxMsg* msg, char* arguments);
int CMDareainit(RexxMsg* msg, char* arguments);
int CMDareamove(RexxMsg* msg, char* arguments);
int CMDareadraw(RexxMsg* msg, char* arguments);
int CMDareacircle(RexxMsg* msg, char* arguments);
int CMDareaellipse(RexxMsg* msg, char* arguments);
// Coordinates taken from args may sit at the very ends of the int range because reading saturates,
// so a sum such as x + width can overflow unless the values are checked or widened first.
int CMDrectfill(RexxMsg* msg, char* arguments);
int CMDdensityon(RexxMsg* msg, char* arguments);
int CMDdensityoff(RexxMsg* msg, char* arguments);
int CMDdensitymodex(RexxMsg* msg, char* arguments);
int CMDdensitymodey(RexxMsg* msg, char* arguments);
int CMDdensitylinex(RexxMsg* msg, char* arguments);
int CMDdensityliney(RexxMsg* msg, char* arguments);
int CMDdensityx(RexxMsg* msg, char* arguments);
int CMDdensityy(RexxMsg* msg, char* arguments);
int CMDrangeon(RexxMsg* msg, char* arguments);
int CMDrangeoff(RexxMsg* msg, char* arguments);
int CMDrangec(RexxMsg* msg, char* arguments);
int CMDrangev(RexxMsg* msg, char* arguments);
int CMDwrapx(RexxMsg* msg, char* arguments);
int CMDwrapy(RexxMsg* msg, char* arguments);
int CMDtoolairbrush(RexxMsg* msg, char* arguments);
int CMDtoolairbrushpower(RexxMsg* msg, char* arguments);
int CMDtoolpen(RexxMsg* msg, char* arguments);
int CMDtoolpointe(RexxMsg* msg, char* arguments);
int CMDtoolpointepower(RexxMsg* msg, char* arguments);
int CMDtooloil(RexxMsg* msg, char* arguments);
int CMDtoolpencil(RexxMsg* msg, char* arguments);
int CMDtoolwet(RexxMsg* msg, char* arguments);
int CMDtoolwarp(RexxMsg* msg, char* arguments);
int CMDtoolspecial(RexxMsg* msg, char* arguments);
int CMDtooltext(RexxMsg* msg, char* arguments);
int CMDvftext(RexxMsg* msg, char* arguments);
int CMDbrushinfo(RexxMsg* msg, char* arguments);
int CMDgetactivetool(RexxMsg* msg, char* arguments);
int CMDgetactiveshape(RexxMsg* msg, char* arguments);
int CMDpreserve(RexxMsg* msg, char* arguments);
int CMDvfgetfont(RexxMsg* msg, char* arguments);
int CMDvfgetscript(RexxMsg* msg, char* arguments);
int CMDvfgetstyle(RexxMsg* msg, char* arguments);
int CMDvfname(RexxMsg* msg, char* arguments);
int CMDvfstringsize(RexxMsg* msg, char* arguments);
int CMDvfrotate(RexxMsg* msg, char* arguments);
int CMDvfsize(RexxMsg* msg, char* arguments);
int CMDvfspace(RexxMsg* msg, char* arguments);
int CMDvfitalic(RexxMsg* msg, char* arguments);
int CMDvftracking(RexxMsg* msg, char* arguments);
int CMDvfscale(RexxMsg* msg, char* arguments);
int CMDvfoutline(RexxMsg* msg, char* arguments);
int CMDvfborder(RexxMsg* msg, char* arguments);
int CMDvfbordercolor(RexxMsg* msg, char* arguments);
int CMDvfsmooth(RexxMsg* msg, char* arguments);
int CMDvfglow(RexxMsg* msg, char* arguments);
int CMDvfglowcolor(RexxMsg* msg, char* arguments);
int CMDcutbrush(RexxMsg* msg, char* arguments);
int CMDcutbrushpoly(RexxMsg* msg, char* arguments);
int CMDbrushrestore(RexxMsg* msg, char* arguments);
int CMDsystextbrush(RexxMsg* msg, char* arguments);
int CMDtoolcustombrushpower(RexxMsg* msg, char* arguments);
int CMDhandle(RexxMsg* msg, char* arguments);
int CMDbrushstretch(RexxMsg* msg, char* arguments);
int CMDbrushrotate(RexxMsg* msg, char* arguments);
int CMDsmoothedge(RexxMsg* msg, char* arguments);
int CMDflipbrushx(RexxMsg* msg, char* arguments);
int CMDflipbrushy(RexxMsg* msg, char* arguments);
int CMDbrushoutline(RexxMsg* msg, char* arguments);
int CMDghostline(RexxMsg* msg, char* arguments);
int CMDloadbrush(RexxMsg* msg, char* arguments);
int CMDloadbrushanim(RexxMsg* msg, char* arguments);
int CMDsavebrush(RexxMsg* msg, char* arguments);
int CMDsavebrushanim(RexxMsg* msg, char* arguments);
int CMDrangegrab(RexxMsg* msg, char* arguments);
int CMDrangeset(RexxMsg* msg, char* arguments);
int CMDrangeclear(RexxMsg* msg, char* arguments);
int CMDrangenoise(RexxMsg* msg, char* arguments);
int CMDgetapen(RexxMsg* msg, char* arguments);
int CMDgetbpen(RexxMsg* msg, char* arguments);
// Replies of a bracketed line can be matched to its commands by position: "[a][b][c]" where b says
// nothing gives "[1][][3]". This holds only while a handler calls replyRexxCmd at most once, since
// a second call adds a group of its own.
int CMDgetpixel(RexxMsg* msg, char* arguments);
int CMDpiccolor(RexxMsg* msg, char* arguments);
int CMDsetapen(RexxMsg* msg, char* arguments);
int CMDsetbpen(RexxMsg* msg, char* arguments);
int CMDsetcolor(RexxMsg* msg, char* arguments);
int CMDsetpalette(RexxMsg* msg, char* arguments);
int CMDgetpalette(RexxMsg* msg, char* arguments);
int CMDcolorfactory(RexxMsg* msg, char* arguments);
int CMDbackground(RexxMsg* msg, char* arguments);
int CMDclear(RexxMsg* msg, char* arguments);
int CMDselectshapetool(RexxMsg* msg, char* arguments);
int CMDstrokesize(RexxMsg* msg, char* arguments);
int CMDstrokepoint(RexxMsg* msg, char* arguments);
int CMDbrushtoclip(RexxMsg* msg, char* arguments);
int CMDbrushfromclip(RexxMsg* msg, char* arguments);
int CMDblend(RexxMsg* msg, char* arguments);
int CMDfixmotion(RexxMsg* msg, char* arguments);
int CMDsmooth(RexxMsg* msg, char* arguments);
int CMDsmoothdensity(RexxMsg* msg, char* arguments);
int CMDgblur(RexxMsg* msg, char* arguments);
int CMDcrazyblur(RexxMsg* msg, char* arguments);
int CMDconvolve33(RexxMsg* msg, char* arguments);
// args and argf have 32 slots, so one RexxReadNumbers call may ask for 32 numbers at most, and the
// next call reuses the same slots.
int CMDconvolve55(RexxMsg* msg, char* arguments);
int CMDbump(RexxMsg* msg, char* arguments);
int CMDmosaic(RexxMsg* msg, char* arguments);
int CMDnoise(RexxMsg* msg, char* arguments);
// Whole-image moves: panning, twirl, wave, drop shadow, speed trails, the
// perspective wrap of the custom brush, the panto offset, field copies and
// the page flips.
int CMDpanning(RexxMsg* msg, char* arguments);
int CMDtornado(RexxMsg* msg, char* arguments);
int CMDwave(RexxMsg* msg, char* arguments);
int CMDshadow(RexxMsg* msg, char* arguments);
int CMDspeed(RexxMsg* msg, char* arguments);
int CMDperswrap(RexxMsg* msg, char* arguments);
int CMDpanto(RexxMsg* msg, char* arguments);
int CMDcopyfield(RexxMsg* msg, char* arguments);
int CMDdoublefield(RexxMsg* msg, char* arguments);
int CMDflipimagex(RexxMsg* msg, char* arguments);
// Commands that change the page image share ExitEffect as their end, called once the pixels are
// final because it may redraw the project.
int CMDflipimagey(RexxMsg* msg, char* arguments);
