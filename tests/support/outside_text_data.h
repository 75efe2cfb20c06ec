// Text offered by another program's drag: one format, CF_TEXT in global
// memory.
#pragma once

#include "support/test_data_object.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

// Answers a drag's data request with a fixed string: GetData lets QueryGetData judge the format,
// then hands out a fresh copy of fText.
class TOutsideText : public TTestDataObject {
public:
    explicit TOutsideText(std::string text) : fText(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        // One byte more for the terminating zero; a GMEM_FIXED handle is itself the pointer, so no
        // lock is needed.
        medium->hGlobal = GlobalAlloc(GMEM_FIXED, fText.size() + 1);
        std::memcpy(medium->hGlobal, fText.c_str(), fText.size() + 1);
        // Null leaves the receiver to free the block.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL) != 0
                   ? S_OK
                   : DV_E_FORMATETC;
    }

private:
    std::string fText;
};
