// A registry key of the current user, opened for reading for as long as the
// reader lives.
#pragma once

#include "core/TInternationalSettings.h"

#include <windows.h>

class TRegistryKeyReader : public TSettingsReader {
public:
    explicit TRegistryKeyReader(const char* currentUserPath);
    ~TRegistryKeyReader() override;
    TRegistryKeyReader(const TRegistryKeyReader&) = delete;
    TRegistryKeyReader& operator=(const TRegistryKeyReader&) = delete;

    SInt32 OpenStatus() const override { return fStatus; }
    SInt32 QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const override;

private:
    HKEY fKey = nullptr;
    SInt32 fStatus;
};
