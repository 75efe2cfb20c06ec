// Selections: the stored record of a sky-point selection at old and new
// document versions, the drawing order a stored selection takes from its
// layer handler, equality and identifiers, the owning list, and the label
// marks drawn beside an object.
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "layers/LabelDrawing.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "layers/TOption.h"
#include "skyview/TScene.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/stream_bytes.h"
#include "support/drawing_world.h"
#include "toolkit/LFontSpec.h"
#include "toolbox/TbPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using TestSupport::AssertionCollector;
using TestSupport::DocumentVersion;
using TestSupport::StreamBytes;
using TestSupport::TDrawingWorld;

using Bytes = std::vector<UInt8>;

// Tests selections by the bytes they store and read, by what a list of them frees, by where a view
// puts them, and by the ink and pen position their labels leave. AppendBE spells out records byte
// by byte, either as expected output or as input for a constructor. The global
// gHandlersWithoutApplication is lent a local handler list and cleared again within the test that
// set it. The drawing calls name no drawing world, so a TDrawingWorld has to be made before them,
// and the one made last takes their ink.
void AppendBE(Bytes& bytes, UInt32 value, int width)
{
    for (int k = width - 1; k >= 0; --k)
        bytes.push_back(UInt8(value >> (8 * k)));
}

TEST(SpaceSelectionStream, TheReservedWordIsWrittenAndReadOnlyBeforeVersionSix)
{
    // Comes first so that MakeObjectByClassID below knows the class it finds in the stream.
    RegisterSelectionClasses();
    const TFixedVector where(0x11223344, -2, 0x7FFFFFFF);
    // Versions 5 and 6 lie on either side of the change: with the word the record takes 24 bytes,
    // without it 22.
    const struct { SInt16 version; bool reserved; } cases[] = {{5, true}, {6, false}, {20, false}};
    for (const auto& c : cases) {
        DocumentVersion version(c.version);
        LHandleStream stream;
        TSpaceSelection(where).Write(&stream);

        Bytes expected;
        AppendBE(expected, FourCharCode("SpSe"), 4);
        AppendBE(expected, 0, 2);   // code
        if (c.reserved)
            AppendBE(expected, 0, 2);
        AppendBE(expected, UInt32(Layer_None), 4);
        AppendBE(expected, 0x11223344, 4);
        AppendBE(expected, UInt32(-2), 4);
        AppendBE(expected, 0x7FFFFFFF, 4);
        EXPECT_EQ(StreamBytes(stream), expected) << "version " << c.version;

        stream.MoveMarker(0, kStreamFromStart);
        // Takes the four bytes of the class off the stream; the constructor that
        // MakeObjectByClassID runs then starts at the code, as the records of the next test do.
        const OSType classID = ReadClassID(&stream);
        auto* read = static_cast<TSelection*>(MakeObjectByClassID(classID, &stream));
        ASSERT_NE(read, nullptr) << "version " << c.version;
        EXPECT_EQ(read->GetClassID(), kSpaceSelectionClassID);
        EXPECT_TRUE(read->Equals(TSpaceSelection(where))) << "version " << c.version;
        // A reserved word skipped on one side only would leave the marker two bytes off the end.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << c.version;
        EXPECT_EQ(read->GetDrawingOrder(), kLowestStoredDrawingOrder) << "no handler has serial 0";
        delete read;
    }
}

class TOrderedHandler : public TLayerHandler {
public:
    TOrderedHandler(SInt32 serial, SInt32 order) : TLayerHandler(0, 0, serial, order) {}
    TLayer* MakeLayer(TLayerSituation*) override { return nullptr; }
};

TEST(StoredSelection, TakesItsHandlersOrderButNoEarlierThanTheLabelledObjects)
{
    TLayerHandlerList handlers;
    handlers.AddHandler(new TOrderedHandler(3000, 3000), false);
    handlers.AddHandler(new TOrderedHandler(10000, 10000), false);
    // Stored selections find their handler through this global. It points at a local list, so it
    // is cleared at the end, before the list is destroyed.
    gHandlersWithoutApplication = &handlers;
    // An order below 9500 is raised to it, as 3000 is; 10000 stays as it is. A serial without a
    // handler, 4242 or none, gets 9500 as well.
    const struct { SInt32 serial; SInt32 order; } cases[] = {
        {3000, 9500}, {10000, 10000}, {4242, 9500}, {Layer_None, 9500}};
    for (const auto& c : cases) {
        Bytes record;
        // No reserved word follows this code, so the record reads correctly only while the version
        // in force is 6 or later.
        AppendBE(record, 2006, 2);
        AppendBE(record, UInt32(c.serial), 4);
        AppendBE(record, 0, 12);
        LHandleStream stream;
        stream.WriteExactly(record.data(), SInt32(record.size()));
        stream.MoveMarker(0, kStreamFromStart);
        TSpaceSelection read(&stream);
        EXPECT_EQ(read.GetDrawingOrder(), c.order) << "serial " << c.serial;
        EXPECT_EQ(read.GetLayerSerialNumberForTesting(), c.serial);
        EXPECT_EQ(read.GetCode(), 2006);
    }
    gHandlersWithoutApplication = nullptr;
}

