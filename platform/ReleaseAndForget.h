// Letting go of an interface of the platform's (a DirectDraw surface or
// palette, a DirectSound buffer) and forgetting it, so that no pointer to a
// released object is left behind.
#pragma once

// Releases the interface when there is one and forgets it.
template <class T>
void Release_And_Forget(T*& object) {
    if (object != nullptr) object->Release();
    object = nullptr;
}
