/** @file SessionBus.h Keeping the video layer's message-bus library from starting a bus of its own. */
#pragma once

// Called before the video layer starts. Where no session bus exists, the bus library would run
// dbus-launch to start one nobody else is on, a process and milliseconds before the first picture;
// this tells it there is none. A bus that exists, named or at its usual place, is left alone.
void AvoidSessionBusAutolaunch();