// A selection of another class at the same place.
class TOtherSelection : public TSpaceSelection {
public:
    using TSpaceSelection::TSpaceSelection;
    // Differs from its base in the class identifier only, so an unequal result can come from
    // nothing else.
    TOtherSelection(const TFixedVector& where) : TSpaceSelection(where) { fClassID = FourCharCode("Othr"); }
};

TEST(SpaceSelection, IsEqualOnlyInAllThreeComponentsAndIdentifiedByTheFirstTwo)
{
    const TSpaceSelection a(TFixedVector(0x12345678, SInt32(0x9ABCDEF0), 100));
    // The top 16 bits of the second component go in the high half, those of the first in the low
    // half: 0x9ABC and 0x1234.
    EXPECT_EQ(UInt32(a.GetIdentifier()), 0x9ABC1234u);
    const struct { const char* name; TFixedVector where; bool equal; bool sameID; } cases[] = {
        {"same", TFixedVector(0x12345678, SInt32(0x9ABCDEF0), 100), true, true},
        {"third differs", TFixedVector(0x12345678, SInt32(0x9ABCDEF0), 101), false, true},
        {"low bits differ", TFixedVector(0x12340000, SInt32(0x9ABCDEF0), 100), false, true},
        {"second differs", TFixedVector(0x12345678, 0x1BCDEF0, 100), false, false},
    };
    for (const auto& c : cases) {
        const TSpaceSelection b(c.where);
        EXPECT_EQ(a.Equals(b), c.equal) << c.name;
        EXPECT_EQ(a.GetIdentifier() == b.GetIdentifier(), c.sameID) << c.name;
    }
    EXPECT_FALSE(a.Equals(TOtherSelection(a.fPosition))) << "another class";
    EXPECT_FALSE(a.IsLayerObject());
    // A selection made from a place has order 0; the lowest stored order applies to those read
    // from a stream.
    EXPECT_EQ(a.GetDrawingOrder(), 0);
    EXPECT_EQ(TSpaceSelection(a).GetMagnitude(), kNoSelectionValue);
}

// Counts the selections freed through the base.
class TCountedSelection : public TSpaceSelection {
public:
    // The counter is held by reference and has to outlive each selection and its clones.
    explicit TCountedSelection(int& freed) : TSpaceSelection(TFixedVector(1, 2, 3)), fFreed(freed) {}
    ~TCountedSelection() override { ++fFreed; }
    // Passes the same counter on, so that selections freed with a copied list are counted too.
    TSelection* Clone() const override { return new TCountedSelection(fFreed); }

    int& fFreed;
};

TEST(SelectionList, FreesItsSelectionsThroughTheirOwnDestructors)
{
    int freed = 0;
    auto* list = new TSelectionList;
    list->Append(new TCountedSelection(freed));
    list->InsertFirst(new TSpaceSelection(TFixedVector(9, 9, 9)));
    list->Append(new TCountedSelection(freed));
    // Both lists now hold the point (9, 9, 9) first and two counted selections after it, with
    // separate objects in each.
    TSelectionList* copy = list->CloneAll();
    ASSERT_EQ(copy->GetCount(), 3u);
    EXPECT_EQ(copy->GetSelection(1)->GetClassID(), kSpaceSelectionClassID);
    // Positions start at 1 and the first match wins: the selections at 2 and 3 are both equal to
    // this one.
    EXPECT_EQ(copy->FindEqual(TSpaceSelection(TFixedVector(1, 2, 3))), 2);
    EXPECT_EQ(copy->GetSelection(4), nullptr);
    delete list;
    EXPECT_EQ(freed, 2);
    // Remove hands the selection over, so the caller deletes it; deleting the list then frees just
    // the one counted selection that is left, from 3 to 4.
    delete copy->Remove(2);
    EXPECT_EQ(freed, 3);
    delete copy;
    EXPECT_EQ(freed, 4);
}

