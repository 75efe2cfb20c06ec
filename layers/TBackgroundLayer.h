// The sky background: the first layer drawn, under every other. It paints
// black in darkness, the daylight colour the viewing location gives for the
// Sun's altitude, white in chart view and nothing on paper; near the
// horizon of a local view it can paint a glow that brightens towards the
// horizon. It remembers what it painted, so that objects drawn later can
// blend with the sky and the star layers can ask how faint a star still
// shows against it.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TOption.h"

class TLocation;
class TProjector;
class TSkyCanvas;

#include <functional>

constexpr OSType kBackgroundOptionsID = FourCharCode("BaOp");
constexpr SInt32 cmd_Daylight = 5002;
// Stored forms before this document version have no gradient setting.
constexpr SInt32 kBackgroundGradientVersion = 6;
// A dark sky, or one not computed: every star shows.
constexpr SInt16 kNoSkyLimit = 0x7FFF;

class TBackgroundOptions : public TOption {
public:
    TBackgroundOptions();
    // Reads at gDocumentVersion, after the class ID.
    explicit TBackgroundOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;

    void SetDaylight();
    void ClearDaylight();
    void ToggleDaylight();

    Boolean fDaylight = true;
    Boolean fGradient = true;

private:
    void SetDaylightFlag(Boolean on);
};

void* CreateBackgroundOptionsStream(LStream* stream);

// The location's sky and horizon colours and sky brightness for the view
// (nil allowed) on the present screen.
void GetViewSkyColours(TLocation& location, TSkyCanvas* view, RGBColor& outSky, RGBColor& outHorizon,
                       SInt16& outBrightness);

class TBackgroundLayerHandler : public TLayerHandler {
public:
    TBackgroundLayerHandler();
    TLayer* MakeLayer(TLayerSituation* situation) override;
};

class TBackgroundLayer : public TLayer {
public:
    TBackgroundLayer(TLayerSituation* situation, TLayerHandler* handler);
    // Always paints: the background has no visibility of its own.
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;

    // The colour painted at the row in the last drawing.
    void GetSkyColourAtRow(RGBColor& outColour, SInt32 row);
    // The glow at the altitude sine v (units of 2^-23) over the plain sky.
    RGBColor ComputeSkyColour(SInt32 v);
    TBackgroundOptions* GetOptions() const { return static_cast<TBackgroundOptions*>(fSettings); }

    RGBColor fSkyColour{0, 0, 0};
    SInt16 fSkyLimit = kNoSkyLimit;
    RGBColor fHorizonColour{0, 0, 0};
    UInt32 fPlainPixel = 0;
    Boolean fUsedSuperSky = false;
    SInt32 fGradientStart = 0;
    SInt32 fTopRow = 0;
    SInt32 fBottomRow = 0;
    SInt32 fGradientStep = 0;

private:
    void TakeSkyColours(TLayerCanvas* scene);
    // False when the glow does not apply and the plain fill is wanted.
    Boolean DrawGradient(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect);
    Boolean GradientApplies(TLayerCanvas* scene, TScreenEnvironment* environment);
    void FillGradientRows(TScreenEnvironment* environment, const VRect& rect);
    // Each row of the rect within the pass's image and on the sky, in the
    // pixel given for the row.
    void FillRows(TScreenEnvironment* environment, const VRect& rect,
                  const std::function<UInt32(SInt32)>& pixelOfRow) const;
    void FillPlain(TScreenEnvironment* environment, const VRect& rect, const RGBColor& colour);

    // The projection of the drawing under way: what lies beyond its sky the
    // projection edge paints, later in the same pass.
    const TProjector* fPassProjector = nullptr;
};
