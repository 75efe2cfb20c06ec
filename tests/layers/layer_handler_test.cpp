// The two halves of every kind: the handler with its current and saved
// option records, and the layer of a situation with its own record.
#include "layers/TLayerHandler.h"

#include "layers/TConstellationLayerHandler.h"
#include "layers_fixture.h"
#include "layers/TOption.h"
#include "support/assertion_capture.h"
#include "support/fake_find_request.h"
#include "toolkit/LFontSpec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace LayerTests;

namespace {

// A record that notes the commands it is offered.
class TCommandOption : public TOption {
public:
    // Gives the same answer for every command. It logs to the same two lists as
    // HandleOptionCommand, so a test can read the order of both kinds of call.
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr) override
    {
        fSituations.push_back(situation);
        fCommands.push_back(command);
        outEnabled = true;
        outUsesMark = true;
        outMark = 18;
    }
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override
    {
        fSituations.push_back(situation);
        fCommands.push_back(command);
        return command == 6002;
    }

    std::vector<TLayerSituation*> fSituations;
    std::vector<SInt32> fCommands;
};

class TOptionsHandler : public TLayerHandler {
public:
    explicit TOptionsHandler(UInt8 category = kGuideOptionsCategory)
        : TLayerHandler(kNoObjectCode, category, 5000, 5000)
    {
        fCurrentOptions = new TCommandOption;
        fSavedOptions = new TCommandOption;
    }
    TLayer* MakeLayer(TLayerSituation* situation) override
    {
        auto* layer = new TFakeLayer(situation, this);
        // The layer's record has this type too, which the static_cast in the command test relies
        // on.
        layer->fSettings = new TCommandOption;
        return layer;
    }
};

// A made-up address that the tests pass on and compare. Nothing may read through it, so it suits
// just the calls that store or forward the situation.
TLayerSituation* const kSituation = reinterpret_cast<TLayerSituation*>(0x1234);

} // namespace

TEST(LayerHandlerOptions, CategoryZeroOrItsOwnGetsBothRecordsAnyOtherNone)
{
    TOptionsHandler handler(kGuideOptionsCategory);
    const struct {
        UInt8 category;
        bool answers;
    } cases[] = {{0, true}, {1, true}, {2, false}, {6, false}};
    for (const auto& c : cases) {
        // Starting from 1 instead of null shows that a refused category has both pointers set to
        // null, not left as they were.
        TOption* current = reinterpret_cast<TOption*>(1);
        TOption* saved = reinterpret_cast<TOption*>(1);
        handler.GetOptions(c.category, current, saved);
        EXPECT_EQ(current, c.answers ? handler.fCurrentOptions : nullptr) << int(c.category);
        EXPECT_EQ(saved, c.answers ? handler.fSavedOptions : nullptr) << int(c.category);
    }
}

TEST(LayerHandlerOptions, SaveAndRestoreCopyBetweenTheRecords)
{
    TOptionsHandler handler;
    handler.fCurrentOptions->HideOption();
    handler.SaveOptions();
    EXPECT_FALSE(handler.fSavedOptions->fShown);
    // Current and saved now differ, so a hidden current record after the restore has to come from
    // the saved one.
    handler.fCurrentOptions->ShowOption();
    handler.RestoreOptions();
    EXPECT_FALSE(handler.fCurrentOptions->fShown);

    // A kind without records has nothing to copy.
    TFakeHandler bare(1, 1);
    bare.SaveOptions();
    bare.RestoreOptions();
}

