// The application as sky documents see it: on duty, so that messages show,
// with the default preferences.
#pragma once

#include "support/preferences_host.h"

namespace SkyViewTests {

class TDutyHost : public TestSupport::TPreferencesHost {
public:
    TDutyHost() { fOnDuty = true; }
};

} // namespace SkyViewTests
