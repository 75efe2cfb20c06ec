// Moving the observer onto a body, as one step of Undo: the context menu's
// "view from" and the planet floater's Go There.
#pragma once

class TDynamicPlanet;
class TSituation;

// The situation's location becomes a place on the body; standing on a body
// already, the place keeps its longitude, latitude and elevation. Plays the
// move's sound and submits the undoable location change.
void MoveObserverToBody(TSituation& situation, TDynamicPlanet& body);
