#include "renderer/TSphereChunks.h"

#include "core/UDebugging.h"
#include "core/UFixedMath.h"
#include "renderer/SphereTables.h"

TSphereChunks* gBodyGrid = nullptr;

TSphereChunks::TSphereChunks(SInt16 columns, SInt16 rows, const TTrigGrid* lookupTables)
    : fColumns(columns), fRows(rows)
{
    if (lookupTables == nullptr) {
        SignalString_("inLookupTables == NULL");
        return;
    }
    fTables = *lookupTables;
    if (fTables.rowSines == nullptr || rows < 0)
        return;
    fScaledRowSines.resize(size_t(rows) + 1);
    for (SInt16 row = 0; row <= rows; ++row)
        fScaledRowSines[row] = FixedMultiply(fTables.rowSines[row], kBodyRadiusFixed);
}

TSphereChunks::~TSphereChunks() = default;
