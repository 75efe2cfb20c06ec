// What the plug-ins hear of the sky views and what they may ask in return.
// The recording library of the program's data folder writes each operation
// with its block; its log shows the views' broadcasts. The replies come from
// a plug-in made here, answering an idle turn as a library would.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "layers/TLayerCanvas.h"
#include "layers/TSelection.h"
#include "skyview/SceneTools.h"
#include "skyview/THoverIdler.h"
#include "skyview/TSceneContextMenu.h"
#include "support/synthetic_input.h"
#include "support/outside_text_data.h"
#include "toolkit/w_DragDrop.h"
#include "websky/PluginInterface.h"
#include "websky/TPlugin.h"
#include "websky/TPluginManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr double kArcMinute = std::numbers::pi / (180 * 60);

// One line of a library's log: the operation and its block's bytes.
struct SHeard {
    int operation = 0;
    std::vector<UInt8> block;
    bool hasBlock = false;
};

std::vector<SHeard> HeardByRecorder(const std::string& library = "Recorder.plug")
{
    std::vector<SHeard> lines;
    std::ifstream log("Corvanel Data\\" + library + ".log");
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        SHeard heard;
        std::string hex;
        fields >> heard.operation >> hex;
        heard.hasBlock = !hex.empty();
        if (!hex.empty() && hex[0] != '@')
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                heard.block.push_back(UInt8(std::stoi(hex.substr(i, 2), nullptr, 16)));
        lines.push_back(heard);
    }
    return lines;
}

template <class Record>
bool LastBlockOf(int operation, Record& outRecord, const std::string& library = "Recorder.plug")
{
    const std::vector<SHeard> lines = HeardByRecorder(library);
    for (size_t i = lines.size(); i > 0; --i) {
        const SHeard& heard = lines[i - 1];
        if (heard.operation == operation && heard.block.size() == sizeof(Record)) {
            std::memcpy(&outRecord, heard.block.data(), sizeof(Record));
            return true;
        }
    }
    return false;
}

std::string TextOf(const PluginText& text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Sirius, equatorial J2000 (1.0 = 2147483647).
TFixedVector SiriusJ2000()
{
    const double ra = 101.28715533 * std::numbers::pi / 180;
    const double dec = -16.71611586 * std::numbers::pi / 180;
    return TFixedVector(TVector(TSphericalVector(ra, dec, 1.0)));
}

class PluginBroadcasts : public SkyDocuments {
protected:
    // Sirius in the middle of an Orion evening's view, 0.3 radians across;
    // its point on the screen.
    POINT ShowSirius(TOrionEvening& outView)
    {
        outView = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
        if (outView.scene == nullptr)
            return POINT{};
        AimView(outView.scene, SiriusJ2000(), 0.3);
        TFixedVector sirius = SiriusJ2000();
        QDPoint point{};
        EXPECT_TRUE(outView.scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &sirius, &point));
        outView.scene->LocalPointToPort(point);
        outView.scene->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }
};

// A view that becomes active tells its direction and scale (operation 5),
// then its selection (11, none here); turning it tells the new direction
// (6).
TEST_F(PluginBroadcasts, AViewTellsWhereItLooksWhenActivatedAndWhenTurned)
{
    const size_t before = HeardByRecorder().size();
    const TOrionEvening view = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
    ASSERT_NE(view.scene, nullptr);
    const std::vector<SHeard> lines = HeardByRecorder();
    size_t activated = lines.size();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].operation == kPluginSceneChanged && lines[i].block.size() == sizeof(PluginViewRecord)) {
            activated = i;
            break;
        }
    ASSERT_LT(activated + 1, lines.size());
    EXPECT_EQ(lines[activated + 1].operation, kPluginSelectionChanged);
    EXPECT_FALSE(lines[activated + 1].hasBlock);

    view.scene->SlewToVector(SiriusJ2000(), false, false, 0.0);
    PumpUntilIdle();
    PluginViewRecord turned{};
    ASSERT_TRUE(LastBlockOf(kPluginViewChanged, turned));
    TSphericalVector centre{};
    view.scene->fProjector->GetLocalCentreSpherical(centre);
    EXPECT_NEAR(turned.azimuth, 2 * std::numbers::pi - centre.longitude, 1e-9);
    EXPECT_NEAR(turned.altitude, centre.latitude, 1e-9);
    EXPECT_DOUBLE_EQ(turned.scale, view.scene->fProjector->fScale);
}

