// Static panes without a window: text panes' values, icon panes' colour,
// picture views' images and bitmaps, and layouts built into a view of the
// test's with the framework's classes, receivers connected by 'RidL'.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "resource_files_fixture.h"

#include "core/DrawingColours.h"
#include "core/LCommander.h"
#include "core/LSender.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbPorts.h"
#include "toolkit/LCaption.h"
#include "toolkit/LGroupFrame.h"
#include "toolkit/LIconDisplayPane.h"
#include "toolkit/LPicture.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UReanimator.h"

#include "support/test_layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds static panes from a test layout or directly in code, with no window, and checks their
// state and the pixels they draw. The layout fixture registers the pane classes first, then builds
// the layout under its own root view, where the tests look panes up by ID. Drawing tests make an
// off-screen target before they draw, because the drawing calls name none, and compare its pixels
// with white or with a reference. Assertion reports are collected in the fixture, so a test can
// expect an exact number of them.
constexpr SInt16 kBuiltIntoViewPPob = 1001;
// The same number as the layout is no clash, as resource IDs are counted separately for each
// resource type.
constexpr SInt16 kSendersRidL = 1001;
constexpr SInt16 kToolbarBitmap = 200;   // 16 rows of 16-pixel cells
// Must match neither a picture nor a bitmap, since the cases using it expect an untouched white
// target.
constexpr SInt16 kNoSuchImage = 31999;

// A Pascal string keeps its length in byte 0 and needs no terminator: "42" is the bytes 2, '4',
// '2'. The length is therefore passed on explicitly.
std::string AsText(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::pair<SInt32, SInt32> ImageOf(const LView* view)
{
    SInt32 width = 0, height = 0;
    view->GetImageDimensions(width, height);
    return {width, height};
}

LString255 Text(const char* text)
{
    return LString255(text);
}

// A pane that sends messages, as controls do.
class TSenderPane : public LPane, public LSender {
public:
    explicit TSenderPane(LStream& stream) : LPane(stream) {}
};

// Ignores messages, because the tests look only at which senders it is connected to.
class TReceiver : public LReceiver {
public:
    void ReceiveMessage(SInt32, void*) override {}
};

void* MakeSenderPane(LStream* stream)
{
    return new TSenderPane(*stream);
}

// The layouts' resource file open, the framework's classes registered, and
// a top view for layouts to go into.
class LayoutInView : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
        UReanimator::RegisterFrameworkClasses();
        // Has to happen before Build, since the layout's panes 1065 and 1066 are of this class.
        RegisterClassCreator(FourCharCode("Tsnd"), MakeSenderPane);
    }
    void TearDown() override
    {
        // Neither global may go on pointing at fRoot or fCommander, which die with the fixture.
        gDefaultView = nullptr;
        gDefaultSuper = nullptr;
    }

    // Gives null when the object built is not an LView, just as Find does for a pane of another
    // class or an ID that is not there.
    LView* Build()
    {
        return dynamic_cast<LView*>(UReanimator::BuildViewFromResource(kBuiltIntoViewPPob, &fRoot, &fCommander));
    }
    template <class T>
    T* Find(SInt32 paneID)
    {
        return dynamic_cast<T*>(fRoot.FindPaneWithID(paneID));
    }

    // Members are destroyed in reverse order: fRoot and its panes go first, while the commander,
    // the report recorder and the open resource file still exist.
    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TAssertionRecorder fReports;
    LCommander fCommander{nullptr};
    LView fRoot{SPaneInfo{1, 300, 200, true, true, {}, 0, 0, 0, nullptr}, SViewInfo{300, 200, 0, 0, 1, 1, 0}};
};

TEST_F(LayoutInView, NestedLevelsJoinTheViewReadBeforeThemAndEachClassIsItsOwn)
{
    LView* built = Build();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetPaneID(), 1060);
    EXPECT_EQ(built->GetSuperView(), &fRoot);
    // Just the layout's top view joins the root directly; the other panes hang below it.
    EXPECT_EQ(fRoot.CountSubpanes(), 1u);

    LView* nested = Find<LView>(1062);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(Find<LPane>(1063)->GetSuperView(), nested);
    EXPECT_EQ(Find<LPane>(1061)->GetSuperView(), built);
    EXPECT_EQ(Find<LPane>(1064)->GetSuperView(), built) << "after the nested level ends";

    EXPECT_NE(Find<LCaption>(1067), nullptr);
    EXPECT_NE(Find<LPicture>(1068), nullptr);
    EXPECT_NE(Find<LGroupFrame>(1070), nullptr);
    EXPECT_NE(Find<LIconDisplayPane>(1071), nullptr);
    EXPECT_EQ(Find<LIconDisplayPane>(1071)->GetIconID(), 8020);
    EXPECT_EQ(Find<LCaption>(1067)->GetValue(), 42);
    // Without a window to belong to, a group frame makes no orphan control.
    EXPECT_EQ(Find<LGroupFrame>(1070)->GetWin32Pane(), nullptr);
    EXPECT_TRUE(fReports.Reported().empty());
}

