// The keys of the picture-editing mode in a sky view: with a deep-sky
// object or a constellation selected they fit its outline or its picture
// instead of turning the view.
#pragma once

#include "core/LCommander.h"
#include "toolbox/ToolboxTypes.h"

class TScene;
struct EventRecord;

// True when the key was used to edit the selected object's outline or the
// selected constellation's picture. In the mode, with one of those
// selected, the view redraws after any key.
Boolean HandleOutlineKey(TScene& scene, const EventRecord& event);

// The arrow keys reach the view as the Move commands of the keyboard's
// accelerators, never as keys. True when the command came from the arrow
// of the current event (a key, not a menu or a button) and that arrow
// edited the selection as HandleOutlineKey does.
Boolean HandleOutlineArrow(TScene& scene, CommandT command, const EventRecord& current);
