// The handlers of the command table built so far.
#pragma once

struct RexxMsg;

// "vl_nop" and its sisters: replies the argument text after its blanks.
int CMDnop(RexxMsg* msg, char* arguments);
// "vl_redo": runs the remembered drawing command again, its reply dropped.
int CMDredo(RexxMsg* msg, char* arguments);
// Stored strings: user strings in the configuration, project strings in the
// current project.
int CMDreaduserstring(RexxMsg* msg, char* arguments);
int CMDwriteuserstring(RexxMsg* msg, char* arguments);
int CMDreadprojectstring(RexxMsg* msg, char* arguments);
int CMDwriteprojectstring(RexxMsg* msg, char* arguments);
// Plug-ins and the program.
int CMDplugin(RexxMsg* msg, char* arguments);
int CMDquit(RexxMsg* msg, char* arguments);
int CMDversion(RexxMsg* msg, char* arguments);
int CMDmagicnumber(RexxMsg* msg, char* arguments);
int CMDplintercmd(RexxMsg* msg, char* arguments);
// Brush tools: make the brush current, then hand it the rest of the line
// ("toolmode" first keeps the brush's own draw mode) and reply its answer.
int CMDtoolairbrush(RexxMsg* msg, char* arguments);
int CMDtoolwet(RexxMsg* msg, char* arguments);
int CMDtoolpencil(RexxMsg* msg, char* arguments);
int CMDtoolpen(RexxMsg* msg, char* arguments);
int CMDtoolpointe(RexxMsg* msg, char* arguments);