TEST(SelectionLabelTraits, ASelectionWithoutLayerIsReportedAndGetsTheDefaultTraits)
{
    TScene scene;
    TSpaceSelection point(TFixedVector(0, 0, 1));
    AssertionCollector assertions;
    EXPECT_NE(point.GetLabelTextTraits(&scene), nullptr);
    EXPECT_EQ(assertions.Count("fLayerSerialNumber == Layer_None"), 1u);
}

// A view of a situation whose layers are made by the given handlers.
class SelectionInView : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, the projection before the scene, so the scene must
    // let go of it first.
    ~SelectionInView() override { fScene.fProjector = nullptr; }   // the fixture's own
    SelectionInView()
    {
        fScene.fSituation = &fSituation;
        fScene.fProjector = &fProjector;
    }

    // The direction seen at the point of the view, and its opposite.
    TFixedVector SeenAt(QDPoint point, bool opposite = false)
    {
        TFixedVector direction(0, 0, 0);
        // EXPECT is used because ASSERT returns without a value and does not fit a function that
        // returns one.
        EXPECT_TRUE(fProjector.UnprojectPoint(4, point, &direction));
        return opposite ? TFixedVector(-direction.x, -direction.y, -direction.z) : direction;
    }

    TSituation fSituation;
    TScene fScene;
    // Declared after fSituation, whose localizer it is built with.
    TStereographicProjection fProjector{VPoint{600, 800}, 0.3, 1.0, 1000.0, fSituation.fLocalizer};
};

TEST_F(SelectionInView, AnObjectOnTheNearSideHasItsPointAndTheRoomOfItsLabel)
{
    // QDPoint takes the vertical coordinate first: row 200, column 500.
    const QDPoint point{200, 500};
    TSpaceSelection seen(SeenAt(point));
    QDPoint found{};
    ASSERT_TRUE(seen.GetScreenPoint(&fScene, found));
    EXPECT_NEAR(found.h, point.h, 1);
    EXPECT_NEAR(found.v, point.v, 1);

    TDrawingWorld world(40, 40);
    AssertionCollector quiet;   // a point of the sky has no layer
    SInt16 width, ascent, descent, leading;
    ASSERT_TRUE(seen.GetLabelBounds(&fScene, width, ascent, descent, leading, found));
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    EXPECT_EQ(width, LabelLead(false, 1.0)) << "an empty label takes only the lead";
    EXPECT_EQ(ascent, metrics.ascent);
    // The descent has a third of the ascent added, in whole pixels: ascent 13 and descent 3 give 4
    // + 3 = 7.
    EXPECT_EQ(descent, metrics.ascent / 3 + metrics.descent);
    EXPECT_NEAR(found.h, point.h, 1);

    TSpaceSelection behind(SeenAt(point, true));
    EXPECT_FALSE(behind.GetScreenPoint(&fScene, found));
    // Set to 7 first, so the zero sum shows that the failing call clears its outputs rather than
    // leaving them.
    width = ascent = descent = leading = 7;
    EXPECT_FALSE(behind.GetLabelBounds(&fScene, width, ascent, descent, leading, found));
    EXPECT_EQ(width + ascent + descent + leading + found.h + found.v, 0);

    EXPECT_DOUBLE_EQ(seen.GetZoomFieldOfView(&fScene), fProjector.GetStandardScale());
}

// A point of the sky with a name, as the layers' objects have.
class TNamedPoint : public TSpaceSelection {
public:
    using TSpaceSelection::TSpaceSelection;
    void GetName(StringPtr outName, TLayerSituation*) override
    {
        const unsigned char name[] = {4, 'V', 'e', 'g', 'a'};
        std::copy(name, name + sizeof name, outName);
    }
};

TEST_F(SelectionInView, TheMarkerIsTheLabelBesideTheObjectOnlyWhenItIsDrawn)
{
    TDrawingWorld world(120, 60);
    AssertionCollector quiet;   // a point of the sky has no layer
    TNamedPoint star(SeenAt(QDPoint{30, 20}));
    star.DrawMarker(&fScene, true);
    EXPECT_EQ(world.InkAll(), 0) << "only invalidated";
    star.DrawMarker(&fScene, false);
    EXPECT_GT(world.InkIn(RECT{20, 15, 120, 45}), 0) << world.Picture();
    EXPECT_EQ(world.InkIn(RECT{0, 0, 20, 60}), 0) << "nothing left of the object";

    TDrawingWorld behind(120, 60);
    TNamedPoint hidden(SeenAt(QDPoint{30, 20}, true));
    hidden.DrawMarker(&fScene, false);
    EXPECT_EQ(behind.InkAll(), 0) << "an object behind the view has no label";
}

