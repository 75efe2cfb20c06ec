/*
 * Opens a key below HKEY_CURRENT_USER once and answers value queries from that handle until
 * destruction.
 */
#include "core/w_TRegistryKeyReader.h"

static_assert(kSettingText == REG_SZ && kSettingNumber == REG_DWORD);

// fKey is declared before fStatus, so its nullptr is set first and the open then fills it.
TRegistryKeyReader::TRegistryKeyReader(const char* currentUserPath)
    : fStatus(SInt32(RegOpenKeyExA(HKEY_CURRENT_USER, currentUserPath, 0, KEY_READ, &fKey)))
{
    if (fStatus != ERROR_SUCCESS)
        fKey = nullptr;
}

TRegistryKeyReader::~TRegistryKeyReader()
{
    if (fKey != nullptr)
        RegCloseKey(fKey);
}

SInt32 TRegistryKeyReader::QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const
{
    if (fKey == nullptr)
        return ERROR_INVALID_HANDLE;
    DWORD valueType = 0;
    // In: the buffer's capacity; out: the bytes stored or needed.
    DWORD valueSize = size;
    const LONG status = RegQueryValueExA(fKey, name, nullptr, &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return SInt32(status);
}
