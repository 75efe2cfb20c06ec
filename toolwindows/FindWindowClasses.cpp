/*
 * Ties three window class IDs to functions that build the matching window from a stream.
 */
#include "toolwindows/FindWindowClasses.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolwindows/TFindWindow.h"
#include "toolwindows/TGoToWindow.h"
#include "toolwindows/TPreferencesWindow.h"

namespace {

template <class T>
void* MakeWindowFromStream(LStream* stream)
{
    // The cast to LPane* comes before the conversion to void*, since a base's address may differ
    // from the whole object's.
    return static_cast<LPane*>(new T(*stream));
}

} // namespace

void RegisterFindWindowClasses()
{
    RegisterClassCreator(TFindWindow::kClassID, MakeWindowFromStream<TFindWindow>);
    RegisterClassCreator(TGoToWindow::kClassID, MakeWindowFromStream<TGoToWindow>);
    RegisterClassCreator(TPreferencesWindow::kClassID, MakeWindowFromStream<TPreferencesWindow>);
}