TEST_F(LayoutInView, APictureViewsImageTakesThePicturesSizeOrKeepsItsRecords)
{
    Build();
    EXPECT_EQ(ImageOf(Find<LPicture>(1068)), (std::pair{5, 6})) << "no 'PICT' 1099: the view record's size";
    EXPECT_EQ(ImageOf(Find<LPicture>(1069)), (std::pair{20, 16})) << "the frame of 'PICT' 1000";

    LPicture* picture = Find<LPicture>(1068);
    // Changing the ID later must resize the image as building does: pane 1068 goes from its
    // record's 5 by 6 to the picture's 20 by 16.
    picture->SetPictureResID(1000);
    EXPECT_EQ(picture->GetPictureResID(), 1000);
    EXPECT_EQ(ImageOf(picture), (std::pair{20, 16}));
}

TEST_F(LayoutInView, ReceiversJoinTheListedSendersAndSkipIDsNoPaneHas)
{
    Build();
    TReceiver receiver;
    UReanimator::ConnectReceivers(&receiver, &fRoot, kSendersRidL);
    EXPECT_TRUE(Find<TSenderPane>(1065)->HasReceiver(&receiver));
    EXPECT_TRUE(Find<TSenderPane>(1066)->HasReceiver(&receiver));
    EXPECT_EQ(receiver.CountSenders(), 2u);
    // Pane 1061 is listed but sends nothing: reported, by name.
    ASSERT_EQ(fReports.Reported().size(), 1u);
    // Looks for the pane's ID alone, so the rest of the report may be reworded freely.
    EXPECT_NE(fReports.Reported()[0].find("1061"), std::string::npos) << fReports.Reported()[0];

    // A missing list or layout resource throws, unlike a listed ID without a pane, which is
    // skipped.
    EXPECT_THROW(UReanimator::ConnectReceivers(&receiver, &fRoot, 1098), ExceptionCode);
    EXPECT_THROW(UReanimator::BuildViewFromResource(1098, &fRoot, &fCommander), ExceptionCode);
}

// --- Text panes ------------------------------------------------------------------------

TEST(TextPanes, ValuesAreTheTextReadAsADecimalNumber)
{
    struct SCase {
        const char* text;
        SInt32 value;
    };
    // Text that is no number counts as 0, and so does empty text; a leading minus sign is
    // honoured.
    for (const SCase& each : {SCase{"42", 42}, SCase{"abc", 0}, SCase{"-17", -17}, SCase{"", 0}}) {
        LCaption caption(SPaneInfo{5, 40, 12, true, true, {}, 0, 0, 0, nullptr}, Text(each.text).AsStringPtr(), 0);
        EXPECT_EQ(caption.GetValue(), each.value) << each.text;
    }

    LCaption caption(SPaneInfo{5, 40, 12, true, true, {}, 0, 0, 0, nullptr}, Text("abc").AsStringPtr(), 7);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, and the minus sign
    // would be applied only after the literal. The lowest value also gives the longest text, 11
    // characters.
    caption.SetValue(-2147483647 - 1);
    Str255 text{};
    EXPECT_EQ(AsText(caption.GetDescriptor(text)), "-2147483648");
    caption.SetDescriptor(Text("new text").AsStringPtr());
    EXPECT_EQ(AsText(caption.GetDescriptor(text)), "new text");
    EXPECT_EQ(caption.GetTextTraitsID(), 7);
    caption.SetTextTraitsID(130);
    EXPECT_EQ(caption.GetTextTraitsID(), 130);
}

// --- Icon panes ------------------------------------------------------------------------