TEST(LayerHandlerFind, AKindNotInTheFindMenuIsNeverATarget)
{
    TFakeHandler handler(1, 1);
    handler.AppendToFindMenu(nullptr);
    EXPECT_EQ(handler.fFindMenuItem, -1);
    // An item of -1 means the kind is not in the menu, and it must lose even to an equal choice of
    // -1. Choice 1 stands for all kinds, so item 3 is a target for 1 and 3 but not for 4.
    const struct {
        SInt16 item;
        SInt16 chosen;
        bool target;
    } cases[] = {
        {-1, 1, false}, {-1, -1, false}, {3, 1, true}, {3, 3, true}, {3, 4, false},
    };
    for (const auto& c : cases) {
        handler.fFindMenuItem = c.item;
        EXPECT_EQ(bool(handler.IsFindTarget(c.chosen)), c.target) << c.item << " " << c.chosen;
    }
}

TEST(LayerHandlerName, LongNamesAreCutTo31Characters)
{
    TFakeHandler handler(1, 1);
    const std::string longName(40, 'x');
    Str255 text;
    // A Str255 keeps its length in byte 0 and its text from byte 1. Here 40 goes in, and the
    // length byte that comes back must be 31.
    text[0] = UInt8(longName.size());
    std::memcpy(text + 1, longName.data(), longName.size());
    handler.SetLayerName(text);
    Str255 name;
    handler.GetLayerName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), std::string(31, 'x'));
}

TEST(LayerVisibility, ShownAndNotHiddenWhileMoving)
{
    TOptionsHandler handler;
    TLayer* layer = handler.MakeLayer(kSituation);
    // The record holds shown, the handler holds hideWhileMoving, and the layer combines them: it
    // is visible when shown, unless hideWhileMoving and moving are both set. So true, true, true
    // gives false, while true, true, false gives true.
    const struct {
        bool shown;
        bool hideWhileMoving;
        bool moving;
        bool visible;
    } cases[] = {
        {true, false, false, true},  {true, false, true, true},   {true, true, false, true},
        {true, true, true, false},   {false, false, false, false}, {false, true, true, false},
    };
    for (const auto& c : cases) {
        layer->fSettings->fShown = c.shown;
        handler.fHideWhileMoving = c.hideWhileMoving;
        EXPECT_EQ(bool(layer->IsVisible(c.moving)), c.visible)
            << c.shown << c.hideWhileMoving << c.moving;
    }
    delete layer;

    // A layer with no record counts as hidden.
    TFakeLayer bare(kSituation, &handler);
    EXPECT_FALSE(bare.IsVisible(false));
}

TEST(LayerOptionsLink, TheHideWhileMovingFlagTravelsWithTheRecords)
{
    TOptionsHandler handler;
    TLayer* layer = handler.MakeLayer(kSituation);

    handler.fCurrentOptions->fSecondaryFlag = true;
    handler.fCurrentOptions->HideOption();
    // With false the record is copied but the handler's flag stays as it was; with true,
    // fSecondaryFlag also goes into fHideWhileMoving.
    layer->LoadSettingsFromHandler(false);
    EXPECT_FALSE(layer->fSettings->fShown);
    EXPECT_FALSE(handler.fHideWhileMoving);
    layer->LoadSettingsFromHandler(true);
    EXPECT_TRUE(handler.fHideWhileMoving);

    layer->fSettings->ShowOption();
    layer->fSettings->fSecondaryFlag = true;
    // The handler's flag is set against the layer's fSecondaryFlag to show which one saving keeps:
    // fShown comes from the layer, but the flag in the current record comes from fHideWhileMoving.
    handler.fHideWhileMoving = false;
    layer->SaveSettingsToHandler();
    EXPECT_TRUE(handler.fCurrentOptions->fShown);
    EXPECT_FALSE(handler.fCurrentOptions->fSecondaryFlag);
    delete layer;
}

