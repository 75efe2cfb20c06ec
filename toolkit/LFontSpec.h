// A font as layers, options and controls carry it: a name, a size in pixels
// before scaling, and a typeface number (0 the system font, 1 the interface
// font, else a number from FontNumberForName).
#pragma once

#include "core/LString.h"

class LFontSpec {
public:
    // The interface font at size 9.
    LFontSpec();
    virtual ~LFontSpec();
    LFontSpec(const LFontSpec& other) = default;
    LFontSpec& operator=(const LFontSpec& other) = default;

    void SetDefaultFontSpec();
    void UseInterfaceFont();
    void UsePlainDefaultFont();

    void GetFontSpecName(LString& name) const;
    void SetFontSpecName(ConstStringPtr name);
    SInt32 GetFontSpecSize() const { return mSize; }
    void SetFontSpecSize(SInt32 size) { mSize = size; }
    SInt16 GetFontSpecFace() const { return mTypeface; }
    void SetFontSpecFace(SInt16 typeface) { mTypeface = typeface; }

    // Makes the font current in the drawing layer at scale times its size
    // (cut toward zero); the symbol form keeps the size and takes the
    // symbol font's name.
    void ApplyScaledFont(double scale) const;
    void ApplyScaledSymbolFont(double scale) const;

private:
    SInt16 ScaledSize(double scale) const;

    LString255 mName;
    SInt32 mSize = 9;
    SInt16 mTypeface = 1;
};
