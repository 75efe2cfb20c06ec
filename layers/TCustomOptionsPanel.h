// The page of the Options dialog for one custom catalogue ('OpCu', layout
// 1113): the catalogue's title, the symbols' brightness, how many names are
// shown and whether faint objects are left out, beside the base panel's
// shown box, names box, font and colour; and the legend picture of the
// catalogue ('LegP'), drawn from the catalogue file's own resources.
#pragma once

#include "layers/TOptionsPanel.h"
#include "toolkit/LPicture.h"

class TCustomOptions;

class TCustomOptionsPanel : public TOptionsPanel {
public:
    static constexpr OSType kClassID = FourCharCode("OpCu");

    explicit TCustomOptionsPanel(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void FillFromOption(TOption* record, SInt16 secondaryTipItem) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TCustomOptions* Custom() const;
    void FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem);
    void FillBrightness(const TCustomOptions& custom);
    void FillLegend(SInt16 resources);
    static void ShowOneOf(LPane* pane, Boolean shown);
};

class TLegendPicture : public LPicture {
public:
    static constexpr OSType kClassID = FourCharCode("LegP");

    explicit TLegendPicture(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void SetResourceFile(SInt16 reference) { fResourceFileRefNum = reference; }
    // The picture from the catalogue's resources; nothing before they are
    // given.
    void DrawContent() override;

private:
    SInt16 fResourceFileRefNum = 0;
};
