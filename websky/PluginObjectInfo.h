// The object-info record the plug-ins hear about an object: its names, its
// place in the sky of the situation, and the handles they may pass back.
#pragma once

#include "websky/PluginInterface.h"

class TSelection;
class TSituation;

// Fills the whole record; with no selection it is only cleared.
void BuildObjectInfo(TSelection* selection, PluginObjectInfo& record, TSituation* situation);

// The view record of a sky view's projector.
class TProjector;
void BuildViewRecord(TProjector& projector, PluginViewRecord& record);
