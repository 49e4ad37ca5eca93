// Platform layer: stands in for the Windows GUI entry point. GUI programs define WinMain with
// its usual signature; the process's main (GuiMain.cpp) calls it. Nothing else of the Windows
// entry (instance handles, show commands) exists here: the handles are null and the command
// line is empty.
#pragma once

using HINSTANCE = struct HInstanceTag*;

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showCommand);