// The mouse resting on Sirius: the record names it and its constellation
// and gives its place within 1' of an independent ephemeris (PyEphem, for
// latitude +40, longitude 0, 2000 January 15 21 h UT, without refraction).
TEST_F(PluginBroadcasts, TheObjectUnderTheMouseIsToldWithItsPlace)
{
    const TOrionEvening view = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
    ASSERT_NE(view.scene, nullptr);
    AimView(view.scene, SiriusJ2000(), 0.3);
    ASSERT_NE(gHoverIdler, nullptr);
    TFixedVector sirius = SiriusJ2000();
    QDPoint point{};
    ASSERT_TRUE(view.scene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &sirius, &point));
    view.scene->LocalPointToPort(point);
    view.scene->PortPointToScreen(point);
    gHoverIdler->IdentifyAt(point);

    PluginObjectInfo info{};
    ASSERT_TRUE(LastBlockOf(kPluginHoverChanged, info));
    EXPECT_NE(TextOf(info.name).find("Sirius"), std::string::npos) << TextOf(info.name);
    EXPECT_EQ(TextOf(info.constellation), "Canis Major");
    const struct {
        const char* what;
        double got;
        double want;
    } places[] = {
        {"right ascension of date", info.rightAscension, 1.7678512445371761},
        {"declination of date", info.declination, -0.2917947086203656},
        {"azimuth", info.azimuth, 2.547543525695801},
        {"altitude", info.altitude, 0.45508113503456116},
    };
    for (const auto& place : places)
        EXPECT_NEAR(place.got, place.want, kArcMinute) << place.what;
    EXPECT_LT(info.magnitude, -1.0);
    EXPECT_EQ(info.isLayerObject, 1);
    EXPECT_NE(info.selection, nullptr);
    EXPECT_EQ(info.situation, static_cast<void*>(view.situation));
}

size_t CountHeard(int operation, const std::string& library)
{
    size_t count = 0;
    for (const SHeard& heard : HeardByRecorder(library))
        count += heard.operation == operation ? 1 : 0;
    return count;
}

// The recording library's item in the context menu, and what it logs for
// the text of a drop it took.
constexpr SInt32 kRecorderContextCommand = 0x5243;
constexpr int kRecorderDroppedText = -2;