class TOptionLayerHandler : public TLayerHandler {
public:
    explicit TOptionLayerHandler(SInt32 serial) : TLayerHandler(0, 0, serial, serial) {}
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TOptionLayer(situation, this); }

private:
    class TOptionLayer : public TLayer {
    public:
        TOptionLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
        {
            fSettings = new TOption;
        }
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
    };
};

TEST(SelectionLayer, ShowingAndHidingReachTheOptionsOfTheObjectsLayerOnly)
{
    TLayerHandlerList handlers;
    handlers.AddHandler(new TOptionLayerHandler(7000), false);
    // Needed just while the situation is constructed, as it makes its layers then; afterwards the
    // situation finds them by itself.
    gHandlersWithoutApplication = &handlers;
    TSituation situation;
    gHandlersWithoutApplication = nullptr;
    TOption* options = situation.FindLayerBySerial(7000)->fSettings;

    const TFixedVector anywhere(0, 0, 1);
    TSpaceSelection inLayer(anywhere);
    inLayer.fLayerSerialNumber = 7000;
    inLayer.SetLayerShown(&situation, false);
    EXPECT_FALSE(options->fShown);
    inLayer.SetLayerShown(&situation, true);
    EXPECT_TRUE(options->fShown);

    TSpaceSelection elsewhere(anywhere);
    // No layer has this serial. The option was shown again just before, so a wrongly hidden layer
    // would be noticed.
    elsewhere.fLayerSerialNumber = 4242;
    elsewhere.SetLayerShown(&situation, false);
    EXPECT_TRUE(options->fShown) << "a missing layer changes nothing";
}

// ---------------------------------------------------------------------------
// Label marks

TEST(LabelMarks, ScaleAndLeadFollowTheDrawingScale)
{
    // The plain lead grows with the drawing scale, 2 * 3.0 = 6, the mark more slowly: still 1.0 at
    // 1.5, and 1.8 at 3.0. Arrow parts are cut to whole pixels, 7 * 1.8 = 12.6 to 12 and 7 * 0.5 =
    // 3.5 to 3.
    const struct { double scale; double mark; SInt16 plain; SInt16 arrow; } cases[] = {
        {0.5, 0.5, 1, 1 + 3 + 0},
        {1.0, 1.0, 2, 2 + 7 + 1},
        {1.5, 1.0, 3, 3 + 7 + 1},
        {3.0, 1.8, 6, 6 + 12 + 3},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(MarkScale(c.scale), c.mark) << c.scale;
        EXPECT_EQ(LabelLead(false, c.scale), c.plain) << c.scale;
        EXPECT_EQ(LabelLead(true, c.scale), c.arrow) << c.scale;
    }
}

QDPoint PenLocation()
{
    QDPoint pen{};
    TbGetPenLocation(&pen);
    return pen;
}

// The arrow of style 1 at scale 1 at (h, v) = (20, 30): a triangle from
// (21, 30) to (28, 28) and (28, 32); the text starts at (30, 30), as far as
// the lead of an arrow label says.
TEST(LabelMarks, TheArrowIsFilledAtScreenScaleAndOutlinedWhenPrinting)
{
    TDrawingWorld world(80, 60);
    ASSERT_TRUE(world.IsMade());
    DrawMark(QDPoint{30, 20}, kLabelMarkArrow, 1.0);
    EXPECT_EQ(PenLocation().h, 20 + LabelLead(true, 1.0));
    EXPECT_EQ(PenLocation().v, 30);
    EXPECT_TRUE(world.IsInked(25, 30)) << world.Picture();
    EXPECT_TRUE(world.IsInked(27, 29));
    EXPECT_FALSE(world.IsInked(19, 30));
    EXPECT_FALSE(world.IsInked(30, 30));
    EXPECT_FALSE(world.IsInked(25, 34));

    // At scale 3: s 3, q 12, r 4: from (21, 30) to (33, 26) and (33, 34).
    TDrawingWorld printed(80, 60);
    DrawMark(QDPoint{30, 20}, kLabelMarkArrow, 3.0);
    EXPECT_EQ(PenLocation().h, 20 + 1 + 12 + 3);
    // Column 33 is the far edge, which crosses row 30. At column 29 the outline passes about 2.7
    // rows above and below row 30, so the middle is empty.
    EXPECT_TRUE(printed.IsInked(33, 30)) << printed.Picture();
    EXPECT_FALSE(printed.IsInked(29, 30)) << "outlined, not filled";
}

