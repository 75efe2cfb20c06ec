// What a plug-in may ask for in answer to an idle turn or a click in its
// window: a new viewing location, a new aim of the active sky view, or a
// search. The plug-in owns the reply data; it is read here before the
// operation's handling ends.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Nothing without an active sky view, reply data, or a type from 1 to 4. A
// reply holding a value no view can take (a coordinate or elevation that is
// not a number or infinite, a field of view not above 0) changes nothing;
// latitudes beyond the poles are held at the pole.
void CarryOutPluginReply(UInt8 replyType, const void* replyData);
