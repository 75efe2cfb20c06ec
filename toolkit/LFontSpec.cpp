#include "toolkit/LFontSpec.h"

#include "toolkit/PelloryGDI.h"
#include "toolkit/UStandardFonts.h"

namespace {

constexpr SInt32 kDefaultSize = 9;
constexpr SInt16 kSystemTypeface = 0;
constexpr SInt16 kInterfaceTypeface = 1;

// The standard fonts are chosen at start-up. A window built by a tool that
// runs without the start-up (the data tools' progress window) chooses them
// itself, rather than asking for a font without a name.
void ChooseStandardFontsIfNone()
{
    if (gInterfaceFontName.Length() == 0 || gDefaultFontName.Length() == 0)
        ChooseStandardFonts();
}

} // namespace

LFontSpec::LFontSpec()
{
    SetDefaultFontSpec();
}

LFontSpec::~LFontSpec() = default;

void LFontSpec::SetDefaultFontSpec()
{
    mName.Assign("");
    mSize = kDefaultSize;
    UseInterfaceFont();
}

void LFontSpec::UseInterfaceFont()
{
    ChooseStandardFontsIfNone();
    mTypeface = kInterfaceTypeface;
    mName = gInterfaceFontName;
}

void LFontSpec::UsePlainDefaultFont()
{
    ChooseStandardFontsIfNone();
    mTypeface = kSystemTypeface;
    mName = gDefaultFontName;
}

void LFontSpec::GetFontSpecName(LString& name) const
{
    name = mName;
}

void LFontSpec::SetFontSpecName(ConstStringPtr name)
{
    mName.Assign(name);
}

SInt16 LFontSpec::ScaledSize(double scale) const
{
    return SInt16(scale * double(mSize));
}

void LFontSpec::ApplyScaledFont(double scale) const
{
    gGDI.SetTextSize(ScaledSize(scale));
    gGDI.SetCurrentFontName(mName.AsStringPtr());
}

void LFontSpec::ApplyScaledSymbolFont(double scale) const
{
    gGDI.SetTextSize(ScaledSize(scale));
    gGDI.SetCurrentFontName(gSymbolFontName.AsStringPtr());
}
