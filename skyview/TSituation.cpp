#include "skyview/TSituation.h"

#include "astronomy/Calendar.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocation.h"
#include "core/UDebugging.h"

#include <algorithm>

TSituation* gStreamingSituation = nullptr;
SInt16 gDocumentVersion = kCurrentDocumentVersion;

namespace {

std::vector<TSituation*> sSituationList;

} // namespace

TSituation::TSituation() : fTime(new TFlowingTime)
{
    fTime->SetJulianDate(CurrentUniversalJulianDate(), false);
    fTime->AddReceiver(this);
    fLocalizer = new TLocalizer(this);
    sSituationList.push_back(this);
}

TSituation::~TSituation()
{
    sSituationList.erase(std::find(sSituationList.begin(), sSituationList.end(), this));
    // The location and the localizer listen to the time and to this
    // situation, so they go first. The planets go while the situation they
    // read is still whole.
    delete fXLocation;
    delete fPlanetStore;
    delete fLocalizer;
    delete fTime;
}

void TSituation::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_LocationChanged || message == msg_TimeChanged) {
        ++fChangeCount;
        NotifyReceivers(message, parameter);
    }
}

TSituationSettings* TSituation::sScrapSettings = nullptr;
TSituationSettings* TSituation::sDefaultSettings = nullptr;

void TSituation::InitSettingsStatics()
{
    SignalIfNot_(sScrapSettings == 0);
    SignalIfNot_(sDefaultSettings == 0);
    sScrapSettings = new TSituationSettings;
    sScrapSettings->SetDefaults();
    sDefaultSettings = new TSituationSettings;
    sDefaultSettings->SetDefaults();
    SignalIfNot_(sScrapSettings != 0);
    SignalIfNot_(sDefaultSettings != 0);
}

void TSituation::SaveSettingsToScrap()
{
    if (TSituation::sScrapSettings != nullptr)
        TSituation::sScrapSettings->CopyOptions(fSituationSettings);
}

void TSituation::LoadSettingsFromScrap()
{
    if (TSituation::sScrapSettings != nullptr)
        fSituationSettings.CopyOptions(*TSituation::sScrapSettings);
}

void TSituation::NotifyDisplayChanged()
{
    ++fDisplayChangeCount;
}

void TSituation::SetChanged(Boolean changed)
{
    fChanged = changed;
}

TDynamicPlanet* TSituation::GetPlanetByID(SInt32 id) const
{
    return fPlanetStore != nullptr ? fPlanetStore->FindPlanetByID(id) : nullptr;
}

const std::vector<TSituation*>& TSituation::GetSituationList()
{
    return sSituationList;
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

SInt16 GetStarLimits(const TMagnitudeLimits& limits, const TScene* scene)
{
    return limits.fStarLimit;
}
