/** @file hgeDesktop.h What the application asks of the desktop beside the frame loop: its size, the window's icon, message boxes. */
#pragma once

class HGE;

// The desktop of the display the layer's window is on, or of the first display when no window is
// open (hge may be null). When video is not up yet it is brought up for the question and closed
// again, unless keepVideo: then it stays up for the window that follows. False when unknown.
bool hgeGetDesktopSize(HGE* hge, int& width, int& height, bool keepVideo = false);

// The open window's icon from a picture file the layer can load. False without a window or picture.
bool hgeSetWindowIcon(HGE* hge, const char* file);

enum hgeMessageKind { HGE_MESSAGE_INFORMATION, HGE_MESSAGE_WARNING, HGE_MESSAGE_ERROR };

// A modal box with one button, outside any window. False when the desktop could not show it.
bool hgeShowMessageBox(hgeMessageKind kind, const char* caption, const char* text);

// For tools that run the game without anyone watching: no sound device and an offscreen video
// driver, unless the environment already names its own. Before the layer starts.
void hgeChooseQuietDrivers();
