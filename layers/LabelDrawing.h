// The labels of sky objects: a small mark that points at the object, then
// the text beside it, in the current port at the pen. Sizes grow with the
// drawing scale (1 on screen, larger when printing), the mark a little more
// slowly than the text.
#pragma once

#include "toolbox/TbGeometry.h"

class LFontSpec;

// The font of object labels, made by the main routine; nil before.
extern LFontSpec* gLabelFont;

// How a label is marked: 0 none, 1 a triangle pointing left at the object,
// 2 to 5 the slanted and square marks above and below, 6 a triangle after
// the text pointing right at the object.
enum : SInt16 {
    kLabelMarkNone = 0,
    kLabelMarkArrow = 1,
    kLabelMarkAfterText = 6,
};

// Draws the mark at the point and the text after it; an empty text draws
// nothing at all.
void DrawLabel(QDPoint point, ConstStringPtr text, SInt16 markStyle, LFontSpec* traits,
               double scale);
// The same with the first character in the symbol font: Greek letters.
void DrawSymbolLabel(QDPoint point, ConstStringPtr text, SInt16 markStyle, LFontSpec* traits,
                     double scale);

// The scale of the marks for a drawing scale.
double MarkScale(double scale);
// Draws the mark of the style at the point and leaves the pen where the
// text starts.
void DrawMark(QDPoint point, SInt16 markStyle, double scale);
// Draws what the style puts after the text, from the pen.
void FinishMark(SInt16 markStyle, double scale);
// The horizontal room before the text: the arrow's when arrows are shown.
SInt16 LabelLead(Boolean arrows, double scale);
