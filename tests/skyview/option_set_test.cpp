// The option set over a small handler list: the order of its lists, the
// pairing of current and default records, collecting from and applying to
// a situation, and the defaults that reach the next run.
#include "option_set_fixture.h"

#include "core/LItemArray.h"
#include "layers/TConstellationOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "skyview/TOptionSet.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "support/message_log.h"

#include <memory>

namespace {

// A handler of any page whose records are plain option records, of the
// class and serial of a kind that stores only the common part.
class TFakeHandler : public TLayerHandler {
public:
    // Makes two separate records with the same identity, so a test can change the current one and
    // see that the saved one stays as it was.
    TFakeHandler(UInt8 category, SInt32 serial, OSType classID)
        : TLayerHandler(0, category, serial, serial)
    {
        fCurrentOptions = MakeRecord(serial, classID);
        fSavedOptions = MakeRecord(serial, classID);
    }
    TLayer* MakeLayer(TLayerSituation* situation) override;

private:
    static TOption* MakeRecord(SInt32 serial, OSType classID)
    {
        // The constellations' records are read back by their class ID in
        // their own stored form.
        if (classID == kConstellationOptionsID)
            return new TConstellationOptions;
        auto* record = new TOption;
        record->fOptionClassID = classID;
        record->fLayerSerial = serial;
        record->SetDefaults();
        return record;
    }
};

// Starts from the handler's current options. Class ID and serial are set by hand because
// CopyOptions leaves a record's identity alone.
class TFakeLayer : public TLayer {
public:
    TFakeLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
    {
        fSettings = new TOption;
        fSettings->fOptionClassID = handler->fCurrentOptions->fOptionClassID;
        fSettings->fLayerSerial = handler->fSerialNumber;
        fSettings->CopyOptions(*handler->fCurrentOptions);
    }
    void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
};

// Defined here because it needs the complete TFakeLayer, which is declared after the handler.
TLayer* TFakeHandler::MakeLayer(TLayerSituation* situation)
{
    return new TFakeLayer(situation, this);
}

constexpr OSType kCommonPartOnlyID = FourCharCode("TcOp");
constexpr SInt32 kCommonPartOnlySerial = 3000;

// Builds a list of four handlers, one for each options page, on top of the fixture's fresh
// situation settings.
class OptionSet : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        // Added out of page order: the lists follow the pages.
        fHandlers.AddHandler(new TFakeHandler(kConstellationOptionsCategory, 6000, FourCharCode("CoOp")), false);
        // The guides' own records store more than the common part; a kind of
        // the guides' page that stores only that stands in for them.
        RegisterOptionClass(kCommonPartOnlyID, [](LStream* stream) -> void* {
            // The common stored form holds no serial and the reader does not set this class ID.
            // Both are filled in here, as otherwise a record from an options file would match no
            // layer.
            auto* record = new TOption(stream);
            record->fOptionClassID = kCommonPartOnlyID;
            record->fLayerSerial = kCommonPartOnlySerial;
            return record;
        });
        fHandlers.AddHandler(new TFakeHandler(kGuideOptionsCategory, kCommonPartOnlySerial, kCommonPartOnlyID), false);
        fHandlers.AddHandler(new TFakeHandler(kDisplayOptionsCategory, 1000, FourCharCode("BaOp")), false);
        fHandlers.AddHandler(new TFakeHandler(kInfoOptionsCategory, 60000, FourCharCode("InOp")), false);
    }

    std::vector<SInt32> Serials(const TOptionList& list) const
    {
        std::vector<SInt32> serials;
        // Option lists count from 1.
        for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
            serials.push_back(list.OptionAt(i)->fLayerSerial);
        return serials;
    }
    TLayerHandler* Handler(SInt32 serial) const { return fHandlers.FindHandler(serial); }

    TLayerHandlerList fHandlers;
};

// The handlers were added as 6000, 3000, 1000, 60000. The lists put the situation settings (-9000)
// first and then follow the pages: display, info, guides, constellations. Equal positions in the
// two lists must belong to the same layer.
TEST_F(OptionSet, ListsPairEveryRecordInPageOrder)
{
    TOptionSet options(&fHandlers);
    const std::vector<SInt32> expected{-9000, 1000, 60000, 3000, 6000};
    EXPECT_EQ(Serials(options.CurrentListForTesting()), expected);
    EXPECT_EQ(Serials(options.DefaultListForTesting()), expected);
    // Comparing addresses shows that the lists refer to the settings statics and the handlers' own
    // records and hold no copies.
    EXPECT_EQ(options.CurrentListForTesting().OptionAt(1), &fScrap);
    EXPECT_EQ(options.DefaultListForTesting().OptionAt(1), &fDefault);
    EXPECT_EQ(options.CurrentListForTesting().OptionAt(3), Handler(60000)->fCurrentOptions);
    EXPECT_EQ(options.DefaultListForTesting().OptionAt(3), Handler(60000)->fSavedOptions);
    EXPECT_EQ(options.FindCurrentOption(3000), Handler(3000)->fCurrentOptions);
    EXPECT_EQ(options.FindCurrentOption(4242), nullptr);
}

