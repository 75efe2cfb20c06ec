// The texture of a body's surface and atmosphere: the picture resources the
// body is drawn with when it is large enough on screen. Its description
// (TStaticPlanet) owns it and makes it afresh, through MakeBodyTexture,
// whenever its pictures change.
//
// A textured body is a sphere: the picture is wrapped over a latitude and
// longitude grid whose nodes the body projects, and every visible grid
// square is filled as two textured triangles.
#pragma once

#include "astronomy/TBodyTexture.h"
#include "renderer/TPictTexture.h"
#include "renderer/UTexturedTriangle.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>

class TSphereGrid;
class TTextureMemoryManager;
class TTexturedBody;

class TTexture : public TPictTexture, public TBodyTexture {
public:
    // Watches released texture pixels; made once at start-up.
    static TTextureMemoryManager* sMemoryManager;

    // At least one of the two ids should name a picture.
    TTexture(SInt16 surfaceID, SInt16 atmosphereID);
    ~TTexture() override;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    // Draws the body as a textured sphere into the target (inside its
    // drawing pass), within clip; colour is blended in by the shading
    // modes that dim. False, with nothing drawn, when the picture cannot be
    // loaded, the clip is empty or the texture would be magnified too much:
    // the body is then drawn without texture.
    Boolean DrawTexturedSphere(TTexturedBody* body, TScreenEnvironment* target, Boolean atmosphere,
                               const QDRect& clip, const RGBColor& colour);
    // The picture to use and its file: the atmosphere first with the flag,
    // else the surface first, each falling back to the other; -1 for none.
    void ChooseTexture(TTexturedBody* body, Boolean atmosphere, SInt16& pictureID, SInt16& resourceFile) const;

    SInt32 GetStrideForTesting() const { return fStride; }

    // The on-screen size of a grid square beyond which the grid is not
    // worth more precision.
    static constexpr SInt32 kMaxGridSquarePixelSize = 1310700;
    // Screen pixels per texture pixel beyond which a sphere is drawn
    // untextured.
    static constexpr SInt32 kMostMagnification = 60;

protected:
    Boolean PrepareSphere(TTexturedBody* body, TScreenEnvironment* target, Boolean atmosphere, const QDRect& clip);
    UInt8 LevelForDiameter(SInt32 diameter) const;
    // The size of a grid square on the screen, in pixels.
    SInt32 GridSquarePixels() const;
    void PrepareTriangles();
    void DrawVisibleSquares();
    void DrawGridSquare(SInt32 column, SInt32 row);
    void DrawTextureTriangle(const VPoint corners[3], const UInt32 flags[4], const VRect& textureRect);

    SInt32 fRows = 0;
    SInt32 fColumns = 0;
    // Full-size picture dimensions, unknown until the picture is loaded.
    SInt32 fFullWidth = -1;
    SInt32 fFullHeight = -1;
    SInt32 fSquareTextureColumns = 0;   // 16.16
    SInt32 fSquareTextureRows = 0;      // 16.16
    TScreenEnvironment* fTarget = nullptr;
    TTexturedBody* fBody = nullptr;
    SInt32 fStride = 0;
    VRect fTargetBounds{};
    VRect fDrawRect{};
    SInt32 fPixelDiameter = 0;
    UInt32 fTintPixel = 0;
    std::unique_ptr<TSphereGrid> fGrid;
    Boolean fDirectAccess = false;
    UInt8 fShading = 0;
    TexturedShape fShape{};
};

// The texture maker the program installs in gBodyTextureMaker.
TBodyTexture* MakeBodyTexture(SInt16 surfaceID, SInt16 atmosphereID);
