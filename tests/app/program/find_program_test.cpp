// Find, Go To and the preferences window in the running application,
// driven by keys and clicks: Find centres the view on what it finds and
// goes on from the layer of the last hit, tells when nothing (more) is
// found, asks before going below the horizon and asks the plug-ins once
// for another name; Go To reads right ascension and declination with one
// sign rule; the preferences window stores what it shows and Cancel puts
// everything back.
#include "sky_document_fixture.h"

#include "app/PreferencesFile.h"
#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/Vectors.h"
#include "core/LItemArray.h"
#include "core/LHandleStream.h"
#include "core/TKeyedDataFile.h"
#include "layers/TLayerHandler.h"
#include "layers/TMessierSelection.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TStarSelection.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/TFindPlugins.h"
#include "toolwindows/TFinder.h"
#include "toolwindows/TGoToWindow.h"
#include "toolwindows/TPreferencesHost.h"
#include "skyview/SceneCommands.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

std::string LString255Text(SInt16 list, SInt16 item)
{
    const LString255 text(list, item);
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

class FindInApplication : public SkyDocuments {
protected:
    void OpenDocument(const std::string& title = "1")
    {
        std::tie(fDocument, fWindow) = NewStillDocument(title);
        ASSERT_NE(fDocument, nullptr);
        fSituation = fDocument->GetSituation();
        auto* skyWindow = dynamic_cast<TSkyWindow*>(fDocument->GetWindow());
        ASSERT_NE(skyWindow, nullptr);
        fScene = skyWindow->GetScene();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

// The angle between two directions, radians.
double AngleBetween(const TFixedVector& a, const TFixedVector& b)
{
    TVector u(a), v(b);
    u.NormalizeVector();
    v.NormalizeVector();
    // Through the cross product: an arc cosine cannot tell angles below
    // about 1e-8 from none.
    const double cx = u.y * v.z - u.z * v.y, cy = u.z * v.x - u.x * v.z, cz = u.x * v.y - u.y * v.x;
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
}

// A plug-in manager that knows one other name for one text.
class TOneNamePlugins : public TFindPlugins {
public:
    void BroadcastNewSearch() override { ++fNewSearches; }
    std::string FindNameWithPlugins(const std::string& searchText, TFixedVector&) override
    {
        ++fAsked;
        fAskedWith = searchText;
        return searchText == "TWIN BROTHER" ? "BETA GEM" : "";
    }
    int fNewSearches = 0;
    int fAsked = 0;
    std::string fAskedWith;
};

class FindAndGoTo : public FindInApplication {
protected:
    void SetUp() override
    {
        FindInApplication::SetUp();
        OpenDocument();
        // No question about the horizon unless a test asks for one.
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    // Ctrl+F, the text typed letter by letter, Return.
    void TypeFind(const std::string& text)
    {
        TypeKeyWith(VK_CONTROL, 'F');
        ASSERT_NE(WaitForWindow("Find"), nullptr);
        PumpUntilIdle();
        for (char c : text)
            TypeKey(c == ' ' ? VK_SPACE : WORD(std::toupper(UInt8(c))));
        PumpUntilIdle();
        TypeKey(VK_RETURN);
        PumpUntilIdle();
    }

    TFixedVector Centre(UInt8 frame)
    {
        TFixedVector centre{0, 0, 0};
        fScene->fProjector->GetCentre(frame, centre);
        return centre;
    }

    TFixedVector LockedPosition()
    {
        TFixedVector position{0, 0, 0};
        if (fScene->fLockedObject != nullptr)
            fScene->fLockedObject->GetPosition(fSituation, position, 0.0);
        return position;
    }

    std::string LockedName()
    {
        Str255 name{};
        if (fScene->fLockedObject != nullptr)
            fScene->fLockedObject->GetName(name, fSituation);
        return std::string(reinterpret_cast<char*>(name + 1), name[0]);
    }

    // Runs the action, which shows the message dialog; answers its text
    // and presses its OK.
    std::string MessageOf(const std::function<void()>& action)
    {
        std::string text;
        TInModalLoop script([&] { return TakeMessageText("Corvanel Grandis", text); });
        action();
        EXPECT_TRUE(script.StepDone());
        return text;
    }

    // Runs the action, which asks before going below the horizon, and
    // presses the question's button of that title; false when nothing was
    // asked.
    bool AnswerBelowHorizon(const char* button, const std::function<void()>& action)
    {
        bool asked = false;
        {
            TInModalLoop script([&] {
                HWND box = FindShownWindow("Below the Horizon");
                HWND press = box != nullptr ? FindWindowExA(box, nullptr, "Button", button) : nullptr;
                if (press == nullptr)
                    return false;
                asked = true;
                SendMessageA(press, BM_CLICK, 0, 0);
                return true;
            });
            action();
        }
        PumpUntilIdle();
        return asked;
    }

    Boolean FindAgainEnabled()
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        fScene->GetCommandStatus(cmd_FindAgain, enabled, usesMark, mark, name);
        return enabled;
    }
};

// Pollux by its proper name, and by its Greek letter and constellation,
// typed: the view is locked on it with the star at the centre.
TEST_F(FindAndGoTo, FindCentresTheViewOnTheStarFound)
{
    for (const char* typed : {"pollux", "beta gem"}) {
        SCOPED_TRACE(typed);
        TypeFind(typed);
        ASSERT_NE(fScene->fLockedObject, nullptr) << "nothing was found";
        EXPECT_NE(LockedName().find("Pollux"), std::string::npos) << LockedName();
        const double pixel = fScene->fProjector->fRadiansPerPixel;
        EXPECT_LT(AngleBetween(Centre(kEquatorJ2000Frame), LockedPosition()), pixel);
        EXPECT_EQ(FindShownWindow("Find"), nullptr) << "a hit hides the window";
        EXPECT_TRUE(FindAgainEnabled());
        // On the screen: the star's light at the point of the view's centre.
        const TRgbImage image = CaptureToPng(fWindow, std::string("find-") + typed + ".png");
        QDPoint middle{};
        const TFixedVector centre = Centre(kEquatorJ2000Frame);
        ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &centre, &middle));
        fScene->LocalPointToPort(middle);
        ASSERT_TRUE(middle.h > 0 && middle.h < image.width - 1 && middle.v > 0 && middle.v < image.height - 1);
        int brightest = 0;
        for (int y = middle.v - 1; y <= middle.v + 1; ++y)
            for (int x = middle.h - 1; x <= middle.h + 1; ++x)
                brightest = std::max(brightest, Light(image.At(x, y)));
        EXPECT_GT(brightest, 3 * 150) << middle.h << "," << middle.v;
    }
}

// No layer knows "twin brother": the plug-ins are asked once, the search
// runs under their name, and the finder holds the typed text again.
TEST_F(FindAndGoTo, APluginNameIsSearchedOnceAndTheTypedTextComesBack)
{
    TFinder& finder = TFinder::GetFinder();
    TFindPlugins* saved = finder.GetPlugins();
    TOneNamePlugins plugins;
    finder.SetPlugins(&plugins);
    TypeFind("twin brother");
    finder.SetPlugins(saved);
    EXPECT_EQ(plugins.fNewSearches, 1);
    EXPECT_EQ(plugins.fAsked, 1);
    EXPECT_EQ(plugins.fAskedWith, "TWIN BROTHER");
    EXPECT_EQ(finder.GetSearchText(), "TWIN BROTHER");
    ASSERT_NE(fScene->fLockedObject, nullptr);
    EXPECT_LT(AngleBetween(Centre(kEquatorJ2000Frame), LockedPosition()), fScene->fProjector->fRadiansPerPixel);
}

// A name nothing knows tells so (23) and leaves Find Again off; a search
// run dry tells that no further objects were found (22).
TEST_F(FindAndGoTo, NothingFoundAndNoFurtherObjects)
{
    const std::string notFound = MessageOf([&] { TypeFind("xyzzy"); });
    EXPECT_EQ(notFound, LString255Text(kFindMessageList, kNotFoundItem));
    EXPECT_FALSE(FindAgainEnabled());
    TypeKey(VK_ESCAPE);
    PumpUntilIdle();

    TypeFind("beta gem");
    ASSERT_TRUE(FindAgainEnabled());
    const std::string noMore = MessageOf([&] {
        for (int i = 0; i < 50 && FindAgainEnabled(); ++i) {
            PostCommand(cmd_FindAgain);
            PumpUntilIdle();
        }
    });
    EXPECT_EQ(noMore, LString255Text(kFindMessageList, kNoFurtherObjectsItem));
    EXPECT_FALSE(FindAgainEnabled());
}

// Go To with typed fields goes to the position (of date); negative
// declinations and the fields as filled go back exactly where they show.
TEST_F(FindAndGoTo, GoToReadsItsFieldsWithOneSignRule)
{
    auto openGoTo = [&]() -> TGoToWindow* {
        PostCommand(cmd_GoTo);
        HWND window = WaitForWindow("Go To");
        return window != nullptr ? dynamic_cast<TGoToWindow*>(LWindow::FindWindowByHandle(window)) : nullptr;
    };
    struct SCase {
        SInt32 hours;
        double minutes;
        SInt32 degrees;
        Boolean minus;
        double arcminutes;
        double ra, dec;   // degrees
    };
    const SCase cases[] = {
        {0, 30.5, 0, false, 0.0, 7.625, 0.0},
        {6, 0.0, 0, false, -30.0, 90.0, -0.5},
        {6, 0.0, -5, true, 30.0, 90.0, -5.5},
    };
    for (const SCase& c : cases) {
        TGoToWindow* goTo = openGoTo();
        ASSERT_NE(goTo, nullptr);
        SSkyPositionFields fields;
        fields.hours = c.hours;
        fields.minutes = c.minutes;
        fields.degrees = c.degrees;
        fields.degreesNegative = c.minus;
        fields.arcminutes = c.arcminutes;
        goTo->WriteFields(fields);
        goTo->ReceiveMessage(kDialogOKButtonID, nullptr);
        PumpUntilIdle();
        const TSphericalVector centre{TVector(Centre(kEquatorOfDateFrame))};
        const double tolerance = 1e-6;
        EXPECT_NEAR(centre.longitude * kDegreesPerRadian, c.ra, tolerance) << c.ra << " " << c.dec;
        EXPECT_NEAR(centre.latitude * kDegreesPerRadian, c.dec, tolerance) << c.ra << " " << c.dec;

        // Opened again, it shows what was typed, and Go leaves the view.
        TGoToWindow* again = openGoTo();
        ASSERT_NE(again, nullptr);
        const SSkyPositionFields shown = again->ReadFields();
        EXPECT_EQ(shown.degrees, c.degrees);
        EXPECT_NEAR(DeclinationFromFields(shown) * kDegreesPerRadian, c.dec, 1e-3);
        const TFixedVector before = Centre(kEquatorJ2000Frame);
        again->ReceiveMessage(kDialogOKButtonID, nullptr);
        PumpUntilIdle();
        EXPECT_LT(AngleBetween(before, Centre(kEquatorJ2000Frame)), 1e-8);
    }
}

// Below the shown horizon: Cancel keeps the view, the other button hides
// the horizon and goes.
TEST_F(FindAndGoTo, BelowTheHorizonAsksFirst)
{
    fSituation->fPlanetLayer->fHorizonOptions.ShowOption();
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    fScene->ForceRedraw();
    PumpUntilIdle();
    for (const char* button : {"Cancel", "Hide Horizon"}) {
        PostCommand(cmd_GoTo);
        HWND window = WaitForWindow("Go To");
        auto* goTo = window != nullptr ? dynamic_cast<TGoToWindow*>(LWindow::FindWindowByHandle(window)) : nullptr;
        ASSERT_NE(goTo, nullptr);
        // The nadir's direction lies below every horizon.
        TFixedVector nadir{0, 0, -kUnitFixed}, j2000{0, 0, 0};
        fSituation->fLocalizer->ConvertBetweenFrames(frame_Local, frame_EquatorOfDate, nadir, j2000);
        const TSphericalVector down{TVector(j2000)};
        goTo->WriteFields(FieldsFromAngles(down.longitude, down.latitude));
        const TFixedVector before = Centre(kEquatorJ2000Frame);
        EXPECT_TRUE(AnswerBelowHorizon(button, [&] { goTo->ReceiveMessage(kDialogOKButtonID, nullptr); }))
            << button;
        const Boolean horizonShown = fSituation->fPlanetLayer->fHorizonOptions.fShown;
        if (std::string(button) == "Cancel") {
            EXPECT_TRUE(horizonShown);
            EXPECT_LT(AngleBetween(before, Centre(kEquatorJ2000Frame)), 1e-8);
            EXPECT_NE(FindShownWindow("Go To"), nullptr) << "Cancel leaves the window for another try";
            goTo->ReceiveMessage(kDialogCancelButtonID, nullptr);
            PumpUntilIdle();
        } else {
            EXPECT_FALSE(horizonShown);
            EXPECT_GT(AngleBetween(before, Centre(kEquatorJ2000Frame)), 0.1);
        }
    }
}

// Find Again belongs to the view searched: once Find is opened for
// another view, the first one's Find Again is off.
TEST_F(FindAndGoTo, FindAgainOnlyInTheSearchedView)
{
    TypeFind("beta gem");
    ASSERT_TRUE(FindAgainEnabled());
    TScene* first = fScene;
    OpenDocument("2");
    ASSERT_NE(fScene, first);
    TypeKeyWith(VK_CONTROL, 'F');
    ASSERT_NE(WaitForWindow("Find"), nullptr);
    TypeKey(VK_ESCAPE);
    PumpUntilIdle();
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    first->GetCommandStatus(cmd_FindAgain, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    // Closing the searched view ends its search.
    TFinder& finder = TFinder::GetFinder();
    ASSERT_EQ(finder.GetSceneToSearch(), fScene);
    delete fDocument;
    PumpUntilIdle();
    EXPECT_EQ(finder.GetSceneToSearch(), nullptr);
}

// The preferences window: undo levels under two are stored as two, the
// real-time step in whole seconds, the save box inverted; Cancel brings
// every preference back.
TEST_F(FindAndGoTo, PreferencesStoreWhatTheyShowAndCancelRestores)
{
    TPreferences& preferences = App().fPreferences;
    const TPreferences before = preferences;
    auto open = [&]() -> LWindow* {
        PostCommand(4006);
        HWND window = WaitForWindow("Preferences");
        return window != nullptr ? LWindow::FindWindowByHandle(window) : nullptr;
    };
    LWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FindPaneWithID(FourCharCode("Real"))->GetValue(), SInt32(before.fRealTimeInterval / 60));
    EXPECT_EQ(window->FindPaneWithID(FourCharCode("Save"))->GetValue(), before.fAskToSave ? 0 : 1);
    window->FindPaneWithID(FourCharCode("Undo"))->SetValue(1);
    window->FindPaneWithID(FourCharCode("Real"))->SetValue(7);
    window->FindPaneWithID(FourCharCode("Save"))->SetValue(before.fAskToSave ? 1 : 0);
    PumpUntilIdle();
    EXPECT_EQ(preferences.fAskToSave, !before.fAskToSave);
    dynamic_cast<LReceiver*>(window)->ReceiveMessage(kDialogOKButtonID, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(preferences.fUndoLevels, 2u);
    EXPECT_EQ(preferences.fRealTimeInterval, 420u);

    window = open();
    ASSERT_NE(window, nullptr);
    window->FindPaneWithID(FourCharCode("Undo"))->SetValue(0);
    window->FindPaneWithID(FourCharCode("Moon"))->SetValue(preferences.fMagnifyMoon ? 0 : 1);
    PumpUntilIdle();
    const TPreferences edited = preferences;
    dynamic_cast<LReceiver*>(window)->ReceiveMessage(kDialogCancelButtonID, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(preferences.fMagnifyMoon, before.fMagnifyMoon);
    EXPECT_NE(edited.fMagnifyMoon, before.fMagnifyMoon);
    EXPECT_EQ(preferences.fUndoLevels, 2u);
    preferences = before;
}

// "beta" names no constellation and no deep-sky object, which come before
// the stars in the layer list: the first hit is a star, and Find Again asks
// the stars' layer again, so each step brings the next star, never the
// same one and never the end of the search.
TEST_F(FindAndGoTo, FindAgainGoesOnInTheLayerOfTheLastHit)
{
    TypeFind("beta");
    std::vector<std::string> found;
    for (int step = 0; step < 3; ++step) {
        if (step > 0) {
            ASSERT_TRUE(FindAgainEnabled()) << "after " << found.back();
            PostCommand(cmd_FindAgain);
            PumpUntilIdle();
        }
        ASSERT_NE(dynamic_cast<TStarSelection*>(fScene->fLockedObject), nullptr) << "step " << step;
        const std::string name = LockedName();
        EXPECT_EQ(std::find(found.begin(), found.end(), name), found.end()) << name << " came twice";
        found.push_back(name);
        EXPECT_LT(AngleBetween(Centre(kEquatorJ2000Frame), LockedPosition()), fScene->fProjector->fRadiansPerPixel)
            << name;
    }
}

// Acrux (declination -63 degrees) never rises at latitude +40. With the
// horizon shown, Find asks first: Cancel (901) keeps the view, its lock and
// the horizon, and leaves the Find window up for another try; Hide Horizon
// (900) hides the horizon and goes.
TEST_F(FindAndGoTo, FindBelowTheHorizonAsksFirst)
{
    auto* location = dynamic_cast<TPlanetLocation*>(fSituation->fXLocation);
    ASSERT_NE(location, nullptr);
    location->SetLatitude(40 * kRadiansPerDegree);
    fSituation->fPlanetLayer->fHorizonOptions.ShowOption();
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    fScene->ForceRedraw();
    PumpUntilIdle();
    for (const char* button : {"Cancel", "Hide Horizon"}) {
        SCOPED_TRACE(button);
        const TFixedVector before = Centre(kEquatorJ2000Frame);
        TSelection* lockedBefore = fScene->fLockedObject;
        EXPECT_TRUE(AnswerBelowHorizon(button, [&] { TypeFind("acrux"); }));
        const Boolean horizonShown = fSituation->fPlanetLayer->fHorizonOptions.fShown;
        if (std::string(button) == "Cancel") {
            EXPECT_TRUE(horizonShown);
            EXPECT_EQ(fScene->fLockedObject, lockedBefore);
            EXPECT_LT(AngleBetween(before, Centre(kEquatorJ2000Frame)), 1e-8);
            EXPECT_NE(FindShownWindow("Find"), nullptr);
            TypeKey(VK_ESCAPE);
            PumpUntilIdle();
        } else {
            EXPECT_FALSE(horizonShown);
            EXPECT_NE(LockedName().find("Acrux"), std::string::npos) << LockedName();
            EXPECT_LT(AngleBetween(Centre(kEquatorJ2000Frame), LockedPosition()),
                      fScene->fProjector->fRadiansPerPixel);
            EXPECT_EQ(FindShownWindow("Find"), nullptr);
        }
    }
}

// A plug-in that knows no other name but leaves a sky position.
class TPositionPlugins : public TFindPlugins {
public:
    explicit TPositionPlugins(const TFixedVector& position) : fPosition(position) {}
    void BroadcastNewSearch() override {}
    std::string FindNameWithPlugins(const std::string&, TFixedVector& ioFoundPosition) override
    {
        ++fAsked;
        ioFoundPosition = fPosition;
        return "";
    }
    TFixedVector fPosition;
    int fAsked = 0;
};

// A plug-in's bare position: the view goes there, and the selection, which
// names no object there, is cleared.
TEST_F(FindAndGoTo, APositionAnswerGoesThereAndClearsTheSelection)
{
    fSituation->SelectOnly(new TMessierSelection(31));
    ASSERT_TRUE(fSituation->HasSelection());
    // 3 h, +20 degrees.
    const TFixedVector position =
        TFixedVector(TVector(TSphericalVector(45 * kRadiansPerDegree, 20 * kRadiansPerDegree, 1.0)));
    TFinder& finder = TFinder::GetFinder();
    TFindPlugins* saved = finder.GetPlugins();
    TPositionPlugins plugins(position);
    finder.SetPlugins(&plugins);
    TypeFind("nowhere known");
    finder.SetPlugins(saved);
    EXPECT_EQ(plugins.fAsked, 1);
    EXPECT_FALSE(fSituation->HasSelection());
    ASSERT_NE(fScene->fLockedObject, nullptr);
    EXPECT_LT(AngleBetween(Centre(kEquatorJ2000Frame), position), fScene->fProjector->fRadiansPerPixel);
    EXPECT_EQ(FindShownWindow("Find"), nullptr);
}

// The Find window's Cancel, and Find with nothing typed, only hide the
// window: no search runs, the view and the running search, its text
// included, stay as they were.
TEST_F(FindAndGoTo, CancelAndAnEmptyFindOnlyHideTheWindow)
{
    TypeFind("pollux");
    ASSERT_TRUE(FindAgainEnabled());
    TSelection* locked = fScene->fLockedObject;
    const TFixedVector centre = Centre(kEquatorJ2000Frame);
    for (const char* way : {"Cancel", "empty"}) {
        SCOPED_TRACE(way);
        UDesktop::SelectWindowInLayer(fDocument->GetWindow());
        LCommander::ChangeTarget(fScene);
        PostCommand(cmd_Find);
        HWND window = WaitForWindow("Find");
        ASSERT_NE(window, nullptr);
        PumpUntilIdle();
        if (std::string(way) == "Cancel") {
            TypeKey('X');
            PumpUntilIdle();
            HWND cancel = FindWindowExA(window, nullptr, "Button", "Cancel");
            ASSERT_NE(cancel, nullptr);
            SendMessageA(cancel, BM_CLICK, 0, 0);
        } else {
            // The name field has all its text selected: a blank replaces it.
            TypeKey(VK_SPACE);
            PumpUntilIdle();
            TypeKey(VK_RETURN);
        }
        PumpUntilIdle();
        EXPECT_EQ(FindShownWindow("Find"), nullptr);
        EXPECT_EQ(fScene->fLockedObject, locked);
        EXPECT_LT(AngleBetween(centre, Centre(kEquatorJ2000Frame)), 1e-8);
        EXPECT_TRUE(FindAgainEnabled());
        EXPECT_EQ(TFinder::GetFinder().GetSearchText(), "POLLUX") << "Find Again goes on with the running search";
    }
}

// Both preference records as the preferences file stores them.
std::vector<UInt8> PreferenceBytes(const TPreferences& preferences)
{
    LHandleStream stream;
    WriteGeneralPreferences(stream, preferences);
    WriteDisplayPreferences(stream, preferences);
    return TakeStreamBytes(stream);
}

// The application's host, as if the machine could play sounds; the sound
// sets chosen are recorded and taken as the application takes them.
class TSoundingPreferencesHost : public TPreferencesHost {
public:
    explicit TSoundingPreferencesHost(TPreferencesHost& real) : fReal(real) {}
    TPreferences& GetPreferencesToEdit() override { return fReal.GetPreferencesToEdit(); }
    Boolean CanPlaySounds() const override { return true; }
    void ChooseSoundSet(SInt16 item) override
    {
        fChosen.push_back(item);
        GetPreferencesToEdit().fSoundSetItem = item;
        GetPreferencesToEdit().fUseSound = item != 1;
    }
    void ResetPreferencesToDefaults() override { fReal.ResetPreferencesToDefaults(); }
    void ApplyDragFullWindows() override { fReal.ApplyDragFullWindows(); }
    void UpdateZoomButtons() override { fReal.UpdateZoomButtons(); }
    void RefreshAllScenes() override { fReal.RefreshAllScenes(); }

    TPreferencesHost& fReal;
    std::vector<SInt16> fChosen;
};

class PreferencesWindow : public FindAndGoTo {
protected:
    void SetUp() override
    {
        FindAndGoTo::SetUp();
        fBefore = App().fPreferences;
    }
    void TearDown() override
    {
        gPreferencesHost = fRealHost;
        App().fPreferences = fBefore;
        FindAndGoTo::TearDown();
    }

    LWindow* Open()
    {
        PostCommand(4006);
        HWND window = WaitForWindow("Preferences");
        return window != nullptr ? LWindow::FindWindowByHandle(window) : nullptr;
    }

    static void Press(LWindow* window, SInt32 message)
    {
        dynamic_cast<LReceiver*>(window)->ReceiveMessage(message, nullptr);
        PumpUntilIdle();
    }

    TPreferences fBefore;
    TPreferencesHost* const fRealHost = gPreferencesHost;
};

// What the window takes is what the tear-down writes: datum 128 of the
// preferences file holds the undo levels and the real-time step as chosen,
// at the offsets the end-to-end run of the real program checks survive it.
TEST_F(PreferencesWindow, WhatIsChosenIsWhatTheTearDownWrites)
{
    LWindow* window = Open();
    ASSERT_NE(window, nullptr);
    window->FindPaneWithID(FourCharCode("Undo"))->SetValue(1);
    window->FindPaneWithID(FourCharCode("Real"))->SetValue(7);
    PumpUntilIdle();
    Press(window, kDialogOKButtonID);

    App().WritePreferences();
    TKeyedDataFile* file = App().GetPreferencesFileForTesting();
    ASSERT_NE(file, nullptr);
    SInt32 length = 0;
    LStream* stream = FindDatumStream(*file, kPreferencesKey, kGeneralPreferencesDatum,
                                      kGeneralPreferencesSize, length);
    ASSERT_NE(stream, nullptr);
    std::vector<UInt8> stored(kGeneralPreferencesSize);
    stream->ReadExactly(stored.data(), kGeneralPreferencesSize);
    EXPECT_EQ(TbBigEndian::ReadS32(&stored[45]), 420);  // 7 s in ticks
    EXPECT_EQ(TbBigEndian::ReadS32(&stored[49]), 2);    // undo levels under two stored as two
    const std::vector<UInt8> shown = PreferenceBytes(App().fPreferences);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), shown.begin()));
}

