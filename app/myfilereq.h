// The program's file browser, made at start-up and destroyed at shut-down.
#pragma once

class cFileBrowser;

extern cFileBrowser* MyFileReqStruct;