TEST(LayerCommands, CommandsGoToTheLayersRecordWithItsSituation)
{
    TOptionsHandler handler;
    TLayer* layer = handler.MakeLayer(kSituation);
    auto* record = static_cast<TCommandOption*>(layer->fSettings);

    Boolean enabled = false;
    Boolean marked = false;
    UInt16 mark = 0;
    Str255 name = {0};
    layer->GetLayerCommandStatus(6002, enabled, marked, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(marked);
    EXPECT_EQ(mark, 18);
    EXPECT_TRUE(layer->HandleLayerCommand(6002));
    EXPECT_FALSE(layer->HandleLayerCommand(6003));
    // The first 6002 is the status question, the other two entries are the commands.
    EXPECT_EQ(record->fCommands, (std::vector<SInt32>{6002, 6002, 6003}));
    EXPECT_EQ(record->fSituations, (std::vector<TLayerSituation*>(3, kSituation)));
    delete layer;
}

TEST(LayerCommands, ALayerWithoutARecordAnswersNothing)
{
    TFakeHandler handler(1, 1);
    TFakeLayer layer(kSituation, &handler);
    // 7 is the value of neither true nor false, so a write by the layer would show.
    Boolean enabled = 7;
    Boolean marked = 7;
    UInt16 mark = 7;
    Str255 name = {0};
    layer.GetLayerCommandStatus(6002, enabled, marked, mark, name);
    EXPECT_EQ(enabled, 7);
    EXPECT_EQ(marked, 7);
    EXPECT_EQ(mark, 7);
    EXPECT_FALSE(layer.HandleLayerCommand(6002));
    layer.SaveSettingsToHandler();
    layer.LoadSettingsFromHandler(true);
}

TEST(LayerBase, TheBaseFindsNothingSoAnyRealHitWins)
{
    TFakeHandler handler(77, 1);
    TFakeLayer layer(kSituation, &handler);
    // Distance starts at 0 and must be raised to the largest SInt32, so that a search for the
    // nearest object prefers a closer hit from another layer.
    SInt32 distance = 0;
    EXPECT_EQ(layer.FindObjectAt(nullptr, QDPoint{}, distance), nullptr);
    EXPECT_EQ(distance, 2147483647);
    TestSupport::TFakeFindRequest request("", kFindAllKindsItem);
    EXPECT_EQ(layer.FindNext(request), nullptr);
    EXPECT_FALSE(layer.IsSearchable());
    EXPECT_EQ(layer.GetDotSize(nullptr, 100), 0);
    EXPECT_EQ(layer.fSerialNumber, 77);
    EXPECT_EQ(layer.fSituation, kSituation);
}

TEST(LayerBase, TextTraitsMissingAreReported)
{
    TOptionsHandler handler;
    TLayer* layer = handler.MakeLayer(kSituation);
    EXPECT_EQ(layer->GetTextTraits(), layer->fSettings->fFontFace);
    delete layer->fSettings->fFontFace;
    // Cleared after the delete, so that GetTextTraits meets a null pointer and not one to freed
    // memory.
    layer->fSettings->fFontFace = nullptr;
    // Collecting starts after the good call, so the single report belongs to the missing traits.
    TestSupport::AssertionCollector reports;
    EXPECT_EQ(layer->GetTextTraits(), nullptr);
    EXPECT_EQ(reports.Count(), 1u);
    delete layer;
}

TEST(ConstellationHandler, WithoutItsDataStartUpGoesOn)
{
    // No resource file holding 'CoD2' is open here.
    TestSupport::AssertionCollector reports(true);
    // The collector is declared first, so it is in place while the handler is built. Missing data
    // leaves a null pointer, yet the serial and the current options are still set up.
    TConstellationLayerHandler handler;
    EXPECT_EQ(handler.GetConstellationData(), nullptr);
    EXPECT_EQ(handler.fSerialNumber, 6000);
    EXPECT_NE(handler.fCurrentOptions, nullptr);
}

TEST(ConstellationHandler, LoadsTheConstellationDataOfTheDataFolder)
{
    // Has to come before the handler: the file is then open during construction and closes after
    // the handler is gone.
    DataFolderResources resources;
    TConstellationLayerHandler handler;
    EXPECT_NE(handler.GetConstellationData(), nullptr);
}
