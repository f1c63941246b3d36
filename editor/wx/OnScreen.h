// Keeping the editor's dialogs on the screen: the display's client area
// and a rectangle moved onto it.
#pragma once
#include <wx/display.h>
#include <wx/gdicmn.h>

#include <algorithm>

// The client area of the display that shows window (the first display when
// none does).
inline wxRect Screen_Of(const wxWindow* window) {
    const int display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
}

// Where rect stands once moved onto screen as little as it takes (a
// rectangle larger than the screen keeps its top left corner on it).
inline wxPoint Kept_On(const wxRect& screen, const wxRect& rect) {
    return {std::clamp(rect.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - rect.width)),
            std::clamp(rect.y, screen.y, std::max(screen.y, screen.GetBottom() + 1 - rect.height))};
}
