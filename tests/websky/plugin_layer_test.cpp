// A plug-in that asks for a layer at its initialisation gets a handler of
// its own in the application's handler list: numbered by the clock's second,
// never one a handler already has, and placed by the plug-in's layer order.
#include "websky/TPluginLayer.h"

#include "layers/TLayerHandlerList.h"
#include "layers/TSkyViewHost.h"
#include "websky/PluginInterface.h"
#include "websky/TPlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Answers the initialisation ready, with the layer order it is given.
class TLayeredPlugin : public TPlugin {
public:
    explicit TLayeredPlugin(int32_t order) : fOrder(order) {}
    SInt32 DoOperation(SInt32 operation, void* block) override
    {
        if (operation == kPluginInitialize && block != nullptr) {
            auto& record = *static_cast<PluginInitRecord*>(block);
            record.ready = 1;
            record.layerOrder = fOrder;
        }
        return 0;
    }

private:
    int32_t fOrder;
};

class PluginLayers : public ::testing::Test {
protected:
    void SetUp() override { gHandlersWithoutApplication = &fHandlers; }
    void TearDown() override { gHandlersWithoutApplication = nullptr; }

    TLayerHandlerList fHandlers;
};

TEST_F(PluginLayers, EachPluginAskingForALayerGetsAHandlerOfItsOwnInItsPlace)
{
    TLayeredPlugin late(700);
    TLayeredPlugin early(300);
    TLayeredPlugin none(0);
    // Set up within one second of each other: the second waits for the
    // clock's next second.
    late.Initialize(1);
    early.Initialize(2);
    none.Initialize(3);

    ASSERT_EQ(fHandlers.GetCount(), 2u);
    auto* first = dynamic_cast<TPluginLayerHandler*>(fHandlers.HandlerAt(1));
    auto* second = dynamic_cast<TPluginLayerHandler*>(fHandlers.HandlerAt(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->fPlugin, &early);
    EXPECT_EQ(second->fPlugin, &late);
    EXPECT_EQ(first->GetOrder(), 300);
    EXPECT_EQ(second->GetOrder(), 700);
    EXPECT_NE(first->GetSerialNumber(), second->GetSerialNumber());

    // The layer is always visible and belongs to the plug-in's handler.
    std::unique_ptr<TLayer> layer(first->MakeLayer(nullptr));
    ASSERT_NE(dynamic_cast<TPluginLayer*>(layer.get()), nullptr);
    EXPECT_TRUE(layer->IsVisible(true));
    EXPECT_EQ(layer->GetSerialNumber(), first->GetSerialNumber());
}

} // namespace