// The real context menu, opened by a right click on Sirius through the
// input queue, its item clicked once it shows: the library hears the menu
// being built (14) with the star and the menu, and the chosen item (15)
// before the view does. Its own item is taken by it and the view does
// nothing; the view's "select" item goes on to the view.
TEST_F(PluginBroadcasts, TheContextMenuIsBuiltWithTheLibraryAndItsChoiceOfferedToIt)
{
    const SInt16 savedTool = App().GetPreferencesToKeep()->fCurrentTool;
    App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
    TOrionEvening view;
    const POINT sirius = ShowSirius(view);
    ASSERT_NE(view.scene, nullptr);
    const struct {
        const char* what;
        SInt32 command;
        bool handled;
    } choices[] = {
        {"the library's own item", kRecorderContextCommand, true},
        {"the view's select item", kSelectObjectCommand, false},
    };
    for (const auto& choice : choices) {
        const size_t builtBefore = CountHeard(kPluginBuildContextMenu, "Recorder.plug");
        const size_t chosenBefore = CountHeard(kPluginContextCommand, "Recorder.plug");
        int position = -1;
        {
            // The menu the library was handed, once it shows: its item is
            // clicked where the system draws it.
            TInModalLoop choose([&] {
                PluginContextMenuRecord built{};
                if (ShownMenuWindow() == nullptr ||
                    CountHeard(kPluginBuildContextMenu, "Recorder.plug") == builtBefore ||
                    !LastBlockOf(kPluginBuildContextMenu, built))
                    return false;
                const HMENU menu = static_cast<HMENU>(built.menuHandle);
                for (int i = 0; i < GetMenuItemCount(menu); ++i)
                    if (GetMenuItemID(menu, i) == UINT(choice.command))
                        position = i;
                if (position >= 0)
                    ChooseMenuItem(menu, position);
                return true;
            });
            SetCursorPos(sirius.x, sirius.y);
            TestSupport::SendMouse(MOUSEEVENTF_RIGHTDOWN);
            TestSupport::SendMouse(MOUSEEVENTF_RIGHTUP);
            EXPECT_TRUE(PumpUntil([&] {
                return choose.StepDone() && CountHeard(kPluginContextCommand, "Recorder.plug") > chosenBefore;
            })) << choice.what;
        }
        PumpUntilIdle();
        ASSERT_GE(position, 0) << "no item for " << choice.what;

        PluginContextMenuRecord menu{};
        ASSERT_TRUE(LastBlockOf(kPluginBuildContextMenu, menu)) << choice.what;
        EXPECT_NE(TextOf(menu.object.name).find("Sirius"), std::string::npos) << TextOf(menu.object.name);
        EXPECT_EQ(menu.selected, 0) << choice.what;
        EXPECT_NE(menu.menuObject, nullptr);
        EXPECT_EQ(menu.object.situation, static_cast<void*>(view.situation));

        PluginContextCommandRecord chosen{};
        ASSERT_TRUE(LastBlockOf(kPluginContextCommand, chosen)) << choice.what;
        EXPECT_EQ(chosen.handled, 0) << "sent unhandled, " << choice.what;
        EXPECT_EQ(chosen.command, choice.command) << choice.what;
        EXPECT_EQ(chosen.itemPosition, position + 1) << choice.what;
        EXPECT_NE(TextOf(chosen.object.name).find("Sirius"), std::string::npos) << TextOf(chosen.object.name);
        EXPECT_EQ(view.situation->HasSelection(), !choice.handled) << choice.what;
    }
    App().GetPreferencesToKeep()->fCurrentTool = savedTool;
}

// A drag source that holds the drag over the point for some of OLE's turns
// and then lets go.
class THeldDrop : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerOneInterface(this, IID_IDropSource, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return ++fTurns < 8 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    int fTurns = 0;
};

// A real OLE drag of text from outside the program, held over Sirius and
// dropped there: the library is asked whether it takes the drag (16),
// accepts it for its text, and hears the drop (17) with the star under the
// drop point; it reads the text through the drag reference it is handed.
TEST_F(PluginBroadcasts, TextDraggedFromOutsideReachesTheLibraryWithTheObjectUnderIt)
{
    TOrionEvening view;
    const POINT sirius = ShowSirius(view);
    ASSERT_NE(view.scene, nullptr);
    const std::string address = "https://example.org/sirius?a=1&b=2";
    TOutsideText data(address);
    THeldDrop source;
    SetCursorPos(sirius.x, sirius.y);
    DWORD effect = DROPEFFECT_NONE;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY)) << "the drop was taken";
    PumpUntilIdle();

    PluginDragRecord offered{};
    ASSERT_TRUE(LastBlockOf(kPluginDragOver, offered));
    EXPECT_NE(offered.drag, nullptr);
    EXPECT_EQ(offered.accept, 0);
    EXPECT_EQ(offered.take, 0);
    PluginDropRecord dropped{};
    ASSERT_TRUE(LastBlockOf(kPluginDrop, dropped)) << "no drop reached the library";
    EXPECT_EQ(dropped.drag, offered.drag);
    ASSERT_EQ(dropped.hasObject, 1);
    EXPECT_NE(TextOf(dropped.object.name).find("Sirius"), std::string::npos) << TextOf(dropped.object.name);
    EXPECT_EQ(dropped.object.situation, static_cast<void*>(view.situation));
    std::string text = "(none)";
    for (const SHeard& heard : HeardByRecorder())
        if (heard.operation == kRecorderDroppedText)
            text.assign(heard.block.begin(), heard.block.end());
    EXPECT_EQ(text, address);
    // The other libraries hear the drop too, though none of them took it.
    EXPECT_GT(CountHeard(kPluginDrop, "RecorderHiddenWindow.plug"), 0u);
}