// Cancel puts both records back whole, after edits of check boxes,
// pop-ups and value fields; the sound set chosen meanwhile is closed and
// the one the preferences name again is opened, so that what is heard
// matches them.
TEST_F(PreferencesWindow, CancelRestoresBothRecordsAndTheSoundSet)
{
    ASSERT_NE(fRealHost, nullptr);
    TSoundingPreferencesHost sounding(*fRealHost);
    gPreferencesHost = &sounding;
    TPreferences& preferences = App().fPreferences;
    preferences.fSoundSetItem = 2;
    preferences.fUseSound = true;
    const std::vector<UInt8> stored = PreferenceBytes(preferences);
    LWindow* window = Open();
    ASSERT_NE(window, nullptr);
    LPane* sounds = window->FindPaneWithID(FourCharCode("Soun"));
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->IsShownOnScreen());
    // The choice of none comes as the pop-up sends it.
    SInt32 none = 1;
    dynamic_cast<LReceiver*>(window)->ReceiveMessage(FourCharCode("Soun"), &none);
    window->FindPaneWithID(FourCharCode("Moon"))->SetValue(preferences.fMagnifyMoon ? 0 : 1);
    window->FindPaneWithID(FourCharCode("RAFo"))->SetValue(preferences.fRAFormat == 1 ? 2 : 1);
    window->FindPaneWithID(FourCharCode("Nadi"))->SetValue(preferences.fShowNadirMarks ? 0 : 1);
    window->FindPaneWithID(FourCharCode("Undo"))->SetValue(9);
    PumpUntilIdle();
    EXPECT_FALSE(preferences.fUseSound);
    EXPECT_NE(PreferenceBytes(preferences), stored);
    Press(window, kDialogCancelButtonID);
    EXPECT_EQ(FindShownWindow("Preferences"), nullptr);
    EXPECT_EQ(PreferenceBytes(preferences), stored);
    EXPECT_EQ(sounding.fChosen, (std::vector<SInt16>{1, 2}));
}

