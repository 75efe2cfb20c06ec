/*
 * Chooses the standard font names and answers questions about installed fonts by running GDI
 * enumerations over the screen's DC. Each lookup passes a search record through the enumeration's
 * LPARAM; the callback fills it in and returns 0 to stop early. ChooseStandardFonts must run
 * before code that reads the three names.
 */
#include "toolkit/UStandardFonts.h"

#include "core/UDebugging.h"

#include <windows.h>

#include <cstring>
#include <string>

LString255 gSymbolFontName;
LString255 gInterfaceFontName;
LString255 gDefaultFontName;

namespace {

const char* const kInterfaceCandidates[] = {"Arial", "Times New Roman", "Verdana", "MS Sans Serif"};

// Byte 0 of a Pascal string is its length and the characters follow without a terminator, so the
// length has to be passed on.
std::string AsText(ConstStringPtr name)
{
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

std::string UpperCased(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

// The screen's DC for one enumeration.
class TScreenDC {
public:
    // Each GetDC needs its ReleaseDC; copying is barred because two owners would release the same
    // DC twice.
    TScreenDC() : fDC(GetDC(nullptr)) {}
    ~TScreenDC() { ReleaseDC(nullptr, fDC); }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    HDC DC() const { return fDC; }

private:
    HDC fDC;
};

struct TNameSearch {
    std::string name;
    bool found = false;
};

int CALLBACK MatchFullName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM search)
{
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    auto* state = reinterpret_cast<TNameSearch*>(search);
    state->found = std::strcmp(reinterpret_cast<const char*>(full->elfFullName), state->name.c_str()) == 0;
    return state->found ? 0 : 1;
}

struct TFamilySearch {
    std::string upperName;
    SInt16 number = 0;
    bool found = false;
};

// Each family that does not match adds one, so a match on the third call leaves number at 2.
int CALLBACK CountToFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM search)
{
    auto* state = reinterpret_cast<TFamilySearch*>(search);
    if (UpperCased(font->lfFaceName) == state->upperName) {
        state->found = true;
        return 0;
    }
    ++state->number;
    return 1;
}

// The face the system reports for a small Swiss TrueType font.
void UseSystemSwissFace(LString& name)
{
    LOGFONTA description{};
    description.lfHeight = -9;
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    description.lfPitchAndFamily = FF_SWISS;
    std::strcpy(description.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&description);
    TScreenDC screen;
    HGDIOBJ before = SelectObject(screen.DC(), font);
    char face[256] = {};
    GetTextFaceA(screen.DC(), sizeof face, face);
    // The old font goes back first, since GDI does not delete a font that is still selected into a
    // DC.
    SelectObject(screen.DC(), before);
    DeleteObject(font);
    name.Assign(face);
}

} // namespace

bool IsFontInstalled(ConstStringPtr name)
{
    TNameSearch search{AsText(name)};
    LOGFONTA description{};
    description.lfCharSet = ANSI_CHARSET;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    // Cuts the name to 31 characters and a terminator to fit the field; the callback still
    // compares the whole name.
    lstrcpynA(description.lfFaceName, search.name.c_str(), LF_FACESIZE);
    TScreenDC screen;
    EnumFontFamiliesExA(screen.DC(), &description, MatchFullName, reinterpret_cast<LPARAM>(&search), 0);
    return search.found;
}

void ChooseStandardFonts()
{
    ChooseStandardFonts(IsFontInstalled);
}

void ChooseStandardFonts(const FontInstalledTest& isInstalled)
{
    gSymbolFontName.Assign("Symbol");
    // Emptied first, so a length of 0 after the loop means that no candidate was installed.
    gInterfaceFontName.Assign("");
    for (const char* candidate : kInterfaceCandidates) {
        const LString255 name(candidate);
        if (isInstalled(name.AsStringPtr())) {
            gInterfaceFontName = name;
            // Earlier candidates win: with Times New Roman and Verdana installed but not Arial,
            // Times New Roman is taken.
            break;
        }
    }
    if (gInterfaceFontName.Length() == 0)
        UseSystemSwissFace(gInterfaceFontName);
    gDefaultFontName = gInterfaceFontName;
}

void FontNumberForName(ConstStringPtr name, SInt16& number)
{
    std::string wanted = AsText(name);
    if (wanted.empty()) {
        SignalIfNot_(false);
        wanted = "Terminal";
    }
    TFamilySearch search{UpperCased(wanted)};
    LOGFONTA everyFamily{};
    everyFamily.lfCharSet = ANSI_CHARSET;
    everyFamily.lfPitchAndFamily = DEFAULT_PITCH;
    TScreenDC screen;
    EnumFontFamiliesExA(screen.DC(), &everyFamily, CountToFamily, reinterpret_cast<LPARAM>(&search), 0);
    // After a failed search number holds the count of all families, which is no position, so 0
    // replaces it.
    number = search.found ? search.number : 0;
}