// The same drag dropped where no object lies: the libraries hear the drop
// without an object, and nothing of the record's object area is filled.
TEST_F(PluginBroadcasts, ADropOnEmptySkyReachesTheLibraryWithoutAnObject)
{
    TOrionEvening view;
    const POINT sirius = ShowSirius(view);
    ASSERT_NE(view.scene, nullptr);
    POINT empty{};
    bool found = false;
    for (int dv = -90; dv <= 90 && !found; dv += 15)
        for (int dh = -90; dh <= 90 && !found; dh += 15) {
            QDPoint local{SInt16(sirius.y + dv), SInt16(sirius.x + dh)};
            view.scene->ScreenPointToPort(local);
            view.scene->PortPointToLocal(local);
            SInt16 distance = 0;
            std::unique_ptr<TSelection> picked(view.scene->PickObjectAt(local, distance));
            if (view.scene->fProjector->IsOnSky(local.h, local.v) && picked == nullptr) {
                empty = POINT{sirius.x + dh, sirius.y + dv};
                found = true;
            }
        }
    ASSERT_TRUE(found) << "no empty sky near Sirius";
    const size_t dropsBefore = CountHeard(kPluginDrop, "Recorder.plug");
    TOutsideText data("nothing here");
    THeldDrop source;
    SetCursorPos(empty.x, empty.y);
    DWORD effect = DROPEFFECT_NONE;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    PumpUntilIdle();

    ASSERT_GT(CountHeard(kPluginDrop, "Recorder.plug"), dropsBefore) << "no drop reached the library";
    PluginDropRecord dropped{};
    ASSERT_TRUE(LastBlockOf(kPluginDrop, dropped));
    EXPECT_NE(dropped.drag, nullptr);
    EXPECT_EQ(dropped.hasObject, 0);
    const PluginObjectInfo untouched{};
    EXPECT_EQ(std::memcmp(&dropped.object, &untouched, sizeof untouched), 0);
}

// The library with a layer is asked to draw it in each pass of a view, with
// the view's sky, direction and scale, its offscreen world and the view.
TEST_F(PluginBroadcasts, ALibrarysLayerIsAskedToDrawInEachPass)
{
    const std::string library = "RecorderLayer.plug";
    const TOrionEvening view = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
    ASSERT_NE(view.scene, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const size_t before = CountHeard(kPluginDrawLayer, library);
        view.scene->ForceRedraw();
        view.scene->DrawNow();
        PumpUntilIdle();
        EXPECT_GT(CountHeard(kPluginDrawLayer, library), before) << pass;
    }
    PluginLayerRecord record{};
    ASSERT_TRUE(LastBlockOf(kPluginDrawLayer, record, library));
    QDRect sky{};
    view.scene->GetSkyRect(sky);
    EXPECT_EQ(record.frameTop, sky.top);
    EXPECT_EQ(record.frameLeft, sky.left);
    EXPECT_EQ(record.frameBottom, sky.bottom);
    EXPECT_EQ(record.frameRight, sky.right);
    EXPECT_EQ(record.moving, 0);
    EXPECT_DOUBLE_EQ(record.view.scale, view.scene->fProjector->fScale);
    TSphericalVector centre{};
    view.scene->fProjector->GetLocalCentreSpherical(centre);
    EXPECT_NEAR(record.view.altitude, centre.latitude, 1e-9);
    EXPECT_NE(record.offscreenWorld, nullptr);
    EXPECT_EQ(record.skyView, static_cast<TLayerCanvas*>(view.scene));
}