// Without a way to play sounds the sound pop-up is hidden and shows no set.
// The copied data folder has its sound sets, so the start that found no way
// to play them (no sound device) is stood in for.
TEST_F(PreferencesWindow, TheSoundPopUpIsHiddenWithoutSounds)
{
    const Boolean hadSoundFiles = App().fHasSoundFiles;
    App().fHasSoundFiles = false;
    LWindow* window = Open();
    ASSERT_NE(window, nullptr);
    LPane* sounds = window->FindPaneWithID(FourCharCode("Soun"));
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE(sounds->IsShownOnScreen());
    EXPECT_EQ(sounds->GetValue(), 1);
    Press(window, kDialogCancelButtonID);
    App().fHasSoundFiles = hadSoundFiles;
}

// The defaults button puts every preference of both records back to its
// default and closes the window; the default sound set is opened in place
// of the one chosen before, so that what is heard matches the preferences.
TEST_F(PreferencesWindow, TheDefaultsButtonResetsEveryPreferenceAndTheSoundSet)
{
    ASSERT_NE(fRealHost, nullptr);
    TSoundingPreferencesHost sounding(*fRealHost);
    gPreferencesHost = &sounding;
    TPreferences& preferences = App().fPreferences;
    preferences.fMagnifyMoon = false;
    preferences.fRealTimeInterval = 420;
    preferences.fUndoLevels = 7;
    preferences.fRAFormat = 3;
    preferences.fSelectFound = false;
    preferences.fAskToSave = false;
    preferences.fSoundSetItem = 2;
    LWindow* window = Open();
    ASSERT_NE(window, nullptr);
    HWND defaults = FindWindowExA(window->GetWin32Window(), nullptr, "Button", "Defaults");
    ASSERT_NE(defaults, nullptr);
    SendMessageA(defaults, BM_CLICK, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(FindShownWindow("Preferences"), nullptr);
    const TPreferences standard;
    EXPECT_EQ(sounding.fChosen, (std::vector<SInt16>{standard.fSoundSetItem}));
    TPreferences expected;
    expected.fUseSound = preferences.fUseSound;
    EXPECT_EQ(PreferenceBytes(preferences), PreferenceBytes(expected));
    EXPECT_TRUE(preferences.fMagnifyMoon);
    EXPECT_EQ(preferences.fUndoLevels, 50u);
    EXPECT_EQ(preferences.fRealTimeInterval, 300u);
    EXPECT_TRUE(preferences.fSelectFound);
}

} // namespace
} // namespace AppProgram
