// The three standard font names chosen at start-up, and the lookups of
// installed fonts by name.
#pragma once

#include "core/LString.h"

#include <functional>

// Empty until ChooseStandardFonts fills them, then never changed.
extern LString255 gSymbolFontName;
extern LString255 gInterfaceFontName;
extern LString255 gDefaultFontName;

// True when an ANSI font whose full name is exactly the name (case
// counts) is installed.
bool IsFontInstalled(ConstStringPtr name);

// The symbol font, and as interface and default font the first installed of
// Arial, Times New Roman, Verdana and MS Sans Serif, else the face that the
// system gives for a small Swiss TrueType font.
void ChooseStandardFonts();
// The same with another test of what is installed.
using FontInstalledTest = std::function<bool(ConstStringPtr name)>;
void ChooseStandardFonts(const FontInstalledTest& isInstalled);

// The position (from 0) of the font's family in the system's enumeration of
// ANSI families, names compared without regard to case; 0 when there is no
// such family. An empty name is reported and taken as "Terminal".
void FontNumberForName(ConstStringPtr name, SInt16& number);
