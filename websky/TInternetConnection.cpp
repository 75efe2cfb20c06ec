#include "websky/TInternetConnection.h"

TInternetConnection* gInternetConnection = nullptr;

TInternetConnection::~TInternetConnection() = default;

Boolean TInternetConnection::OpenURL(ConstStringPtr)
{
    return false;
}
