/*
 * Holds the pointer to the installed window host and finds which window layout describes a
 * selection. InfoWindowLayoutOf compares the class ID with a fixed table from the top and returns
 * the layout of the first match.
 */
#include "layers/TInfoWindowHost.h"

#include "layers/TConstellationSelection.h"
#include "layers/TCustomSelection.h"
#include "layers/TGSCSelection.h"
#include "layers/TMessierSelection.h"
#include "layers/TPlanetSelection.h"
#include "layers/TStarSelection.h"

TInfoWindowHost* gInfoWindowHost = nullptr;

namespace {

struct SInfoLayout {
    OSType selectionClassID;
    SInt16 layoutID;
};

// The custom catalogue's objects (2207) join this table with their
// selection class.
constexpr SInfoLayout kInfoLayouts[] = {
    {kSAOSelectionClassID, 2205},
    {kPlanetSelectionClassID, 2206},
    {kConstellationSelectionClassID, 2208},
    {kGSCSelectionClassID, 2209},
    {kMessierSelectionClassID, 2210},
    // Custom catalogue objects.
    {kCustomSelectionClassID, 2207},
};

} // namespace

SInt16 InfoWindowLayoutOf(OSType selectionClassID)
{
    for (const SInfoLayout& entry : kInfoLayouts)
        if (entry.selectionClassID == selectionClassID)
            return entry.layoutID;
    // No entry uses 0 as its layout, so it can stand for "none": a planet selection gives 2206, an
    // unlisted class gives 0.
    return 0;
}