TEST(LabelMarks, StylesWithoutAShapeBeforeTheTextOnlyPlaceThePen)
{
    TDrawingWorld world(80, 60);
    // Without a mark the pen moves on by the gap at mark scale: 2 * 1.8 = 3.6, cut to 3. With the
    // arrow after the text it stays at the object, since nothing comes before the text.
    const struct { SInt16 style; double scale; SInt16 h; } cases[] = {
        {kLabelMarkNone, 1.0, 22}, {kLabelMarkNone, 3.0, 23}, {kLabelMarkAfterText, 1.0, 20}};
    for (const auto& c : cases) {
        DrawMark(QDPoint{30, 20}, c.style, c.scale);
        EXPECT_EQ(PenLocation().h, c.h) << c.style;
        EXPECT_EQ(PenLocation().v, 30) << c.style;
    }
    EXPECT_EQ(world.InkAll(), 0);
}

TEST(LabelMarks, TheOtherStylesDrawTheirShapeAndPlaceTheTextAfterIt)
{
    // Scale 1: s 2, w 5, q 7, r 2; text at h + q + s or h + w + s.
    const struct { SInt16 style; SInt16 textH; int inkH; int inkV; } cases[] = {
        {2, 20 + 9, 24, 29}, {3, 20 + 7, 21, 30}, {4, 20 + 9, 24, 30}, {5, 20 + 7, 21, 30}};
    for (const auto& c : cases) {
        TDrawingWorld world(80, 60);
        DrawMark(QDPoint{30, 20}, c.style, 1.0);
        EXPECT_EQ(PenLocation().h, c.textH) << c.style;
        EXPECT_EQ(PenLocation().v, 30) << c.style;
        EXPECT_TRUE(world.IsInked(c.inkH, c.inkV)) << c.style << "\n" << world.Picture();
    }
}

TEST(LabelText, AnEmptyTextDrawsNeitherMarkNorText)
{
    TDrawingWorld world(80, 60);
    LFontSpec traits;
    const unsigned char empty[] = {0};
    // Gives the pen a known place away from the object, to show that an empty label leaves it
    // where it was.
    TbMoveTo(0, 0);
    const QDPoint before = PenLocation();
    DrawLabel(QDPoint{30, 20}, empty, kLabelMarkArrow, &traits, 1.0);
    DrawSymbolLabel(QDPoint{30, 20}, empty, kLabelMarkAfterText, &traits, 1.0);
    EXPECT_EQ(world.InkAll(), 0);
    EXPECT_EQ(PenLocation().h, before.h);
}

TEST(LabelText, TheTextFollowsTheMarkAndTheRightArrowFollowsTheText)
{
    LFontSpec traits;
    const unsigned char label[] = {3, 'M', '3', '1'};
    {
        TDrawingWorld world(120, 60);
        DrawLabel(QDPoint{30, 20}, label, kLabelMarkArrow, &traits, 1.0);
        EXPECT_TRUE(world.IsInked(25, 30)) << "the arrow";
        EXPECT_GT(world.InkIn(RECT{30, 15, 120, 45}), 0) << "the text";
        EXPECT_EQ(world.InkIn(RECT{0, 0, 20, 60}), 0) << world.Picture();
        EXPECT_EQ(PenLocation().v, 30) << "the pen is back on the object's row";
    }
    {
        TDrawingWorld world(120, 60);
        DrawLabel(QDPoint{30, 20}, label, kLabelMarkAfterText, &traits, 1.0);
        // Where the text ends depends on the font, so the arrow is looked for from the pen's
        // column and not from a fixed one.
        const SInt16 end = SInt16(PenLocation().h);
        EXPECT_GT(end, 20 + 7) << "the pen ends after the arrow that follows the text";
        EXPECT_EQ(world.InkIn(RECT{0, 0, 20, 60}), 0) << world.Picture();
        EXPECT_GT(world.InkIn(RECT{end, 26, end + 8, 35}), 0) << world.Picture();
    }
}

} // namespace
