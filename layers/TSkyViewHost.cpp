/*
 * Finds the layer handlers through the installed host, else in the fallback list, possibly nil.
 */
#include "layers/TSkyViewHost.h"

TSkyViewHost* gSkyViewHost = nullptr;
TLayerHandlerList* gHandlersWithoutApplication = nullptr;

TLayerHandlerList* GetApplicationHandlerList()
{
    if (gSkyViewHost != nullptr)
        return gSkyViewHost->GetLayerHandlerList();
    return gHandlersWithoutApplication;
}
