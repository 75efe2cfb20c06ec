/*
 * Makes GDI fonts from a port's text settings and measures text with them. A font number becomes a
 * face name through a list of families that is read once, and NewPortFont joins that name with the
 * port's size and face. The metrics and width calls create a TMeasuringContext for the current
 * port, which selects such a font into a device context and puts the old one back when it goes out
 * of scope. Fonts returned by NewTextFont and NewPortFont belong to the caller, who deletes them.
 */
#include "toolbox/TbFonts.h"

#include "toolbox/TbPorts.h"
#include "toolbox/w_TbFonts.h"

#include <vector>

namespace {

constexpr SInt32 kDefaultTextSize = 12;

std::string SystemFaceName()
{
    LOGFONTA description{};
    if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(description), &description) == 0)
        return "Arial";
    return description.lfFaceName;
}

// Called by EnumFontFamiliesExA for the fonts it finds; list is the vector passed by Families. A
// result of 0 would end the listing early.
int CALLBACK AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(font->lfFaceName);
    return 1;
}

// The ANSI families in the order Windows lists them, read once: font numbers
// must keep their meaning for the whole run.
const std::vector<std::string>& Families()
{
    static const std::vector<std::string> families = [] {
        std::vector<std::string> found;
        LOGFONTA wanted{};
        wanted.lfCharSet = ANSI_CHARSET;
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExA(screen, &wanted, AddFamily, reinterpret_cast<LPARAM>(&found), 0);
        ReleaseDC(nullptr, screen);
        return found;
    }();
    return families;
}

bool IsInstalled(const char* name)
{
    for (const std::string& family : Families()) {
        // The comparison ignores case.
        if (lstrcmpiA(family.c_str(), name) == 0)
            return true;
    }
    return false;
}

// Measures with the port's font on its own context, or on the screen's.
class TMeasuringContext {
public:
    explicit TMeasuringContext(PortPtr port)
        : fDC(port != nullptr && port->nativeDC != nullptr ? reinterpret_cast<HDC>(port->nativeDC)
                                                           : GetDC(nullptr)),
          fBorrowed(port == nullptr || port->nativeDC == nullptr), fFont(NewPortFont(port)),
          fFontBefore(SelectObject(fDC, fFont))
    {
    }
    ~TMeasuringContext()
    {
        // The order matters: GDI does not delete a font that is still selected, so the old one
        // goes back first. The context is released last, and just when it came from GetDC; the
        // port's own stays with the port.
        SelectObject(fDC, fFontBefore);
        DeleteObject(fFont);
        if (fBorrowed)
            ReleaseDC(nullptr, fDC);
    }
    // A copy would delete the same font and release the same context a second time.
    TMeasuringContext(const TMeasuringContext&) = delete;
    TMeasuringContext& operator=(const TMeasuringContext&) = delete;
    HDC DC() const { return fDC; }

private:
    // Members are initialised in this order, whatever the constructor's list says: fFontBefore
    // needs both fDC and fFont, so it must stay last.
    HDC fDC;
    bool fBorrowed;
    HFONT fFont;
    HGDIOBJ fFontBefore;
};

} // namespace

std::string FaceNameOfFontNumber(SInt16 font)
{
    if (font == 1 && IsInstalled("Arial"))
        return "Arial";
    const std::vector<std::string>& families = Families();
    // The number is the index itself: font 2 is the third family listed, and the first two cannot
    // be reached by a number here. Font 0, negative numbers and numbers past the list get the
    // system face.
    if (font >= 2 && std::size_t(font) < families.size())
        return families[std::size_t(font)];
    return SystemFaceName();
}

HFONT NewTextFont(const std::string& faceName, SInt32 pixelSize, UInt8 face)
{
    LOGFONTA description{};
    // A negative height asks for the height of the characters, a positive one for the cell with
    // its internal leading. Size 0 or below gives -12.
    description.lfHeight = -(pixelSize > 0 ? pixelSize : kDefaultTextSize);
    description.lfWeight = (face & kFaceBold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (face & kFaceItalic) ? TRUE : FALSE;
    description.lfUnderline = (face & kFaceUnderline) ? TRUE : FALSE;
    description.lfCharSet = ANSI_CHARSET;
    const std::string name = faceName.empty() ? SystemFaceName() : faceName;
    // Cuts the name to 31 characters and a terminating zero, the room that LOGFONTA has.
    lstrcpynA(description.lfFaceName, name.c_str(), LF_FACESIZE);
    return CreateFontIndirectA(&description);
}

HFONT NewPortFont(PortPtr port)
{
    if (port == nullptr)
        return NewTextFont(SystemFaceName(), kDefaultTextSize, kFacePlain);
    return NewTextFont(FaceNameOfFontNumber(port->txFont), port->txSize, port->txFace);
}

void TbGetFontMetrics(FontMetrics* metrics)
{
    // Works without a current port too: the context then uses the screen and the system face at 12
    // pixels.
    TMeasuringContext context(TbGetCurrentPort());
    TEXTMETRICA native{};
    GetTextMetricsA(context.DC(), &native);
    *metrics = FontMetrics{SInt16(native.tmAscent), SInt16(native.tmDescent), SInt16(native.tmMaxCharWidth),
                           SInt16(native.tmExternalLeading)};
}

SInt32 TbTextWidth(const void* text, SInt32 first, SInt32 count)
{
    // Answers before any font or device context is made.
    if (text == nullptr || count <= 0)
        return 0;
    TMeasuringContext context(TbGetCurrentPort());
    SIZE extent{0, 0};
    GetTextExtentPoint32A(context.DC(), static_cast<const char*>(text) + first, count, &extent);
    return extent.cx;
}

SInt16 TbCharWidth(SInt16 character)
{
    // Just the low byte counts: 0x0141 is measured as 0x41, "A".
    const char single = char(character);
    return SInt16(TbTextWidth(&single, 0, 1));
}
