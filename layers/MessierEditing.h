// Fitting a deep-sky object's outline to its picture by hand: in the
// picture-editing mode keys in a sky view turn, stretch and move the
// selected object's corners and store a zoom field of view for it; the
// save command then writes every object as it now stands.
//
// Keys: 'r' and 't' turn the corners about the centre; 's' and 'd' widen
// and narrow, 'x' and 'c' heighten and lower; the arrows and '1', '2' move
// the whole object; 'p' stores the view's width as the zoom field. Steps
// are a fixed fraction of the object's size on the screen, five times
// smaller with Alt.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

class TMessierLayerHandler;
struct TMessierObject;

// Arrow keys as character codes.
enum : UInt8 {
    kLeftArrowKey = 28,
    kRightArrowKey = 29,
    kUpArrowKey = 30,
    kDownArrowKey = 31,
};

// What a view gives the keys: its pixels per radian and the width of its
// sky in pixels.
struct SMessierEditView {
    double pixelsPerRadian;
    SInt32 skyWidth;
};

// True when the key was one of the editing keys. An object whose corners
// have gathered at one point has no size to step by: its keys do nothing.
Boolean EditMessierObject(TMessierObject& object, UInt8 character, Boolean altDown, const SMessierEditView& view);

// Axis 1 (left and right arrows), 2 (up and down) or 3 ('1', '2').
void MoveMessierObject(TMessierObject& object, SInt32 axis, Boolean positive, double step);
void StretchMessierObject(TMessierObject& object, Boolean width, Boolean grow, double step);
void TurnMessierObject(TMessierObject& object, Boolean positive, double step);
void StoreMessierZoom(TMessierObject& object, SInt32 skyWidth, double pixelsPerRadian);

// Writes the handler's objects as the deep-sky data file at the path,
// replacing it in one step; three objects of the first table get their
// right types on the way (24 a star cloud, 40 a double star, 73 a group).
// The error of the step that failed.
OSErr RewriteMessierFile(TMessierLayerHandler& handler, const std::string& path);
// The save dialog of both deep-sky writers; false when cancelled.
Boolean AskMessierFileToSave(FileSpec& outSpec);
// Tells the user that the file named was not written, and why.
void TellMessierFileNotWritten(const FileSpec& spec, OSErr err);
// The save command: asks for the file, then writes it; a failure is told.
void SaveEditedMessierFile();
