#include "skyview/TScene.h"

#include "skyview/TSituation.h"

Boolean TScene::IsChartView() const
{
    return fSituation != nullptr && fSituation->fSituationSettings.fChartView;
}
