// The coordinate guides: grids of the local horizon, the equator, the
// galaxy and the ecliptic drawn over the sky. Each guide is a kind of its
// own with its own handler, option record and layer; the layers share one
// class, a chunked layer whose picker covers the guide's frame with 144 by
// 72 chunks of 2.5 degrees and draws its grid over the visible ones.
#pragma once

#include "layers/TChunkedLayer.h"
#include "layers/TGuideOptions.h"

class TVector;

// The part the four guide handlers share: code 0, the guides' options
// page, serial and order and name from their kind.
class TGuideLayerHandler : public TLayerHandler {
public:
    explicit TGuideLayerHandler(const TGuideKind& kind);
};

// A guide handler with the option record and layer classes of its guide.
template <class Options, class Layer>
class TGuideLayerHandlerOf : public TGuideLayerHandler {
public:
    explicit TGuideLayerHandlerOf(const TGuideKind& kind) : TGuideLayerHandler(kind)
    {
        fCurrentOptions = new Options;
        fSavedOptions = new Options;
    }
    TLayer* MakeLayer(TLayerSituation* situation) override { return new Layer(situation, this); }
};

// A guide's layer; it takes its own copy of the guide's option record.
class TGuideLayer : public TChunkedLayer {
public:
    TGuideLayer(TLayerSituation* situation, TLayerHandler* handler, TGuideOptions* options);

    // The local guide needs a horizon, which only a location on a body has.
    Boolean IsVisible(Boolean moving) override;
    void DrawChunks(TLookupChunkPicker* picker, TLayerCanvas* scene, const VRect& rect) override;

    virtual void DrawPoles(TLayerCanvas* scene, const VRect& bounds);
    virtual void DrawGrid(TLookupChunkPicker* picker, TLayerCanvas* scene);
    virtual void DrawPlaneGrid(TLayerCanvas* scene);

    TGuideOptions& GetOptions() const { return *static_cast<TGuideOptions*>(fSettings); }
    const TGuideKind& GetKind() const { return GetOptions().GetKind(); }

    static constexpr SInt16 kGuideColumns = 144;
    static constexpr SInt16 kGuideRows = 72;

private:
    RGBColor GridColour() const;
    RGBColor HighlightColour() const;
    void DrawPlaneGridLines();

    Str31 fSouthLabel{};
    Str31 fNorthLabel{};
};

class TLocalGuideLayer : public TGuideLayer {
public:
    TLocalGuideLayer(TLayerSituation* situation, TLayerHandler* handler)
        : TGuideLayer(situation, handler, new TLocalGuideOptions)
    {
    }
};

class TEquatorialGuideLayer : public TGuideLayer {
public:
    TEquatorialGuideLayer(TLayerSituation* situation, TLayerHandler* handler)
        : TGuideLayer(situation, handler, new TEquatorialGuideOptions)
    {
    }
};

class TGalacticGuideLayer : public TGuideLayer {
public:
    TGalacticGuideLayer(TLayerSituation* situation, TLayerHandler* handler)
        : TGuideLayer(situation, handler, new TGalacticGuideOptions)
    {
    }
};

class TEclipticGuideLayer : public TGuideLayer {
public:
    TEclipticGuideLayer(TLayerSituation* situation, TLayerHandler* handler)
        : TGuideLayer(situation, handler, new TEclipticGuideOptions)
    {
    }
};

class TLocalGuideLayerHandler : public TGuideLayerHandlerOf<TLocalGuideOptions, TLocalGuideLayer> {
public:
    TLocalGuideLayerHandler() : TGuideLayerHandlerOf(kLocalGuide) {}
};

class TEquatorialGuideLayerHandler
    : public TGuideLayerHandlerOf<TEquatorialGuideOptions, TEquatorialGuideLayer> {
public:
    TEquatorialGuideLayerHandler() : TGuideLayerHandlerOf(kEquatorialGuide) {}
};

class TGalacticGuideLayerHandler
    : public TGuideLayerHandlerOf<TGalacticGuideOptions, TGalacticGuideLayer> {
public:
    TGalacticGuideLayerHandler() : TGuideLayerHandlerOf(kGalacticGuide) {}
};

class TEclipticGuideLayerHandler
    : public TGuideLayerHandlerOf<TEclipticGuideOptions, TEclipticGuideLayer> {
public:
    TEclipticGuideLayerHandler() : TGuideLayerHandlerOf(kEclipticGuide) {}
};
