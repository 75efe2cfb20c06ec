// A data object of another program as OLE shows it to ours: it offers the
// program's item format, with a stamp of its own making and an item that
// points nowhere of ours.
#pragma once

#include "support/test_data_object.h"
#include "toolkit/w_DragDrop.h"

#include <cstring>

class TForeignData : public TTestDataObject {
public:
    explicit TForeignData(SDragStamp stamp) : fStamp(stamp) {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = GlobalAlloc(GMEM_FIXED, sizeof fStamp + sizeof(void*));
        std::memset(medium->hGlobal, 0x41, sizeof fStamp + sizeof(void*));
        std::memcpy(medium->hGlobal, &fStamp, sizeof fStamp);
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format->cfFormat == kDragItemFormat ? S_OK : DV_E_FORMATETC;
    }

private:
    SDragStamp fStamp;
};
