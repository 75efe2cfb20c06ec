// A custom catalogue converter that keeps the faults it would show.
#pragma once

#include "datatools/TCustomCatalogueConverter.h"

#include <vector>

class TFaultKeepingConverter : public TCustomCatalogueConverter {
public:
    explicit TFaultKeepingConverter(LStream& text) : TCustomCatalogueConverter(text, false) {}
    void ReportError(ExceptionCode code) override { fReported.push_back(code); }
    std::vector<ExceptionCode> fReported;
};
