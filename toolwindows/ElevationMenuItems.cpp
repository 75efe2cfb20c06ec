/*
 * Looks up a menu item's elevation in one of two constant tables, chosen by whether the location
 * is on a body. A row gives either metres or a multiple of the body's radius, and the result is in
 * metres both ways. An ID without a row returns false and leaves the output untouched.
 */
#include "toolwindows/ElevationMenuItems.h"

#include "astronomy/AstroConstants.h"
#include "skyview/ElevationSteps.h"

#include <iterator>

namespace {

struct Item {
    SInt16 id;
    double metres;         // fixed elevation, or
    double bodyRadii;      // a multiple of the body's radius
};

// IDs 1, 2, 11 and 15 have no row, so they set nothing. The same ID can differ between tables: 3
// is the maximum here but 50 astronomical units below.
constexpr Item kBodyItems[] = {
    {3, kMaxViewingElevation, 0}, {4, 100 * kMetresPerAU, 0}, {5, 10 * kMetresPerAU, 0},
    {6, 5 * kMetresPerAU, 0},     {7, kMetresPerAU, 0},       {8, kMetresPerAU / 10, 0},
    {9, kMetresPerAU / 100, 0},   {10, kMetresPerAU / 1000, 0},
    {12, 2000000, 0},             {13, 100, 0},               {14, 3, 0},
    {16, 0, 8},                   {17, 0, 4},                 {18, 0, 2},
};

constexpr Item kFixedItems[] = {
    {1, kMaxViewingElevation, 0}, {2, 100 * kMetresPerAU, 0}, {3, 50 * kMetresPerAU, 0},
    {4, 25 * kMetresPerAU, 0},    {5, 10 * kMetresPerAU, 0},  {6, 5 * kMetresPerAU, 0},
    {7, kMetresPerAU, 0},
};

template <size_t N>
const Item* FindItem(const Item (&items)[N], SInt16 id)
{
    for (const Item& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

Boolean ElevationOfMenuItem(SInt16 itemID, Boolean onBody, double bodyRadiusAU, double& outMetres)
{
    const Item* item = onBody ? FindItem(kBodyItems, itemID) : FindItem(kFixedItems, itemID);
    if (item == nullptr)
        return false;
    outMetres = item->bodyRadii != 0 ? item->bodyRadii * bodyRadiusAU * kMetresPerAU : item->metres;
    return true;
}
