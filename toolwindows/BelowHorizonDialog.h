// The question Find and Go To ask before they move a view to an object
// below the shown horizon: hide the horizon and go on, or give up the move.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TScene;

constexpr SInt16 kBelowHorizonLayout = 3050;

// Draws the scene as it is, then asks with the message. OK hides the
// scene's horizon. Answers true unless the user gave the move up.
Boolean ConfirmMoveBelowHorizon(TScene& scene, ConstStringPtr message);
// The message for a named object: the first '*' of the dialog's own text
// becomes the name.
Boolean ConfirmObjectBelowHorizon(TScene& scene, ConstStringPtr objectName);
