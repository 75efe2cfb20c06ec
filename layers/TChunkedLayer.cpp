#include "layers/TChunkedLayer.h"

#include "layers/TChunkedData.h"
#include "layers/w_ChunkMemory.h"
#include "renderer/TChunkPicker.h"
#include "layers/TLayerCanvas.h"

namespace {

// Below this still to load, a drawing frees nothing for it.
constexpr SInt64 kLeastBytesToBudget = 5000;
// What a drawing may still need beyond the budget before it frees.
constexpr SInt64 kBudgetSlack = 1000000;
constexpr SInt16 kDarkSkyLimit = 32767;

} // namespace

TChunkedLayer::TChunkedLayer(TLayerSituation* situation, TLayerHandler* handler, UInt8 frameKind,
                             Boolean hitTestable)
    : TLayer(situation, handler), fFrameKind(frameKind), fHitTestable(hitTestable)
{
}

TChunkedLayer::~TChunkedLayer() = default;

// The background keeps no sky brightness yet: the sky counts as dark, and
// no data is too faint for it.
SInt16 TChunkedLayer::GetSkyMagnitudeLimit()
{
    return kDarkSkyLimit;
}

void TChunkedLayer::DrawRemainingChunks(TLookupChunkPicker* /*picker*/, TLayerCanvas* /*scene*/,
                                        const VRect& /*rect*/)
{
}

TChunkedData* TChunkedLayer::DataOf(const TLookupChunkPicker& picker)
{
    return static_cast<TChunkedData*>(picker.GetOwner());
}

Boolean TChunkedLayer::IsTooFaint(const TLookupChunkPicker& picker, SInt16 limit)
{
    const TChunkedData* data = DataOf(picker);
    return data != nullptr && data->GetBrightestCode() >= limit;
}

void TChunkedLayer::AddPicker(TLookupChunkPicker* picker)
{
    std::unique_ptr<TLookupChunkPicker> owned(picker);
    auto place = fPickers.end();
    if (const TChunkedData* data = DataOf(*picker)) {
        place = fPickers.begin();
        while (place != fPickers.end() && DataOf(**place) != nullptr &&
               DataOf(**place)->GetBrightestCode() < data->GetBrightestCode())
            ++place;
    }
    fPickers.insert(place, std::move(owned));
}

TLookupChunkPicker* TChunkedLayer::AddPickerFor(TChunkedData* data)
{
    const TTrigGrid tables = data->GetGridTables();
    auto* picker = new TLookupChunkPicker(fFrameKind, data->GetColumns(), data->GetRows(), &tables, data);
    AddPicker(picker);
    return picker;
}

void TChunkedLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving)
{
    SetScene(scene);
    ApplyLabelFont(scene->fPrintScale);
    if (!IsVisible(moving))
        return;
    fBytesToLoad = 0;
    fEnvironment = environment;
    const SInt16 limit = GetSkyMagnitudeLimit();
    std::vector<Boolean> skipped(fPickers.size(), false);
    for (size_t i = 0; i < fPickers.size(); ++i) {
        TLookupChunkPicker* picker = fPickers[i].get();
        skipped[i] = IsTooFaint(*picker, limit);
        if (skipped[i])
            continue;
        picker->ComputeVisibleChunks(scene, rect, fGridCache);
        DrawChunks(picker, scene, rect);
    }
    ReleaseMemory(skipped, moving);
    for (size_t i = 0; i < fPickers.size(); ++i) {
        if (!skipped[i])
            DrawRemainingChunks(fPickers[i].get(), scene, rect);
    }
    for (auto& picker : fPickers)
        picker->FreeGridCache();
}

// One excess for all the data objects: what one frees, the next need not.
// Data that was not wanted at all in a still view is let go entirely.
void TChunkedLayer::ReleaseMemory(const std::vector<Boolean>& skipped, Boolean moving)
{
    SInt64 excess = 0;
    if (!gFileMappingWorks && gMemoryStatusKnown && fBytesToLoad >= kLeastBytesToBudget)
        excess = fBytesToLoad - TChunkedData::MemoryBudget() + kBudgetSlack;
    for (size_t i = 0; i < fPickers.size(); ++i) {
        if (TChunkedData* data = DataOf(*fPickers[i]))
            data->ReleaseChunks(excess, skipped[i] && !moving);
    }
}
