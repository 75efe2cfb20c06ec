// The sky view as layer code draws into it: the drawing canvas, and the
// situation the view shows. The sky view pane implements it.
#pragma once

#include "renderer/TSkyCanvas.h"

class TLayerSituation;

class TLayerCanvas : public TSkyCanvas {
public:
    // Nil while the view shows no situation.
    virtual TLayerSituation* GetLayerSituation() const = 0;
};
