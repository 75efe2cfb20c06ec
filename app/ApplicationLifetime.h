// The application object's life as the main routine runs it: built behind
// the splash window, then taken down with the shared services it leans on.
// A program that runs the application without the main routine's
// command-line step uses the same calls.
#pragma once

class LModalDialogHandler;

// The shared services the application object leans on, made before it:
// the drawing globals and fonts, the textures, the situation's default
// settings, the label font, the screen's format with the sky palette, and
// the class registry.
void PrepareSharedServices();
// The splash window ('PPob' 3041) stays up while the application is built,
// drawn once as it is shown: no event loop runs to draw it later. It is
// splashScreen until CloseSplash takes it down.
LModalDialogHandler* ShowSplash();
void CloseSplash(LModalDialogHandler* handler);

// Makes gXApplication behind the splash; a failure tells the user and
// ends the program.
void BuildApplication();
// Deletes the application and the shared drawing services, then runs the
// exit actions.
void TearDown();
