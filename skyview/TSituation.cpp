#include "skyview/TSituation.h"

#include "astronomy/Calendar.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"

TSituation* gStreamingSituation = nullptr;
SInt16 gDocumentVersion = kCurrentDocumentVersion;

TSituation::TSituation() : fTime(new TFlowingTime)
{
    fTime->SetJulianDate(CurrentUniversalJulianDate(), false);
    fTime->AddReceiver(this);
    fLocalizer = new TLocalizer(this);
}

TSituation::~TSituation()
{
    // The location and the localizer listen to the time and to this
    // situation, so they go first.
    delete fXLocation;
    delete fLocalizer;
    delete fTime;
}

void TSituation::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_LocationChanged || message == msg_TimeChanged)
        NotifyReceivers(message, parameter);
}

void TSituation::SetLocation(TLocation* location)
{
    if (location == fXLocation)
        return;
    delete fXLocation;
    fXLocation = location;
    if (fXLocation != nullptr) {
        fXLocation->AddReceiver(this);
        fXLocation->AttachToSituation(this);
    }
}
