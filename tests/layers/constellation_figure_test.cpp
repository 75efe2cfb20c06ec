// The constellation pictures' placement and the figure file: where a
// picture is laid from its centre, that a written file reads back to the
// same figures, that damaged files are refused by name, and the editing
// step.
#include "core/LFileStream.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers_fixture.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace LayerTests;

namespace {

// Checks where PlaceFigure lays the four corners of a constellation picture, what single edit keys
// do to it, and that a written figure file loads back to the same figures or is refused when
// damaged. Angle gives the separation of two fixed-point directions in radians and carries the
// placement and editing checks. The file tests write from one handler's data and load into
// another's, because figures that exist already are not replaced. Streams reach LoadFigures
// through OpenPastKind, with the kind byte already read; a null stream makes the figures from the
// constellation centres instead.
double Angle(const TFixedVector& a, const TFixedVector& b)
{
    TVector va(a), vb(b);
    va.NormalizeVector();
    vb.NormalizeVector();
    // Rounding can put the dot product of two nearly equal unit vectors just above 1, where acos
    // gives NaN, hence the cap.
    return std::acos(std::min(1.0, DotProduct(va, vb)));
}

TEST(ConstellationFigure, PlacedAboutItsCentreWithTheTopTowardsTheNorth)
{
    TConstellationFigure figure;
    const TFixedVector centre(TVector(0.6, 0.0, 0.8));
    figure.PlaceFigure(centre, kDefaultFigureSize, 23559, kDefaultFigureMagnification);
    // Half the side: 0.4 / 2 / 6 radians; the reference scale 500 / that.
    const double h = 0.4 * 0.5 / 6;
    // Worked out from the 16.16 constant and not from h, because the result is cut to an integer:
    // at about 15000, the small rounding of 0.4 in 16.16 could already shift it by one.
    EXPECT_EQ(figure.fReferenceScale, SInt32(500.0 / (kDefaultFigureSize / 65536.0 * 0.5 / 6)));
    EXPECT_EQ(figure.fPictureID, 23559);
    EXPECT_EQ(figure.fMagnification, 6);
    // A corner lies h times the root of 2 from the centre on the tangent plane, 0.0333 * 1.414 =
    // 0.0471, and atan turns that into the angle seen on the sphere.
    for (const TFixedVector& corner : figure.fCorners)
        EXPECT_NEAR(Angle(corner, centre), std::atan(h * std::sqrt(2.0)), 1e-4);
    // Corners 1 and 2 lie on one parallel, 3 and 4 on another; 1 and 4
    // are across.
    EXPECT_NEAR(figure.fCorners[0].z, figure.fCorners[1].z, 1e-6 * kUnitFixed);
    // z is the sine of the declination, so equal z means one parallel. The corners are counted
    // from 1 above and from 0 in the array.
    EXPECT_NEAR(figure.fCorners[2].z, figure.fCorners[3].z, 1e-6 * kUnitFixed);
    // The side of 0.0667 radians changes z by about 0.0667 * 0.6 = 0.04 at this declination, so
    // 0.02 clearly separates the two parallels.
    EXPECT_GT(std::abs(figure.fCorners[0].z - figure.fCorners[2].z), 0.02 * kUnitFixed);
    EXPECT_GT(Angle(figure.fCorners[0], figure.fCorners[3]), Angle(figure.fCorners[0], figure.fCorners[1]) * 1.3);
    // After placing, fSize holds the diagonal times the magnification, not the side passed in: 2 *
    // atan(0.0471) * 6 is about 0.565, against a side of 0.4.
    EXPECT_NEAR(figure.fSize / 65536.0, Angle(figure.fCorners[0], figure.fCorners[3]) * 6, 1e-4);
}

TEST(ConstellationFigure, EditingStepsAreFiveTimesSmallerWithAltAndOnlyListedKeysCount)
{
    TConstellationFigure figure;
    figure.PlaceFigure(TFixedVector(TVector(1, 0, 0)), kDefaultFigureSize, 23500, 6);
    EXPECT_NEAR(figure.EditStep(true, 800), figure.EditStep(false, 800) / 5, 1e-12);

    TConstellationFigure plain, fine;
    for (TConstellationFigure* f : {&plain, &fine})
        f->PlaceFigure(TFixedVector(TVector(1, 0, 0)), kDefaultFigureSize, 23500, 6);
    const TFixedVector before = plain.fCentre;
    EXPECT_TRUE(plain.EditFigure(29, false, 800));
    EXPECT_TRUE(fine.EditFigure(29, true, 800));
    // The tolerance is relative because both the fixed-point centres and acos close to 1 blur such
    // small angles.
    EXPECT_NEAR(Angle(plain.fCentre, before), 5 * Angle(fine.fCentre, before), Angle(plain.fCentre, before) * 0.02);

    // A turn one way and back leaves the corners where they were, up to
    // the fixed-point truncation.
    const auto corners = plain.fCorners;
    EXPECT_TRUE(plain.EditFigure('r', false, 800));
    // Without this check a turn key that did nothing would pass the comparison after the turn
    // back.
    EXPECT_GT(std::abs(plain.fCorners[0].y - corners[0].y), 1000);
    EXPECT_TRUE(plain.EditFigure('t', false, 800));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(plain.fCorners[i].y, corners[i].y, 8) << i;

    const SInt32 size = plain.fSize;
    EXPECT_TRUE(plain.EditFigure('x', false, 800));
    EXPECT_GT(plain.fSize, size);
    EXPECT_TRUE(plain.EditFigure('p', false, 812.6));
    // The scale is rounded to the nearest integer; cutting 812.6 off would give 812.
    EXPECT_EQ(plain.fReferenceScale, 813);
    EXPECT_FALSE(plain.EditFigure('q', false, 800));
}

std::unique_ptr<LFileStream> OpenPastKind(const PlanetDataTests::ScratchFolder& folder, const char* name)
{
    std::unique_ptr<LFileStream> file(folder.Open(name));
    UInt8 kind = 0;
    file->ReadExactly(&kind, 1);
    return file;
}

class FigureFile : public testing::Test {
protected:
    // Declared before the handlers, so the data folder's resources are open while the handlers are
    // made and until they are gone.
    DataFolderResources fResources;
    TConstellationLayerHandler fWritten;
    TConstellationLayerHandler fRead;
    PlanetDataTests::ScratchFolder fFolder;
};

TEST_F(FigureFile, WithoutAFilePicturesStartAtTheCentresAndAWrittenFileReadsBackTheSame)
{
    TConstellationData& data = *fWritten.GetConstellationData();
    LoadFigures(data, nullptr);
    ASSERT_NE(data.fFigures, nullptr);
    const TConstellationFigure& orion = (*data.fFigures)[ORI];
    EXPECT_EQ(orion.fPictureID, 23500 + ORI);
    EXPECT_EQ(orion.fMagnification, 6);
    EXPECT_EQ(orion.fCentre.x, data.GetConstellationCentre(ORI).x);
    // An edited figure goes to the file as it is.
    (*data.fFigures)[VUL].EditFigure('t', false, 900);
    (*data.fFigures)[VUL].EditFigure('p', false, 900);

    const std::string path = fFolder.Path("Constellation Woods.ssd");
    ASSERT_EQ(WriteFigureFile(data, path), noErr);
    const Bytes bytes = fFolder.Read("Constellation Woods.ssd");
    // The kind byte and the four bytes of the end mark leave 6586 bytes, which is 89 times 74.
    ASSERT_EQ(bytes.size(), 6591u);
    EXPECT_EQ(CheckFigureFile(bytes), "");

    TConstellationData& other = *fRead.GetConstellationData();
    LoadFigures(other, OpenPastKind(fFolder, "Constellation Woods.ssd"));
    ASSERT_NE(other.fFigures, nullptr);
    for (size_t n = 0; n < kFigureCount; ++n) {
        const TConstellationFigure& a = (*data.fFigures)[n];
        const TConstellationFigure& b = (*other.fFigures)[n];
        EXPECT_EQ(a.fCentre.z, b.fCentre.z) << n;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.fCorners[size_t(i)].x, b.fCorners[size_t(i)].x) << n;
        EXPECT_EQ(a.fSize, b.fSize) << n;
        EXPECT_EQ(a.fPictureID, b.fPictureID) << n;
        EXPECT_EQ(a.fMagnification, b.fMagnification) << n;
        EXPECT_EQ(a.fReferenceScale, b.fReferenceScale) << n;
    }
    // This value came from the 'p' key, so it shows that the edit travelled and that the figures
    // were not merely placed afresh.
    EXPECT_EQ((*other.fFigures)[VUL].fReferenceScale, 900);