// A plug-in that answers its idle turns with the reply it is given.
class TReplyingPlugin : public TPlugin {
public:
    SInt32 DoOperation(SInt32 operation, void* block) override
    {
        if (operation == kPluginIdle && block != nullptr) {
            auto& reply = *static_cast<PluginReplyBlock*>(block);
            reply.replyType = fType;
            reply.replyData = fData;
        }
        return 0;
    }
    void Answer(UInt8 type, const void* data)
    {
        fType = type;
        fData = data;
        SendOperationWithReply(kPluginIdle, EventRecord{});
    }

private:
    UInt8 fType = kPluginReplyNone;
    const void* fData = nullptr;
};

class PluginReplies : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fView = OpenOrionEvening(TVector(0, -1, 0.3), 1.0);
        ASSERT_NE(fView.scene, nullptr);
        ASSERT_EQ(TScene::sActiveScene, fView.scene);
    }

    static PluginLocationReply Place(const std::string& name, double latitude, double longitude,
                                     double elevation)
    {
        PluginLocationReply reply{};
        reply.name[0] = UInt8(name.size());
        std::memcpy(reply.name + 1, name.data(), name.size());
        reply.latitude = latitude;
        reply.longitude = longitude;
        reply.elevation = elevation;
        reply.zoneSeconds = 3600;
        return reply;
    }

    std::string LocationName() const
    {
        LString255 name;
        fView.situation->fXLocation->GetLocationName(name);
        return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
    }

    TOrionEvening fView;
    TReplyingPlugin fPlugin;
};

TEST_F(PluginReplies, ANewPlaceKeepsThirtyOneCharactersAndIsOneUndoStep)
{
    const std::string before = LocationName();
    const std::string name = "A place whose name runs to forty letters";
    ASSERT_EQ(name.size(), 40u);
    const PluginLocationReply reply = Place(name, 0.9, -0.1, 120.0);
    fPlugin.Answer(kPluginReplyLocation, &reply);
    PumpUntilIdle();

    auto* location = dynamic_cast<TPlanetLocation*>(fView.situation->fXLocation);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(LocationName(), name.substr(0, 31));
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    EXPECT_DOUBLE_EQ(surface.latitude, 0.9);
    EXPECT_DOUBLE_EQ(surface.longitude, -0.1);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 120.0);
    EXPECT_EQ(location->GetZoneSeconds(), 3600);

    UndoIn(fView.scene);
    EXPECT_EQ(LocationName(), before);
}

// Type 2 with longitude 0 and latitude pi/2 looks at the zenith.
TEST_F(PluginReplies, AnAimAtTheLocalPoleTurnsTheViewToTheZenith)
{
    PluginAimReply reply{};
    reply.longitude = 0;
    reply.latitude = std::numbers::pi / 2;
    reply.panGiven = 1;
    reply.pan = 0;
    reply.fieldGiven = 1;
    reply.field = 0.5;
    fPlugin.Answer(kPluginReplyAimLocal, &reply);
    PumpUntilIdle();
    TSphericalVector centre{};
    fView.scene->fProjector->GetLocalCentreSpherical(centre);
    EXPECT_NEAR(centre.latitude, std::numbers::pi / 2, 1e-6);
    SInt16 width = 0, height = 0;
    fView.scene->GetFrameDimensions(width, height);
    EXPECT_NEAR(fView.scene->fProjector->fScale, width / 0.5, 1e-6);
}

