// Making and letting go of DirectDraw objects, as the game's display and the
// world map both do: the primary surface, an off-screen surface of a size
// (or of any description), and releasing an interface while forgetting it
// (ReleaseAndForget.h).
#pragma once
#include "platform/DDraw.h"
#include "platform/ReleaseAndForget.h"

// CreateSurface of desc into *surface, which stays null on a failure;
// DDERR_INVALIDOBJECT without a DirectDraw object.
HRESULT Make_Surface(LPDIRECTDRAW dd, const DDSURFACEDESC& desc, LPDIRECTDRAWSURFACE* surface);
HRESULT Make_Primary_Surface(LPDIRECTDRAW dd, LPDIRECTDRAWSURFACE* surface);
// An off-screen surface of width x height with caps in the display's format.
HRESULT Make_Offscreen_Surface(LPDIRECTDRAW dd, int width, int height, DWORD caps, LPDIRECTDRAWSURFACE* surface);