    // The figures exist now: a second file changes nothing.
    TestSupport::AssertionCollector reports(true);
    LoadFigures(other, OpenPastKind(fFolder, "Constellation Woods.ssd"));
    EXPECT_EQ(reports.Count("inStream != NULL"), 1u);
}

TEST_F(FigureFile, ADamagedFileIsRefusedByNameAndTheFiguresComeFromTheCentres)
{
    TConstellationData& data = *fWritten.GetConstellationData();
    LoadFigures(data, nullptr);
    const Bytes good = FigureFileBytes(data);
    ASSERT_EQ(good.size(), 6591u);
    Bytes shortened(good.begin(), good.end() - 1);
    Bytes wrongKind = good;
    // The stream already stands past this byte when LoadFigures gets it, and the file must still
    // be refused.
    wrongKind[0] = 6;
    Bytes noMark = good;
    noMark[6590] ^= 1;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"short.ssd", shortened}, {"kind.ssd", wrongKind}, {"mark.ssd", noMark}};
    // Taking the notes also empties the list, so each case below finds just its own.
    TakeDamagedDataFiles();
    for (const auto& c : cases) {
        EXPECT_NE(CheckFigureFile(c.bytes), "") << c.name;
        fFolder.Write(c.name, c.bytes);
        TConstellationLayerHandler handler;
        TestSupport::AssertionCollector reports(true);
        LoadFigures(*handler.GetConstellationData(), OpenPastKind(fFolder, c.name));
        EXPECT_EQ(handler.GetConstellationData()->fFigures, nullptr) << c.name;
        const std::vector<std::string> notes = TakeDamagedDataFiles();
        ASSERT_EQ(notes.size(), 1u) << c.name;
        EXPECT_NE(notes[0].find(c.name), std::string::npos) << notes[0];
        // After the folder: the centres.
        LoadFigures(*handler.GetConstellationData(), nullptr);
        ASSERT_NE(handler.GetConstellationData()->fFigures, nullptr);
        EXPECT_EQ((*handler.GetConstellationData()->fFigures)[0].fPictureID, 23500);
    }
}

TEST_F(FigureFile, WithoutFiguresTheFileHoldsTheKindAndTheEndMarkOnly)
{
    // LoadFigures was not called on this data, so it has no figures to write.
    const Bytes bytes = FigureFileBytes(*fWritten.GetConstellationData());
    EXPECT_EQ(bytes, (Bytes{9, 0x07, 0x5B, 0xCD, 0x15}));
}

} // namespace
