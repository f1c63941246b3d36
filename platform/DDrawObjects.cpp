#include "platform/DDrawObjects.h"

HRESULT Make_Surface(LPDIRECTDRAW dd, const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* surface) {
    *surface = nullptr;
    if (dd == nullptr) return DDERR_INVALIDOBJECT;
    return dd->CreateSurface(&desc, surface, nullptr);
}

HRESULT Make_Primary_Surface(LPDIRECTDRAW dd, LPDIRECTDRAWSURFACE* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return Make_Surface(dd, desc, surface);
}

HRESULT Make_Offscreen_Surface(LPDIRECTDRAW dd, int width, int height, DWORD caps, LPDIRECTDRAWSURFACE* surface) {
    return Make_Surface(dd, Offscreen_Surface_Desc(width, height, caps), surface);
}
