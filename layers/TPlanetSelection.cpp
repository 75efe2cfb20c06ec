/*
 * Represents a picked solar-system body by its id and answers for its place, name and identity. No
 * body pointer is kept: the stored tree, reached from the Sun, serves icon codes and names, while
 * a situation's run-time bodies serve positions and screen points. The planet data must therefore
 * be in place before a selection is read from a stream.
 */
#include "layers/TPlanetSelection.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/PlanetVisibility.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"

namespace {

constexpr SInt32 kPlanetDrawingOrder = 10000;

// Gives null while the handler list, the planet data or the Sun is absent, so callers can ask
// before the data are loaded.
TStaticPlanet* FindStoredBody(SInt32 id)
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    if (handlers == nullptr || handlers->fPlanetDI == nullptr || handlers->fPlanetDI->GetSun() == nullptr)
        return nullptr;
    return static_cast<TStaticPlanet*>(handlers->fPlanetDI->GetSun()->FindPlanetByID(id));
}

} // namespace

TPlanetSelection::TPlanetSelection(TDynamicPlanet& body)
    : TSelection(body.GetStaticPlanet()->fColourIconID, kPlanetSerial, kPlanetDrawingOrder),
      fPlanetID(body.GetID())
{
    fClassID = kPlanetSelectionClassID;
}

TPlanetSelection::TPlanetSelection(const TPlanetSelection& other) = default;

TPlanetSelection::TPlanetSelection(LStream* stream) : TSelection(stream)
{
    fClassID = kPlanetSelectionClassID;
    // The old one-byte form is signed, so a byte of 0xFF becomes id -1 and not 255.
    fPlanetID = gDocumentVersion <= kLastByteIDVersion ? SInt32(stream->ReadInt8()) : stream->ReadInt32();
    TStaticPlanet* body = GetStaticPlanet();
    // Guards the next line, which reads the icon code from the body found.
    ThrowIfNil_(body);
    fCode = body->fColourIconID;
}

TSelection* TPlanetSelection::Clone() const
{
    return new TPlanetSelection(*this);
}

void TPlanetSelection::Write(LStream* stream) const
{
    TSelection::Write(stream);
    // Tests gDocumentVersion just as the reader does, so both agree on the width. One byte holds
    // ids from -128 to 127.
    if (gDocumentVersion <= kLastByteIDVersion)
        stream->WriteInt8(SInt8(fPlanetID));
    else
        stream->WriteInt32(fPlanetID);
}

Boolean TPlanetSelection::GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint)
{
    TDynamicPlanet* body = GetDynamicPlanet(scene->GetLayerSituation());
    // With no body, the base class is not asked and outPoint stays untouched.
    if (body == nullptr || !TSelection::GetScreenPoint(scene, outPoint))
        return false;
    // A pixel radius of 10 moves the point 5 pixels to the right.
    outPoint.h = SInt16(outPoint.h + BodyPixelRadius(*body, *scene->fProjector) / 2);
    return true;
}

void TPlanetSelection::GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter)
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    // On this return outPosition is left as it was, so a caller should give it a value beforehand.
    if (body == nullptr || situation->fXLocation == nullptr || situation->fLocalizer == nullptr)
        return;
    try {
        TVector observer;
        situation->fXLocation->GetObserverPosition(observer, parameter);
        TVector direction;
        body->GetObserverVector(parameter, observer, situation->fTime->GetDynamicalCenturies(), direction);
        // Scaled to length one before the conversion, so that each component lies between -1 and 1
        // in fixed point.
        direction.NormalizeVector();
        outPosition = TFixedVector(direction);
        situation->fLocalizer->EquatorialOfDateToJ2000(outPosition);
        // The turn to J2000 is done in fixed point, and this brings the length back to one after
        // its rounding.
        outPosition.NormalizeFixed();
    } catch (...) {
        SignalString_("Planet data failed to load");
    }
}

void TPlanetSelection::GetName(StringPtr outName, TLayerSituation* situation)
{
    outName[0] = 0;
    // Asks the situation directly instead of through GetDynamicPlanet, which would report a
    // missing body; here the stored body simply takes over. If that is missing too, the name stays
    // empty.
    TDynamicPlanet* body = situation != nullptr ? situation->GetPlanetByID(fPlanetID) : nullptr;
    TStaticPlanet* stored = body != nullptr ? body->GetStaticPlanet() : GetStaticPlanet();
    if (stored != nullptr)
        stored->GetPlanetName(outName);
}

SInt16 TPlanetSelection::GetCode() const
{
    return fCode == 0 ? 0 : SInt16(fCode + 1);
}

Boolean TPlanetSelection::IsPlanetSelection() const
{
    return true;
}

SInt32 TPlanetSelection::GetIdentifier() const
{
    return fPlanetID;
}

Boolean TPlanetSelection::Equals(const TSelection& other) const
{
    // The class ID is compared first, which makes the downcast behind it valid.
    return other.GetClassID() == kPlanetSelectionClassID
           && static_cast<const TPlanetSelection&>(other).fPlanetID == fPlanetID;
}

TStaticPlanet* TPlanetSelection::GetStaticPlanet() const
{
    TStaticPlanet* body = FindStoredBody(fPlanetID);
    if (body == nullptr)
        SignalString_("staticPlanet == NULL");
    return body;
}

TDynamicPlanet* TPlanetSelection::GetDynamicPlanet(TLayerSituation* situation) const
{
    // A null situation is treated like a missing body: reported, with null returned.
    TDynamicPlanet* body = situation != nullptr ? situation->GetPlanetByID(fPlanetID) : nullptr;
    if (body == nullptr)
        SignalString_("dynamicPlanet == NULL");
    return body;
}

void* CreatePlanetSelectionStream(LStream* stream)
{
    return new TPlanetSelection(stream);
}
