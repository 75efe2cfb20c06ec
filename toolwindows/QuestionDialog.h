// A modal question whose caption 'MSG ' names what it asks about: the
// below-horizon question of Find, Go To and the planet floater, and the
// planet floater's question before a body is deleted.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <functional>

class LString;

// Builds the layout's dialog, lets makeText rewrite the caption's text,
// shows the dialog and runs it until a button answers: the answer (900 or
// 901), or 0 when the dialog could not be built, which is reported.
SInt32 AskQuestion(SInt16 layout, const std::function<void(LString&)>& makeText);
// The caption's first '*' replaced by the name.
void PutNameForStar(LString& text, ConstStringPtr name);