// Type 4 runs the finder on the active view: the view locks on the name.
TEST_F(PluginReplies, AFindReplyLocksTheViewOnTheName)
{
    PluginFindReply reply{};
    const std::string name = "pollux";
    reply.name[0] = UInt8(name.size());
    std::memcpy(reply.name + 1, name.data(), name.size());
    reply.optionsGiven = 1;
    reply.pan = 0;
    reply.zoom = 0;
    fPlugin.Answer(kPluginReplyFind, &reply);
    PumpUntilIdle();
    ASSERT_NE(fView.scene->fLockedObject, nullptr);
    Str255 found{};
    fView.scene->fLockedObject->GetName(found, fView.situation);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(found + 1), found[0]).find("Pollux"), std::string::npos);
}

// Replies no view can take change nothing: the place, the direction and
// the scale stay, and no undo step is added.
TEST_F(PluginReplies, RepliesWithValuesNoViewCanTakeChangeNothing)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double latitude, longitude, elevation;
    } places[] = {
        {"latitude not a number", kNaN, 0, 0},
        {"longitude infinite", 0.5, kInf, 0},
        {"elevation not a number", 0.5, 0, kNaN},
    };
    const struct {
        const char* what;
        double longitude, latitude;
        UInt8 fieldGiven;
        double field;
    } aims[] = {
        {"latitude not a number", 0, kNaN, 0, 1},
        {"longitude infinite", -kInf, 0.3, 0, 1},
        {"field of view 0", 0, 0.3, 1, 0},
        {"field of view negative", 0, 0.3, 1, -0.5},
        {"field of view not a number", 0, 0.3, 1, kNaN},
        {"field of view infinite", 0, 0.3, 1, kInf},
    };
    const std::string name = LocationName();
    TSphericalVector centre{};
    fView.scene->fProjector->GetLocalCentreSpherical(centre);
    const double scale = fView.scene->fProjector->fScale;
    const bool couldUndo = CanUndoIn(fView.situation);

    for (const auto& place : places) {
        const PluginLocationReply reply = Place("Nowhere", place.latitude, place.longitude, place.elevation);
        fPlugin.Answer(kPluginReplyLocation, &reply);
        PumpUntilIdle();
        EXPECT_EQ(LocationName(), name) << place.what;
    }
    for (UInt8 type : {UInt8(kPluginReplyAimLocal), UInt8(kPluginReplyAimOfDate)})
        for (const auto& aim : aims) {
            PluginAimReply reply{};
            reply.longitude = aim.longitude;
            reply.latitude = aim.latitude;
            reply.panGiven = 1;
            reply.fieldGiven = aim.fieldGiven;
            reply.field = aim.field;
            fPlugin.Answer(type, &reply);
            PumpUntilIdle();
            TSphericalVector now{};
            fView.scene->fProjector->GetLocalCentreSpherical(now);
            EXPECT_DOUBLE_EQ(now.latitude, centre.latitude) << aim.what << ", type " << int(type);
            EXPECT_DOUBLE_EQ(now.longitude, centre.longitude) << aim.what << ", type " << int(type);
            EXPECT_DOUBLE_EQ(fView.scene->fProjector->fScale, scale) << aim.what << ", type " << int(type);
        }
    // Types outside 1 to 4, and a reply without data.
    const PluginLocationReply sound = Place("Elsewhere", 0.2, 0.2, 0);
    fPlugin.Answer(5, &sound);
    fPlugin.Answer(kPluginReplyLocation, nullptr);
    PumpUntilIdle();
    EXPECT_EQ(LocationName(), name);
    EXPECT_EQ(CanUndoIn(fView.situation), couldUndo);
}

// A latitude beyond the pole is held at the pole.
TEST_F(PluginReplies, APlaceBeyondThePoleIsHeldAtThePole)
{
    const PluginLocationReply reply = Place("North", 2.0, 0.1, 0);
    fPlugin.Answer(kPluginReplyLocation, &reply);
    PumpUntilIdle();
    auto* location = dynamic_cast<TPlanetLocation*>(fView.situation->fXLocation);
    ASSERT_NE(location, nullptr);
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    EXPECT_DOUBLE_EQ(surface.latitude, std::numbers::pi / 2);
}

} // namespace
} // namespace AppProgram
