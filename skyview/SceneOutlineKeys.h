// The keys of the picture-editing mode in a sky view: with one deep-sky
// object selected they fit its outline instead of turning the view.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TScene;
struct EventRecord;

// True when the key was used to edit the selected object's outline. In the
// mode, with one deep-sky object selected, the view redraws after any key.
Boolean HandleOutlineKey(TScene& scene, const EventRecord& event);