TEST_F(LayoutInView, AnIconPaneWithUserConstant7809DrawsInTheDimmedGrey)
{
    Build();
    LIconDisplayPane* icon = Find<LIconDisplayPane>(1071);
    ASSERT_NE(icon, nullptr);
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 32, 32});
    const UInt32 white = target.ValueOf(kTestWhite);
    // Green is a marker: if it is still the foreground colour after drawing, the pane did not set
    // its own.
    gGDI.SetForegroundColor(kTestGreen);
    icon->DrawContent();
    RGBColor colour{};
    TbGetForeColor(&colour);
    EXPECT_EQ(colour, kGreyCAA9);
    // The area has 256 pixels, so the difference is the number that are not white; one is enough
    // to show that something was drawn.
    EXPECT_GT(16 * 16 - target.Count(white, RECT{0, 0, 16, 16}), 0) << target.Picture(white);

    icon->AssignUserConstant(0);
    gGDI.SetForegroundColor(kTestGreen);
    icon->DrawContent();
    TbGetForeColor(&colour);
    EXPECT_EQ(colour, kTestGreen) << "any other user constant leaves the colour";
}

// --- Bitmaps of picture views -------------------------------------------------------------

TEST_F(LayoutInView, PictureViewsShowProgramBitmapsAndReportOnlyUserConstant100)
{
    Build();
    LPicture* picture = Find<LPicture>(1068);   // 10 by 10 at the top-left
    // Drawn at the origin like the pane, so both targets can be compared at the same x and y.
    // Rectangles list top, left, bottom, right.
    TDrawingTarget reference(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 16, 16}));

    // A report is expected only if a bitmap is really drawn and the user constant is 100; a
    // missing image gives none, even with 100.
    struct SCase {
        SInt16 pictureID;
        SInt32 userCon;
        bool drawn;
        std::size_t reports;
    };
    for (const SCase& each : {SCase{kToolbarBitmap, 0, true, 0}, SCase{kToolbarBitmap, 100, true, 1},
                              SCase{kNoSuchImage, 0, false, 0}, SCase{kNoSuchImage, 100, false, 0}}) {
        const std::string where = "bitmap " + std::to_string(each.pictureID) + ", user " +
                                  std::to_string(each.userCon);
        // The recorder gathers across the loop, so without this the count of an earlier case would
        // carry over.
        fReports.Clear();
        TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
        picture->SetPictureResID(each.pictureID);
        picture->AssignUserConstant(each.userCon);
        picture->DrawContent();
        int differing = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x)
                differing += target.At(x, y) != (each.drawn ? reference.At(x, y) : target.ValueOf(kTestWhite));
        }
        EXPECT_EQ(differing, 0) << where << "\n" << target.Picture(target.ValueOf(kTestWhite));
        // The bitmap is wider than the pane, so a pixel at column 10 or beyond would mean that
        // drawing was not clipped to the frame.
        EXPECT_LE(target.BoundsOfOther(target.ValueOf(kTestWhite)).right, 10) << where;
        EXPECT_EQ(fReports.Reported().size(), each.reports) << where;
        if (each.reports == 1) {
            // Compares the condition's source text, so rewording that assertion in the picture
            // code breaks this test.
            EXPECT_EQ(fReports.Reported()[0], "!(this->GetUserCon() != 100)");
        }
    }
}

TEST(Bitmaps, BottomAlignedBitmapsShowTheirLastRowsAtTheBottom)
{
    TDrawingTarget whole(kPixelFormatBGRA, QDRect{0, 0, 24, 32});
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 16, 32}));

    // 10 rows of a 16-row bitmap: rows 6 to 15.
    TDrawingTarget cut(kPixelFormatBGRA, QDRect{0, 0, 24, 32});
    // The last argument asks for bottom alignment. The rectangle is 16 - 10 = 6 rows too short, so
    // its row 0 must show bitmap row 6 and its row 9 bitmap row 15.
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 10, 32}, true));
    // 20 rows: the whole bitmap at rows 4 to 19, nothing read above its top.
    TDrawingTarget tall(kPixelFormatBGRA, QDRect{0, 0, 24, 32});
    // Here 20 - 16 = 4 rows are left over, and they belong above the bitmap.
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 20, 32}, true));

    const UInt32 white = whole.ValueOf(kTestWhite);
    int cutDiffering = 0, tallDiffering = 0;
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 10; ++y)
            cutDiffering += cut.At(x, y) != whole.At(x, y + 6) ? 1 : 0;
        for (int y = 0; y < 16; ++y)
            tallDiffering += tall.At(x, y + 4) != whole.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(cutDiffering, 0) << cut.Picture(white) << "\n" << whole.Picture(white);
    EXPECT_EQ(tallDiffering, 0) << tall.Picture(white);
    // The target has 24 rows, so anything drawn below the 10-row rectangle would push this bound
    // past 10.
    EXPECT_EQ(cut.BoundsOfOther(white).bottom, 10);
    EXPECT_EQ(tall.BoundsOfOther(white).top, 4) << tall.Picture(white);
}

} // namespace