// Follows one record and the situation settings through the three moves: defaults over current,
// current over defaults, and factory settings over defaults.
TEST_F(OptionSet, ResettingAndStoringMoveBetweenTheLists)
{
    TOptionSet options(&fHandlers);
    Handler(3000)->fCurrentOptions->HideOption();
    fScrap.HideFeet();
    options.ResetCurrentToDefaults();
    EXPECT_TRUE(Handler(3000)->fCurrentOptions->fShown);
    EXPECT_TRUE(fScrap.fFeetShown);

    Handler(3000)->fCurrentOptions->HideOption();
    fScrap.fChartView = true;
    options.StoreCurrentAsDefaults();
    EXPECT_FALSE(Handler(3000)->fSavedOptions->fShown);
    EXPECT_TRUE(fDefault.fChartView);

    // The saved record was hidden by the store just above, so finding it shown proves that the
    // factory settings replaced it.
    options.SetDefaultsOfDefaults();
    EXPECT_TRUE(Handler(3000)->fSavedOptions->fShown);
}

// Takes a hidden guide from the situation into the handlers' current records, out to a file, back
// in, and onto the situation again.
TEST_F(OptionSet, SituationOptionsGoThroughTheHandlers)
{
    TOptionSet options(&fHandlers);
    // The situation makes its layers from this list while it is constructed, so the global is
    // needed for that one line and cleared straight after.
    gHandlersWithoutApplication = &fHandlers;
    TSituation situation;
    gHandlersWithoutApplication = nullptr;
    TestSupport::MessageLog redraws;
    situation.AddReceiver(&redraws);
    TLayer* guide = situation.FindLayerBySerial(3000);
    ASSERT_NE(guide, nullptr);

    guide->fSettings->HideOption();
    situation.fSituationSettings.fChartView = true;
    options.CollectFromSituation(&situation);
    EXPECT_FALSE(Handler(3000)->fCurrentOptions->fShown);
    EXPECT_TRUE(fScrap.fChartView);

    // Through a file and back, as "Use Options" does.
    options.SaveOptionsFile(OptionsFile("Guides off.qvo"));
    // From here to the load, each place that held the hidden state is set back to shown. What the
    // checks find afterwards can then come from the file alone.
    options.ResetCurrentToDefaults();
    guide->fSettings->ShowOption();
    situation.fSituationSettings.fChartView = false;
    // Clears the mark left by the earlier edits, so that the final check sees the one
    // ApplyToSituation sets.
    situation.SetChanged(false);
    Handler(3000)->fHideWhileMoving = false;
    ASSERT_TRUE(options.LoadOptionsFile(OptionsFile("Guides off.qvo")));
    // Set after the load, which would otherwise overwrite it with the flag stored in the file. The
    // handler's own flag was made false above, so the change is visible.
    Handler(3000)->fCurrentOptions->fSecondaryFlag = true;
    options.ApplyToSituation(&situation, true);
    EXPECT_FALSE(guide->fSettings->fShown);
    EXPECT_TRUE(situation.fSituationSettings.fChartView);
    EXPECT_TRUE(Handler(3000)->fHideWhileMoving) << "the handler takes the record's flag";
    // Several records are applied, yet the receiver gets a single redraw message.
    EXPECT_EQ(redraws.Count(msg_DisplayChanged), 1u);
    EXPECT_TRUE(situation.fChanged);
}

// The feet switch exists in both settings records. The command must change the default one and
// leave the current one, and a command number the set does not know must be reported as not
// handled.
TEST_F(OptionSet, DefaultCommandsReachTheDefaultRecords)
{
    TOptionSet options(&fHandlers);
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name = {};
    options.GetDefaultCommandStatus(cmd_ToggleFeet, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(mark, 18);
    EXPECT_TRUE(options.HandleDefaultCommand(cmd_ToggleFeet));
    EXPECT_FALSE(fDefault.fFeetShown);
    EXPECT_TRUE(fScrap.fFeetShown) << "the current options are not touched";
    EXPECT_FALSE(options.HandleDefaultCommand(4242));
}

} // namespace
