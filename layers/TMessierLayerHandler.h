// The deep-sky objects' kind: its handler holds the 110 objects read from
// the deep-sky data file for the whole run; its layer draws them (pictures
// on their outlines, ovals, type icons, labels), hit-tests and finds them.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "layers/TLayerHandler.h"
#include "layers/TMessierObject.h"

#include <array>
#include <memory>
#include <string>

class LFileStream;
class TMessierOptions;

constexpr SInt32 kDeepSkyFindItem = 9;
// Objects whose centres lie this far outside the view (1.31 radians, 178
// arcminutes: the largest object's size) may still reach into it.
constexpr SInt32 kMessierCullingMargin = 111192625;
// The layer is drawn only under a sky darker than this (hundredths).
constexpr SInt16 kMessierSkyLimit = 700;

class TMessierLayerHandler : public TLayerHandler {
public:
    // Reads the 110 records from the stream, which stands behind the kind
    // byte of a file already checked whole.
    explicit TMessierLayerHandler(std::unique_ptr<LFileStream> stream);
    ~TMessierLayerHandler() override;
    TLayer* MakeLayer(TLayerSituation* situation) override;
    Boolean AddToDisplayMenu(SInt16 position) override;
    void AppendToFindMenu(Handle menu) override;

    // Object n, 1 to 110.
    TMessierObject& GetObject(SInt16 number) { return fObjects[number]; }
    // The objects 1 to 110 in order.
    TMessierObject* GetObjects() { return &fObjects[1]; }

private:
    // Element n is object n; element 0 is unused.
    std::array<TMessierObject, kMessierObjectCount + 1> fObjects;
    std::unique_ptr<LFileStream> fStream;
};

// The draw-time identifier of deep-sky object n: this plus n in the high half.
constexpr SInt32 kMessierDrawIdentifier = 0x4D4C0000;

class TMessierLayer : public TLayer {
public:
    TMessierLayer(TLayerSituation* situation, TMessierLayerHandler* handler);
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
    // Shown, under a sky dark enough; moving views draw it simplified.
    Boolean IsVisible(Boolean moving) override;
    // The object nearest the point; a point within an object's radius is
    // a close hit. A point off the sky hits nothing.
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override;
    void ResetSearch() override;
    TSelection* FindNext(TFindRequest& request) override;
    Boolean IsSearchable() override;

    TMessierOptions& Options() const;

private:
    // What one pass draws.
    struct Pass {
        Boolean numbers, names, icons, outline, fill, pictures, inverted;
    };
    Pass ChoosePass(TLayerCanvas* scene, Boolean moving) const;
    // Draws the object's picture or shape; true when a picture was drawn.
    void OfferToPlugins(const TMessierObject& object, SInt16 n, const VPoint& centre, TObjectDrawRecord& record);
    Boolean DrawBody(TMessierObject& object, TLayerCanvas* scene, TScreenEnvironment* environment,
                     const VRect& rect, const Pass& pass);
    // Where the object's label goes; false when it is out of view.
    Boolean LabelPoint(const TMessierObject& object, Boolean centreInView, const VRect& grown, VPoint& ioAt) const;
    // The icon and label at their projected point.
    void DrawLabelAndIcon(const TMessierObject& object, SInt16 n, VPoint at, TLayerCanvas* scene,
                          TScreenEnvironment* environment, const VRect& rect, const Pass& pass, Boolean pictureDrawn);
    TMessierLayerHandler& Handler() const;
    // Object n's label as the pass shows it.
    const std::string& LabelText(SInt16 n, const Pass& pass);

    SInt16 fSearchPosition = 1;
    // The labels, made from their strings once for the numbers and names
    // they were made with (-1: none made).
    std::array<std::string, kMessierObjectCount + 1> fLabels;
    int fLabelsMadeFor = -1;
};
