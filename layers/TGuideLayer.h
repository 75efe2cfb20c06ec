// The coordinate guides: grids of the local horizon, the equator, the
// galaxy and the ecliptic drawn over the sky. Each guide is a kind of its
// own with its own handler, option record and layer. For now those, with
// layers that draw nothing yet.
#pragma once

#include "layers/TLayerHandler.h"
#include "layers/TOption.h"

// What sets one guide apart from the others.
struct TGuideKind {
    SInt32 fSerial;   // also its order
    OSType fOptionsID;
    SInt16 fNameItem;   // of the kinds' name list
};

extern const TGuideKind kLocalGuide;
extern const TGuideKind kEquatorialGuide;
extern const TGuideKind kGalacticGuide;
extern const TGuideKind kEclipticGuide;

class TGuideOptions : public TOption {
public:
    explicit TGuideOptions(const TGuideKind& kind);
};

class TLocalGuideOptions : public TGuideOptions {
public:
    TLocalGuideOptions() : TGuideOptions(kLocalGuide) {}
};

class TEquatorialGuideOptions : public TGuideOptions {
public:
    TEquatorialGuideOptions() : TGuideOptions(kEquatorialGuide) {}
};

class TGalacticGuideOptions : public TGuideOptions {
public:
    TGalacticGuideOptions() : TGuideOptions(kGalacticGuide) {}
};

class TEclipticGuideOptions : public TGuideOptions {
public:
    TEclipticGuideOptions() : TGuideOptions(kEclipticGuide) {}
};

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
class TGuideLayer : public TLayer {
public:
    TGuideLayer(TLayerSituation* situation, TLayerHandler* handler, TGuideOptions* options);
    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
              Boolean moving) override;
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
